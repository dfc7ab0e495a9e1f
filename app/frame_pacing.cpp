#include <cmath>
#include <cstdlib>

#include "app/main_cycle.h"

int32_t PacedInterval(int16_t fps, uint32_t tickLast, uint32_t tickPrev) {
    if (fps <= 0) fps = 20;
    int32_t interval = static_cast<int32_t>(std::nearbyint(1000.0 / fps));
    int64_t period = std::llabs(static_cast<int64_t>(tickLast) - static_cast<int64_t>(tickPrev));
    int64_t c = std::llabs(period - interval);
    if (c > 50) c = 30;
    if (1.5 * c < interval) interval = static_cast<int32_t>(std::nearbyint(interval - 1.5 * c));
    if (interval < 1) interval = 1;
    return interval;
}

int32_t FreeRunningWait(double cycleStart, double now, int refreshHz) {
    constexpr int kAssumedRefreshHz = 60;
    // A cycle whose swap waited for the display takes about a whole period; one that comes
    // back before three quarters of it did not wait.
    constexpr double kUnpacedShare = 0.75;
    const double period = 1.0 / (refreshHz > 0 ? refreshHz : kAssumedRefreshHz);
    const double elapsed = now - cycleStart;
    if (elapsed < 0 || elapsed >= kUnpacedShare * period) return 0;
    return static_cast<int32_t>(std::ceil((period - elapsed) * 1000 - 1e-6));
}

float DecodeIpcVersion(int32_t word) {
    // The hexadecimal digits read as a decimal number; reading stops at a letter digit.
    uint32_t w = static_cast<uint32_t>(word);
    int shift = 28;
    while (shift > 0 && ((w >> shift) & 0xF) == 0) shift -= 4;
    double value = 0;
    for (; shift >= 0; shift -= 4) {
        uint32_t digit = (w >> shift) & 0xF;
        if (digit > 9) break;
        value = value * 10 + digit;
    }
    return static_cast<float>(value / 1000.0);
}

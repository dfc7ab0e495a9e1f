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

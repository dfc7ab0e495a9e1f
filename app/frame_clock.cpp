/*
 * Supplies the frame's monotonic seconds: an injected function when one is set, else the steady
 * clock's time since its first reading, multiplied by the LUMENFOLD_TIME_SCALE factor and raised
 * by 1000. MonoMillis rounds that same reading to milliseconds and keeps its low 32 bits.
 */
#include "app/frame_clock.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

namespace {

std::function<double()>& InjectedClock() {
    static std::function<double()> clock;
    return clock;
}

double TimeScale() {
    // Read once per process; a missing, non-numeric, zero or negative value gives the factor 1.
    static const double scale = [] {
        const char* text = std::getenv("LUMENFOLD_TIME_SCALE");
        double v = text ? std::atof(text) : 1.0;
        return v > 0 ? v : 1.0;
    }();
    return scale;
}

double SystemSeconds() {
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point base = Clock::now();
    double elapsed = std::chrono::duration<double>(Clock::now() - base).count();
    // Starts well above 0 so that 0 can mean "not stamped" everywhere.
    return 1000.0 + elapsed * TimeScale();
}

}  // namespace

double MonoSeconds() {
    auto& clock = InjectedClock();
    return clock ? clock() : SystemSeconds();
}

uint32_t MonoMillis() {
    // Going through uint64_t keeps the low 32 bits, so 4294967.296 seconds wraps to 0 ms.
    return static_cast<uint32_t>(static_cast<uint64_t>(std::llround(MonoSeconds() * 1000.0)));
}

void SetMonoClock(std::function<double()> clock) {
    InjectedClock() = std::move(clock);
}

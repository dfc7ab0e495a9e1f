#pragma once
// Interval helpers of the program frame on the monotonic clock (core/clock.h), so a change
// of the time of day changes nothing.
#include <cmath>
#include <cstdint>

#include "core/clock.h"

// Milliseconds on the monotonic clock, wrapping like a 32-bit millisecond timer.
inline uint32_t MonoMillis() {
    return static_cast<uint32_t>(static_cast<uint64_t>(std::llround(MonotonicSeconds() * 1000.0)));
}
// Seconds since an earlier reading of MonotonicSeconds, never negative.
inline double SecondsSince(double then) {
    return std::fabs(MonotonicSeconds() - then);
}

#pragma once
// The frame's monotonic clock. All intervals (pacing, benchmark, notices, blinking, retries)
// are measured on it, so a change of the time of day changes nothing. Tests replace it;
// LUMENFOLD_TIME_SCALE (a factor, default 1) lets a test run the program's time faster.
#include <cstdint>
#include <functional>

// Seconds on the monotonic clock; never 0.
double MonoSeconds();
// Milliseconds on the same clock, wrapping like a 32-bit millisecond timer.
uint32_t MonoMillis();
// Replaces the clock (seconds); an empty function restores the system clock.
void SetMonoClock(std::function<double()> clock);
// Seconds between two readings of MonoSeconds, never negative.
inline double SecondsSince(double then) {
    double d = MonoSeconds() - then;
    return d < 0 ? -d : d;
}

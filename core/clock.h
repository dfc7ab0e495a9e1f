#pragma once
// The program's two clocks. Intervals are measured on the monotonic clock; the wall clock
// is used only where a time of day is shown or stored. Tests replace either one.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

using WallTime = std::chrono::system_clock::time_point;

// Seconds on the monotonic clock (arbitrary origin).
double MonotonicSeconds();
// Whole milliseconds on the monotonic clock, rounded.
int64_t MonotonicMillis();
// The current date and time.
WallTime WallNow();
// Local time of day in seconds since midnight.
double TimeOfDaySeconds();
// Local date and time as text, "2026-12-12 14:30:05".
std::string DateTimeText(WallTime t);

// Replace a clock; an empty function restores the real one.
void SetMonotonicClock(std::function<double()> clock);
void SetWallClock(std::function<WallTime()> clock);

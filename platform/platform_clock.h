#pragma once
// The monotonic clock by which the window layer times its waits and timers. The program puts
// its own clock in, so a test that replaces the program's clock drives the timers too; without
// one it is the system's steady clock.
#include <cstdint>
#include <functional>

// Whole milliseconds on the monotonic clock in force.
int64_t PlatformMillis();
// Replace the clock; an empty function restores the steady clock.
void SetPlatformClock(std::function<int64_t()> millis);

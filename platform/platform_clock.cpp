/*
 * Returns whole milliseconds from the function set by SetPlatformClock when one is set, otherwise
 * from the steady clock rounded to the nearest millisecond.
 */
#include "platform/platform_clock.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace {
std::function<int64_t()> clockOverride;
}  // namespace

int64_t PlatformMillis() {
    if (clockOverride) return clockOverride();
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::llround(std::chrono::duration<double>(now).count() * 1000.0);
}

void SetPlatformClock(std::function<int64_t()> millis) {
    clockOverride = std::move(millis);
}

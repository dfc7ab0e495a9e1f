/*
 * Supplies monotonic and wall time, each replaceable through a file-level override function that
 * tests install. MonotonicMillis and TimeOfDaySeconds go through MonotonicSeconds and WallNow, so
 * an override reaches them too. A monotonic override is also handed on to the platform clock.
 */
#include "core/clock.h"

#include <cmath>
#include <ctime>

#include "platform/platform_clock.h"

namespace {
std::function<double()> monotonicOverride;
std::function<WallTime()> wallOverride;
}  // namespace

double MonotonicSeconds() {
    if (monotonicOverride) return monotonicOverride();
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

int64_t MonotonicMillis() {
    // Example: 2.0005 s gives 2000.5, which llround takes away from zero to 2001.
    return std::llround(MonotonicSeconds() * 1000.0);
}

WallTime WallNow() {
    return wallOverride ? wallOverride() : std::chrono::system_clock::now();
}

double TimeOfDaySeconds() {
    WallTime now = WallNow();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    double fraction =
        std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(t)).count();
    // For example, 14:30:05 plus 0.25 s gives 52205.25.
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

std::string DateTimeText(WallTime t) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

void SetMonotonicClock(std::function<double()> clock) {
    monotonicOverride = std::move(clock);
    // The window layer's timers follow the program's clock.
    if (monotonicOverride) {
        // The lambda calls MonotonicMillis on each tick, so the timers see whatever the override
        // returns at that moment.
        SetPlatformClock([] { return MonotonicMillis(); });
    } else {
        SetPlatformClock({});
    }
}

void SetWallClock(std::function<WallTime()> clock) {
    wallOverride = std::move(clock);
}

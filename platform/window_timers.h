#pragma once
// The named timers of a window. They come due by the monotonic clock in force
// (platform/platform_clock.h) and fire only when the window's message loop asks, so a test that
// replaces the clock decides when they fire.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window.h"

class ClockTimer;

class WindowTimers {
  public:
    WindowTimers();
    ~WindowTimers();
    WindowTimers(const WindowTimers&) = delete;
    WindowTimers& operator=(const WindowTimers&) = delete;

    // Creates the named timer (or returns the one of that name).
    Timer& add(const std::string& name, int interval, bool enabled, std::function<void()> handler);
    Timer* find(const std::string& name);
    // Runs the handler of each timer that is due, once however many intervals have passed;
    // a handler that runs the message loop itself does not receive its own ticks meanwhile.
    void fireDue();
    // Milliseconds until the next timer comes due, 0 when one is due now; -1 when none runs.
    int64_t msUntilNext() const;

  private:
    std::vector<std::unique_ptr<ClockTimer>> timers_;
};

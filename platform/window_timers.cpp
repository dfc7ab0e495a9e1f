/*
 * Each ClockTimer stores an absolute due time in PlatformMillis milliseconds. That time is reset
 * to now plus the interval on construction and on every change of interval or enabled state.
 * fireDue reads the clock once and offers that one instant to each timer in order. add keeps names
 * unique by returning an existing timer unchanged, ignoring the new interval, state and handler.
 */
#include "platform/window_timers.h"

#include <algorithm>

#include "platform/platform_clock.h"

class ClockTimer final : public Timer {
  public:
    ClockTimer(std::string name, int interval, bool enabled, std::function<void()> handler)
        : name_(std::move(name)),
          interval_(interval),
          enabled_(enabled),
          handler_(std::move(handler)) {
        arm();
    }

    const std::string& name() const override { return name_; }
    int interval() const override { return interval_; }
    bool enabled() const override { return enabled_; }
    void setInterval(int milliseconds) override {
        interval_ = milliseconds;
        arm();
    }
    void setEnabled(bool on) override {
        enabled_ = on;
        arm();
    }

    // An interval of 0 or less never comes due, which also keeps the division in fireIfDue away
    // from zero.
    bool armed() const { return enabled_ && interval_ > 0; }
    int64_t dueAt() const { return dueAt_; }

    // Example: with interval 100, due at 1000 and now 1250, the due time becomes 1000 + 200 + 100
    // = 1300 and the handler runs once.
    void fireIfDue(int64_t now) {
        if (!armed() || now < dueAt_) return;
        // Ticks that piled up count once; the next one keeps the timer's cadence. The
        // handler may arm the timer anew.
        dueAt_ += (now - dueAt_) / interval_ * interval_ + interval_;
        // The due time has already moved on before this check, so a tick that comes while the
        // handler is running is dropped, not kept for later.
        if (inHandler_ || !handler_) return;
        inHandler_ = true;
        auto handler = handler_;
        handler();
        inHandler_ = false;
    }

  private:
    void arm() { dueAt_ = PlatformMillis() + interval_; }

    std::string name_;
    int interval_;
    bool enabled_;
    bool inHandler_ = false;
    int64_t dueAt_ = 0;
    std::function<void()> handler_;
};

WindowTimers::WindowTimers() = default;
WindowTimers::~WindowTimers() = default;

Timer& WindowTimers::add(const std::string& name, int interval, bool enabled,
                         std::function<void()> handler) {
    if (Timer* existing = find(name)) return *existing;
    timers_.push_back(std::make_unique<ClockTimer>(name, interval, enabled, std::move(handler)));
    return *timers_.back();
}

Timer* WindowTimers::find(const std::string& name) {
    for (auto& t : timers_)
        if (t->name() == name) return t.get();
    return nullptr;
}

void WindowTimers::fireDue() {
    const int64_t now = PlatformMillis();
    // By index: a handler may add timers.
    for (size_t i = 0; i < timers_.size(); ++i) timers_[i]->fireIfDue(now);
}

int64_t WindowTimers::msUntilNext() const {
    const int64_t now = PlatformMillis();
    int64_t next = -1;
    for (const auto& t : timers_) {
        if (!t->armed()) continue;
        // An overdue timer counts as a wait of 0; next stays -1 only when no timer is armed.
        const int64_t wait = std::max<int64_t>(0, t->dueAt() - now);
        next = next < 0 ? wait : std::min(next, wait);
    }
    return next;
}

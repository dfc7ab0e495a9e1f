#pragma once
// The one interval measure of the warning logic: every timer is a start on the monotonic
// clock, so a change of the time of day (midnight included) never fires or holds one.
#include "core/clock.h"
#include "core/state/ecam_state.h"

inline void TimerStart(WarnTimer& t) {
    t.Running = true;
    t.Start = MonotonicSeconds();
}

inline void TimerStop(WarnTimer& t) {
    t = WarnTimer{};
}

// Seconds since the start; a timer that is not running has been running for ever.
inline double TimerElapsed(const WarnTimer& t) {
    return t.Running ? MonotonicSeconds() - t.Start : 1e300;
}

#pragma once
// Pulsing ECAM figures are drawn in one half of each second only.
#include <cmath>

#include "core/clock.h"

inline bool InFirstHalfSecond() {
    const double t = MonotonicSeconds();
    return t - std::floor(t) < 0.5;
}

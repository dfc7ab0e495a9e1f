/*
 * Shared tests and texts for the PFD tapes: whether this instance draws the other side's PFD, the
 * 1 Hz flash phase, and zero-padded whole numbers.
 */
#include "pfd/tape_helpers.h"

#include <cmath>

#include "core/clock.h"
#include "core/state/settings.h"
#include "core/state/sim_data_flags.h"

bool WrongSide() {
    const int side = SimFlags.PfdSide;
    return (side == 1 && Settings.CaptainSide) || (side == 2 && !Settings.CaptainSide);
}

bool FlashPhaseOn() {
    const double t = MonotonicSeconds();
    return t - std::floor(t) < 0.5;
}

std::string ZeroPadded(int64_t v, size_t width) {
    // The magnitude is padded first and the sign goes in front: -7 at width 3 gives "-007".
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}

#pragma once
// Small tests and texts shared by the PFD tapes.
#include <cstdint>
#include <string>

// Speed-tape units per knot.
inline constexpr double kKnot = 2.7;

// The instance draws the PFD of the other side only: its tapes stay empty.
bool WrongSide();
// The visible half of a 1 Hz flash (the first half of every second).
bool FlashPhaseOn();
// A whole number with leading zeros to at least `width` digits ("080"); a minus sign first.
std::string ZeroPadded(int64_t v, size_t width);

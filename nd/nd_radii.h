#pragma once
// Radii of the ND compass cards in display units: the map scale of each mode follows them.
inline constexpr double kArcRadius = 252;   // ARC card
inline constexpr double kRoseRadius = 136;  // rose card

#pragma once
// Radii of the ND compass cards in display units, and the map scale each mode takes from them.
inline constexpr double kArcRadius = 252;   // ARC card
inline constexpr double kRoseRadius = 136;  // rose card

// Display units per NM: the ARC card spans the range, the rose card's radius half of it.
inline double ArcUnitsPerNm(double range) {
    return kArcRadius / range;
}
inline double RoseUnitsPerNm(double range) {
    return 2 * kRoseRadius / range;
}
// The scale of the mode shown (1 is ARC).
inline double CardUnitsPerNm(int mode, double range) {
    return mode == 1 ? ArcUnitsPerNm(range) : RoseUnitsPerNm(range);
}

#pragma once
// The vertical display below the ND: a side view with distance ahead to the right and
// altitude upwards, the aircraft, the plan's pseudo-waypoints joined by the profile line,
// and the terrain elevation along the heading.
#include <string>
#include <vector>

// A pseudo-waypoint as the vertical display reads it.
struct VerticalWaypoint {
    std::string Ident;  // 8 characters, blank-padded
    double Lat = 0;     // degrees
    double Lon = 0;
    float Altitude = 0;  // feet; negative for a constraint of that magnitude
};

// Altitude at the top of the scale: the aircraft's altitude plus 7500 ft in whole 5000 ft,
// at least 10000, raised the same way by any pseudo-waypoint above it. Element 0 of
// pseudo is not read.
double VerticalScaleTop(double altitude, const std::vector<VerticalWaypoint>& pseudo);
// The vertical display for the ND origin (x, y); element 0 of pseudo is not read.
void DrawVerticalDisplay(double x, double y, const std::vector<VerticalWaypoint>& pseudo);
// The plan's pseudo-waypoints for the vertical display, element 0 empty.
std::vector<VerticalWaypoint> VerticalDisplayWaypoints();

#pragma once
// The vertical display below the ND: a side view with distance ahead to the right and
// altitude upwards, the aircraft, the plan's pseudo-waypoints joined by the profile line,
// and the terrain elevation along the heading.
#include <vector>

#include "core/state/plan_state.h"

// Altitude at the top of the scale: the aircraft's altitude plus 7500 ft in whole 5000 ft,
// at least 10000, raised the same way by any pseudo-waypoint above it. Element 0 of
// pseudo is not read.
double VerticalScaleTop(double altitude, const std::vector<PlanWaypoint>& pseudo);
// The vertical display for the ND origin (x, y), with the plan's pseudo-waypoints
// (PlanPseudoWaypoints).
void DrawVerticalDisplay(double x, double y);

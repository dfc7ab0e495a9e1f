#pragma once
// Holding patterns flown in one-second steps into the line of a temporary or secondary
// plan.
#include <utility>
#include <vector>

#include "core/state/plan_state.h"

class PlanLine;

// Most one-second passes of one pattern; a longer pattern is cut short at the fix.
inline constexpr long long kMaxHoldPasses = 20000;

// Positions (latitude, longitude) of the racetrack of the holding fix w, one a second,
// ending exactly on the fix. Empty when the hold is refused: a speed of 0 or a true
// airspeed that is 0 or not finite.
std::vector<std::pair<double, double>> HoldPath(const PlanWaypoint& w);
// Adds the racetrack of Plan.HoldWaypoint to the open line.
void GenHold(PlanLine& line);

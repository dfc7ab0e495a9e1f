#pragma once
// Holding patterns flown in one-second steps into the line of a temporary or secondary
// plan.
#include <string>
#include <utility>
#include <vector>

#include "core/state/plan_state.h"

class LoadReport;
class PlanLine;

// Most one-second passes of one pattern; a longer pattern is cut short at the fix.
inline constexpr long long kMaxHoldPasses = 20000;

// Positions (latitude, longitude) of the racetrack of the holding fix w, one a second,
// ending exactly on the fix. Empty when the hold is refused: a speed of 0 or a true
// airspeed that is 0 or not finite. fault, when given, receives what was wrong with a
// refused or cut-short hold.
std::vector<std::pair<double, double>> HoldPath(const PlanWaypoint& w,
                                                std::string* fault = nullptr);
// Adds the racetrack of Plan.HoldWaypoint to the open line; a refused or cut-short hold is
// noted in the report of the plan being loaded.
void GenHold(PlanLine& line, LoadReport& report);

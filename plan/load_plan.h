#pragma once
// Loading of the flight plan into the route list of the ND: the choice of the plan
// source, the working copies of the companion's files, the plan arrays and the route
// list 99 (with the traffic list 2100 left empty).
#include <cstdint>

// Reloads the plan and compiles the route list around the selection centre. A call made
// while a load runs returns at once.
void LoadPlan();

// Upper bound of PlanWaypoints: the number of the last plan point, 0 without a plan.
int32_t PlanUpperBound();
// The point the PLAN display centres: the companion's published centre when there is
// one, else plan point NDPlanIndex. False outside PLAN mode and when neither exists.
bool PlanDisplayCentre(double& lat, double& lon);

#pragma once
// Loading of the flight plan into the route list of the ND: the choice of the plan
// source, the working copies of the companion's files, the plan arrays and the route
// list 99 (with the traffic list 2100 left empty).

// Reloads the plan and compiles the route list around the selection centre. A call made
// while a load runs returns at once.
void LoadPlan();

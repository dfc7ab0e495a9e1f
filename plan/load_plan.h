#pragma once
// Loading of the flight plan into the route list of the ND. The navaid loader and its
// selection call it after every new selection.

// Reloads the plan and compiles the route list around the selection centre.
void LoadPlan();

#include "plan/load_plan.h"

// The route list stays as it is until the flight-plan display is built here.
void LoadPlan() {}

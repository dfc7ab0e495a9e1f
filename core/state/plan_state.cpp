/*
 * Defines Plan, the one program-wide instance of the flight-plan state.
 */
#include "core/state/plan_state.h"

PlanState Plan;

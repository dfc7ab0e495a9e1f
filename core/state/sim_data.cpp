/*
 * Defines Sim, the one program-wide instance of the simulator values.
 */
#include "core/state/sim_data.h"

SimData Sim;

/*
 * Defines the single SimDataFlags instance that the header declares extern.
 */
#include "core/state/sim_data_flags.h"

SimDataFlags SimFlags;

/*
 * Defines the single TrafficState instance that the header declares extern.
 */
#include "core/state/traffic_state.h"

TrafficState Traffic;

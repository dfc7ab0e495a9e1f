/*
 * Defines AutoFlight, the autopilot and annunciator state record declared extern.
 */
#include "core/state/auto_flight.h"

AutoFlightState AutoFlight;

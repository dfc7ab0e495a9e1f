/*
 * Defines the single program-wide FD record, with every command, target and law state starting at
 * 0.
 */
#include "core/state/flight_director.h"

FlightDirectorState FD;

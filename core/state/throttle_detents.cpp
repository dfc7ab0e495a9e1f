/*
 * Defines the single throttle detent table that the header declares extern.
 */
#include "core/state/throttle_detents.h"

ThrottleCalibrationState ThrottleCalibration;

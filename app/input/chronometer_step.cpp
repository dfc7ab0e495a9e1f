/*
 * Advances the chronometer value, whose sign encodes its state: zero off, positive running,
 * negative stopped.
 */
#include "app/input/chronometer_step.h"

#include <cmath>

#include "core/clock.h"

void StepChrono(double& start) {
    if (start == 0) {
        start = TimeOfDaySeconds();
    } else if (start > 0) {
        start = -std::fabs(start - TimeOfDaySeconds());
    } else {
        start = 0;
    }
}

#pragma once
// The built-in demonstration flight: one integration step per data cycle while no
// simulator has delivered data.
#include <cstdint>

void FlyDemoFlight();
// Forgets the step clock, so the next call only starts it again.
void ResetDemoFlight();
// Commanded bank in degrees for a heading error e (target to the right positive).
int32_t DemoBankTarget(float headingError, double ias, double altitude);

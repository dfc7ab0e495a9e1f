#pragma once
// The warning and memo list of the E/WD lower area.
#include <cstdint>

// Runs the list logic (ageing, CLR, failure procedure pages); with silent 0 it also draws
// the warning and memo list and the failure procedure.
void MessageDisplay(int16_t silent);

#pragma once
// SimData: the simulator values of the current cycle.
#include <cstdint>

struct SimData {
    // Display brightness in percent from the companion panel; 0 = no dimming.
    int16_t qoDimmerOut1 = 0;
    int16_t qoDimmerOut2 = 0;
    int16_t qoDimmerOut3 = 0;
    int16_t qoDimmerOut4 = 0;
    int16_t qoDimmerOut5 = 0;
    int16_t qoDimmerOut6 = 0;
};

extern SimData Sim;

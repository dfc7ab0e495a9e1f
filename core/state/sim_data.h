#pragma once
// Simulator values of the current cycle, written by data acquisition (or the
// demonstration flight). Only the fields that the core services read are declared here.
#include <cstdint>

struct SimData {
    int16_t OnGround = 0;         // non-zero on the ground
    double GrossWeightShown = 0;  // gross weight as the simulator reports it, pounds
    // Display brightness in percent from the dimmer panel; 0 = no dimming.
    int16_t qoDimmerOut1 = 0;
    int16_t qoDimmerOut2 = 0;
    int16_t qoDimmerOut3 = 0;
    int16_t qoDimmerOut4 = 0;
    int16_t qoDimmerOut5 = 0;
    int16_t qoDimmerOut6 = 0;
};

extern SimData Sim;

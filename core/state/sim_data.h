#pragma once
// Simulator values of the current cycle, written by data acquisition (or the
// demonstration flight). Only the fields that the core services read are declared here.
#include <cstdint>

struct SimData {
    int16_t OnGround = 0;         // non-zero on the ground
    double GrossWeightShown = 0;  // gross weight as the simulator reports it, pounds
};

extern SimData Sim;

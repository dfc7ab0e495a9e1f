#pragma once
// Simulator values of the current cycle, written by data acquisition (or the
// demonstration flight). Only the fields that the core services read are declared here.
#include <cstdint>

struct SimData {
    int16_t OnGround = 0;         // non-zero on the ground
    double GrossWeightShown = 0;  // gross weight as the simulator reports it, pounds
    double IAS = 0;               // indicated airspeed, kt
    double TAS = 0;               // true airspeed, kt
    double GroundSpeed = 0;       // kt
    double RadioAlt = 0;          // ft
    double TotalAirTemp = 0;      // degrees Celsius
    double fsControlsOut7 = 0;    // double word 0x0BF0
    double fsControlsOut8 = 0;    // parking-brake word 0x0BC8, or 0x0BCA when that is 0
    double fsControlsInOut8 = 0;  // left brake word 0x0BC4
    double fsControlsInOut9 = 0;  // right brake word 0x0BC6
    // Display brightness in percent from the dimmer panel; 0 = no dimming.
    int16_t qoDimmerOut1 = 0;
    int16_t qoDimmerOut2 = 0;
    int16_t qoDimmerOut3 = 0;
    int16_t qoDimmerOut4 = 0;
    int16_t qoDimmerOut5 = 0;
    int16_t qoDimmerOut6 = 0;
};

extern SimData Sim;

#pragma once
// Simulator values of the current cycle, raw and conditioned, written by data acquisition
// (or the demonstration flight).
#include <cstdint>

struct SimData {
    int16_t OnGround = 0;         // non-zero on the ground
    double GrossWeightShown = 0;  // gross weight as the simulator reports it, pounds

    // The poll's thirteen outputs and their conditioned values.
    double Latitude = 0;
    double Longitude = 0;
    double Altitude = 0;
    double AltitudeRaw = 0;
    double AltitudePrev = 0;
    double Heading = 0;
    double HeadingRaw = 0;
    double HeadingCopy = 0;
    double Pitch = 0;
    double PitchRaw = 0;
    double Bank = 0;
    double BankRaw = 0;
    double IasPollRaw = 0;
    double VerticalSpeed = 0;
    double VerticalSpeedRaw = 0;
    double RadioAltSmooth = 0;
    double Mach = 0;
    double Throttle1 = 0;
    double MagVarNeg = 0;

    double TrackTrue = 0;
    double BaroInHg = 0;
    double GroundSpeedFromPos = 0;
    int16_t PositionFrozen = 0;

    // Autopilot targets.
    double ApAltitude = 0;
    double ApHeading = 0;
    double ApVerticalSpeed = 0;
    double ApSpeed = 0;

    // Speeds, heights and control values the systems logic reads.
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

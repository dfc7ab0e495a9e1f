#pragma once
// Simulator values of the current cycle, raw and conditioned, written by data acquisition
// (or the demonstration flight). The first half of the data cycle conditions the poll's
// outputs (app/flight_data_conditioning.cpp); the displays read the conditioned values.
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

    double Throttle2 = 0;  // levers 2 to 4, percent
    double Throttle3 = 0;
    double Throttle4 = 0;
    double GrossWeight = 0;    // fsWeights output 1
    double fsWeightsOut2 = 0;  // fsWeights output 2: zero-fuel weight
    double fsAccelOut2 = 0;    // fsAccel output 2, negated; 999 when the reader failed
    double TasPrev = 0;        // last non-zero true airspeed

    // Altitude of the other side's altimeter and the discrepancy between the two.
    double AltitudeOwn = 0;        // Altitude before the first officer's substitution
    double OtherSideAltitude = 0;  // ft, with the first officer's baro setting
    double CopilotBaro = 0;        // inHg of the first officer's setting; 0 = none
    int16_t AltiDiscrepancy = 0;
    double AltiDiscrepancyTime = 0;  // monotonic seconds of the last agreement
    int16_t FrozenCount = 0;         // cycles in the air with an unchanged latitude

    // Wind and the simulated windshear, written by the second half of the cycle.
    double WindDir = 0;
    double WindSpeed = 0;
    double WindshearSimStart = 0;  // monotonic seconds of the last simulated change; 0 = off

    double TrackTrue = 0;
    double BaroInHg = 0;
    double GroundSpeedFromPos = 0;
    int16_t PositionFrozen = 0;

    // Autopilot targets.
    double ApAltitude = 0;
    double ApHeading = 0;
    double ApVerticalSpeed = 0;
    double ApSpeed = 0;
    double ApMaster = 0;  // simulator autopilot engaged, 0 or 1
    double ApFlags = 0;   // simulator autopilot mode bits (bit 64: on the ground)
    double ApFlags2 = 0;  // simulator auto-throttle mode bits

    // Speeds, heights and control values the systems logic reads.
    double IAS = 0;               // indicated airspeed, kt
    double TAS = 0;               // true airspeed, kt
    double GroundSpeed = 0;       // kt
    double RadioAlt = 0;          // ft
    double TotalAirTemp = 0;      // degrees Celsius
    double fsControlsOut1 = 0;    // flap position value, offset 0x0BE0
    double fsControlsOut7 = 0;    // double word 0x0BF0
    double fsControlsOut8 = 0;    // parking-brake word 0x0BC8, or 0x0BCA when that is 0
    double fsControlsInOut8 = 0;  // left brake word 0x0BC4
    double fsControlsInOut9 = 0;  // right brake word 0x0BC6

    double ControlsOut1Prev = -1;  // flap lever word last seen by the data cycle; -1 none
    int32_t PanelStatusBits = 96;  // status word written to 0x04FE (bits 32 and 64 at start)

    // NAV1 receiver, autopilot panel and CDU words.
    double fsNavsOut1 = 0;      // NAV1 status bits
    double fsNavsOut7 = 0;      // NAV1 needles: low byte localiser, high byte glide slope
    double fsNavsOut8 = 0;      // NAV1 receiver flags; 1 marks an ILS
    double fsMCPModesOut1 = 0;  // selected altitude, hundreds of feet
    double fsMCPModesOut2 = 0;  // selected V/S (ft/min) or flight-path angle (0.01 degree)
    double fsCDUModesOut2 = 0;  // altitude constraint, tens of feet
    double Eng1N1Raw = 0;       // engine N1 as read, percent
    double Eng2N1Raw = 0;
    int32_t TcasRaBits = 0;  // bit 4 TCAS armed, bit 8 resolution advisory with V/S guidance

    // Display brightness in percent from the dimmer panel; 0 = no dimming.
    int16_t qoDimmerOut1 = 0;
    int16_t qoDimmerOut2 = 0;
    int16_t qoDimmerOut3 = 0;
    int16_t qoDimmerOut4 = 0;
    int16_t qoDimmerOut5 = 0;
    int16_t qoDimmerOut6 = 0;
};

extern SimData Sim;

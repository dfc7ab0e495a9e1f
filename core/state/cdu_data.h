#pragma once
// The flight-management companion's record "cdutype.bin" (10531 bytes, little-endian,
// packed). Only the fields the program uses are held; cdu_record.cpp knows their offsets
// and reads the file into it. Written by that reader (called by core/type_file.cpp), the type
// file (the runway length), the PFD attitude display and the flight director (the default
// thrust reduction altitude in place of 0) and the clock helper (an offset beyond a day).
// Texts hold one byte per character as the companion wrote them, padded with blanks.
#include <cstdint>
#include <string>

struct CduTypeRecord {
    float TakeoffThrustLimit = 0;    // 0x003B: take-off thrust limit shown on the ground
    int16_t TakeoffV1 = 0;           // 0x0043: V1, kt; negative takes precedence
    int16_t TakeoffV2 = 0;           // 0x0045: V2, kt
    int16_t TakeoffVR = 0;           // 0x0047: VR, kt
    int16_t ApproachVRef = 0;        // 0x0049: landing reference speed, kt
    std::string EngineText;          // 0x0057, 12 characters: engine type
    double FmsWeightEntry = 0;       // 0x0093: weight entered in the companion
    double ClockOffset = 0;          // 0x00AB: seconds the UTC time text adds
    int16_t SlatRetractSpeed = 0;    // 0x00B5: S speed, kt
    int16_t FlapRetractSpeed = 0;    // 0x00B7: F speed, kt
    int16_t CruiseAltDiv10 = 0;      // 0x00B9: cruise altitude, feet / 10
    int16_t WeightKgs = 0;           // 0x00BB: not 0 when weights are in kilograms
    int16_t ThrustReductionAlt = 0;  // 0x00BD: thrust reduction altitude, feet
    int16_t SpeedsCleared = 0;       // 0x00C1: not 0 when the companion cleared its V-speeds
    std::string LandingConf;         // 0x00C5, 2 characters: landing configuration ("3 ")
    int16_t FdClimbLow = 0;          // 0x00D3: flight-director value below 200 kt; 0 = none
    int16_t FdClimbHigh = 0;         // 0x00D5: the same at 200 kt and above
    int16_t TransitionLevel = 0;     // 0x00D7: transition level, hundreds of feet
    int16_t ClockSource = 0;         // 0x289B: not 0: time text from the simulator clock
    int16_t FlexTemp = 0;            // 0x28BB: flexible take-off temperature, deg C; 0 = none
    int32_t Minimum = 0;             // 0x28DF: DH (positive) or MDA (negative), feet
    int16_t NdFlagCaptain = 0;       // 0x28E3: ND option of the captain's side
    int16_t NdFlagFirstOfficer = 0;  // 0x28E5: ND option of the first officer's side
    int16_t NdValue1 = 0;            // 0x28E7: value of the ND information area
    int16_t NdValue2 = 0;            // 0x28E9: value of the ND information area
    int32_t AccelerationAlt = 0;     // 0x28EB: acceleration altitude, feet
    int16_t FmaValue = 0;            // 0x28F1: value the FMA shows when above 100
    int32_t RunwayLength = 0;        // 0x28FD: runway length for the navaid loader
    std::string ApproachType;        // 0x2909, 10 characters: approach type ("ILS" ...)
    int16_t FmsPhase = 0;            // 0x2915: flight phase of the companion
    int32_t TransitionAlt = 0;       // 0x291F: transition altitude, feet; 0 = use the level
};

extern CduTypeRecord CduData;

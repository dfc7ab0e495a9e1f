#pragma once
// Engine values of up to four engines, written by the data cycle's engine steps
// (app/cycle/engine_values.cpp) from the link's raw readings: N1, N2, fuel flow and EGT eased from
// their raw values, the engine-out flag, the in-flight failure mask, the drive-generator
// temperatures, the fuel used per engine and the thrust limit.
#include <array>
#include <cstdint>

// The thrust limit, N1 percent, that the engine dials take while the thrust word gave none.
constexpr double kDefaultThrustLimit = 93.5;

struct EngineData {
    // Raw readings (fsEngines, fsEngines34), adjusted by the failure steps.
    // Eng1N1Raw and Eng2N1Raw are in SimData, EngineOut in SimDataFlags.
    double Eng3N1Raw = 0, Eng4N1Raw = 0;
    double Eng1N2Raw = 0, Eng2N2Raw = 0, Eng3N2Raw = 0, Eng4N2Raw = 0;
    double Eng1FFRaw = 0, Eng2FFRaw = 0, Eng3FFRaw = 0, Eng4FFRaw = 0;
    double Eng1EGTRaw = 0, Eng2EGTRaw = 0, Eng3EGTRaw = 0, Eng4EGTRaw = 0;

    // Displayed values: percent, fuel-flow units, degrees C.
    double Eng1N1 = 0, Eng2N1 = 0, Eng3N1 = 0, Eng4N1 = 0;
    double Eng1N2 = 0, Eng2N2 = 0, Eng3N2 = 0, Eng4N2 = 0;
    double Eng1FF = 0, Eng2FF = 0, Eng3FF = 0, Eng4FF = 0;
    double Eng1EGT = 0, Eng2EGT = 0, Eng3EGT = 0, Eng4EGT = 0;

    int16_t EngFailMask = 0;          // 1, 2, 4, 8: engine 1 to 4 failed in flight
    std::array<double, 5> IdgTemp{};  // elements 1 to 4: drive-generator oil, degrees C
    // The fuel used per engine and its bookkeeping are in SystemsState.
    double ThrustLimit = 0;    // thrust-limit figure of the engine display; see kDefaultThrustLimit
    int16_t fsThrustOut3 = 0;  // third thrust word (0x04EE) for the engine display

    // Kept by the cycle between calls.
    double Eng1Jitter = 0;  // random offsets of a compressor stall or flame-out
    double Eng2Jitter = 0;
    double EgtStepTime = 0;   // monotonic seconds of the previous EGT step; 0 at start
    double FuelUsedTime = 0;  // monotonic seconds of the last fuel-used step
};

extern EngineData Engines;

#pragma once
// State words derived from the link each cycle: simulator kind and version, power-up state.
#include <cstdint>

struct SimDataFlags {
    double getSimulatorOut1 = 0;
    int16_t SimVersionAbove7 = 0;
    int16_t SimVersion13 = 0;
    int16_t SimIsXPlane = 0;
    bool SimTypeChecked = false;
    double FbwValue = 0;
    int16_t WxrModeFromSysvar = 0;

    // A set bit keeps a display dark: 0 all, 1 captain PFD, 2 captain ND, 3 E/WD,
    // 5 first-officer PFD, 6 first-officer ND.
    int16_t PowerUpState = 0;
    int16_t PowerUpStep = 0;
    double PowerUpStart = 0;
    int16_t DimTarget = 0;
    float DimLevel = 0;

    int32_t AtaCode = 0;
    int16_t Failure91Flag = 0;
    int16_t LowerEcamReq = 0;
    int16_t PfdSide = 0;
    int16_t EngineCount = 2;
    int16_t IsA330 = 0;
    double SimStateFlags = 0;
    double SystemsPeerValue = 0;
    double acessfeed = 0;
    int16_t StandAlone1 = 0;
    double GrossWeightShown = 0;
};

extern SimDataFlags Flags;

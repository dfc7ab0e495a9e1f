#pragma once
// StandbyState: what the standby instruments keep between frames. The standby page writes
// the setting and the power flag each frame; the ball and the integrated instrument keep
// their smoothed values and the speed override.
#include <cstdint>

struct StandbyStateRecord {
    double StandbyBaro = 0;        // standby altimeter setting, inHg; 0 when none is published
    double StandbyBaro2 = 0;       // second output of the same reading, not used
    int16_t StandbyUnpowered = 0;  // 16-bit Boolean: the standby attitude ball has no power

    // Attitude the ball shows, degrees, eased a tenth per frame.
    double StandbyPitch = 0;
    double StandbyBank = 0;

    // Integrated standby instrument.
    double IsisSpeed = 0;            // speed shown, kt
    double IsisOverrideTarget = 0;   // speed the override eases towards
    double IsisOverrideValue = 0;    // the eased override speed
    float IsisOverrideStart = 0;     // time of day (s) the override started; 0 = not started
    int16_t IsisOverrideActive = 0;  // 1 while the override runs
    double IsisAltitude = 0;         // altitude shown, ft, eased an eighth per frame
    int16_t IsisBaroUnit = 0;        // setting text: 0 follows BaroHpa, 1 hPa, 2 inHg
};

extern StandbyStateRecord Standby;

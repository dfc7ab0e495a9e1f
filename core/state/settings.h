/*
 * Holds one field per settings-file key in a single plain struct, shared through one global
 * object. Most fields are 16-bit on/off flags; the rest are display offsets, ranges and times,
 * bank angles, a rudder factor and one text.
 */
#pragma once
// One variable per key of the settings file, named as the key is written back.
#include <cstdint>
#include <string>

// Default member initialisers give every field a fixed starting value without a constructor.
struct SettingsData {
    int16_t Topmost = 0;
    int32_t SecondaryDisplay = 0;
    int32_t SecondaryDisplayY = 0;
    int16_t Log = 0;
    int16_t UseTimer = 0;
    int16_t UseTimerFPS = 0;
    std::string IPT;
    double UseqoRudder = 0;
    int16_t FMCExclusive = 0;
    int16_t FSWindow = 0;
    int16_t NoFrame = 0;
    int16_t Title = 0;

    int16_t DemoFlight = 0;
    int16_t Overview = 0;
    int16_t StartElecOff = 0;
    int16_t AllowDimming = 0;
    int16_t FramedRequest = 0;
    int16_t Framed = 0;
    int16_t LowerECAMF3 = 0;
    int16_t RotateLeft = 0;
    int16_t RotateRight = 0;
    int16_t ControlsActive = 0;
    // Starts at -1; it is the only field that does not start at zero or empty.
    int16_t CaptainSide = -1;
    int16_t OldECAMPage = 0;
    int16_t DisableVSI = 0;
    int16_t ShowSweep = 0;
    int16_t NDMessages = 0;
    double RmiDmeZ = 0;
    int16_t FDSmooth = 0;
    float RefBankClean = 0;
    float RefBankFlaps = 0;
    int16_t TCASAlertSound = 0;
    int32_t TCASAltRange = 0;
    int32_t TCASRange = 0;
    int32_t TCASTimeout = 0;
};

extern SettingsData Settings;

#pragma once
// Autopilot, thrust-lever and flight-mode-annunciator values. The companion-data scan
// unpacks the autopilot companion's words into the mode numbers and flags; the panel
// words add the first-officer and EFIS bits; the flight mode annunciator refines the mode
// numbers each frame and is the only writer of the take-off, mode and law flags, which
// the attitude display, the flight director and the warnings read one frame later.
// Booleans are 16-bit: -1 true, 0 false.
#include <cstdint>
#include <string>

// The bit of AutoFlight.PfdFlagMask that marks the navigation as lost.
inline constexpr int32_t kNavFailedBit = 0x10;

struct AutoFlightState {
    // Mode numbers: each is a row of the annunciator text table (column in brackets).
    int16_t FmaModeA = 0;      // (1) active thrust mode
    int16_t FmaModeB = 0;      // (3) active vertical mode
    int16_t FmaModeC = 0;      // (4) autopilot engagement
    int16_t FmaModeD = 0;      // (2) active lateral mode
    int16_t FmaModeE = 0;      // (5) armed thrust mode
    int32_t FmaModeF = 0;      // (6) armed lateral mode
    int16_t ApproachMode = 0;  // (7) armed vertical mode
    int16_t ApproachModeWas8 = 0;

    // Autopilot companion words.
    int16_t ThrustDetent = 0;      // 0 TOGA, 1 FLX/MCT, 2 CL, 3 IDLE, 4 reverse idle, 5 max reverse
    int32_t AirbusExtra5 = 0;      // lever-detent word: lever codes in bits 0-2 and 8-11
    int16_t AirbusExtra5Low = 0;   // detent of lever 1
    int16_t AirbusExtra5High = 0;  // detent of lever 2
    int32_t AirbusExtra2 = 0;      // 256 A.FLOOR, 512/1024 pitch-trim messages, 2048 TOGA LK
    int16_t AirbusExtra3Int = 0;   // flex take-off temperature, degrees; 0 = none
    double ApMachMode = 0;         // speed target is a Mach number
    int16_t FD1On = 0;
    int16_t FD2On = 0;
    int16_t FDOn = 0;
    int16_t AthrState = 0;  // 0 off, 1 or 2 by the two auto-thrust mode bits
    int16_t ApModesReadFlag10 = 0;
    int16_t TrkFpaMode = 0;    // 0 heading / vertical speed, 1 track / flight-path angle
    int16_t McpFlagBit12 = 0;  // managed speed
    int16_t McpFlagBit13 = 0;  // managed altitude
    int16_t McpFlagBit14 = 0;
    int32_t PfdFlagMask = 0;       // PFD and ND parts shown as failed (0x7F all)
    int16_t AirbusExtra5Bit3 = 0;  // bit 3 of the lever-detent word
    int16_t PowerStateBit13 = 0;   // bit 13 of the display power word
    int32_t ApSpeedAtFlag10 = 0;   // selected speed when mode flag 10 last changed
    std::string ControlLaw;        // degraded flight-control law, "ALTN" or "DIRECT"; "" normal

    // Panel words.
    int16_t FoPanelBit13 = 0;
    int16_t FoPanelBit14 = 0;
    int16_t EfisOptionBit64 = 0;
    int16_t BaroStdCapt = 0;     // STD selected on the captain's side
    int16_t McpHdgMarkerOn = 0;  // the panel companion publishes a heading marker

    // Written by the flight mode annunciator.
    int16_t FmaTakeoffState = 0;  // 0 none, 1 or 2 during take-off thrust
    int16_t FmaNoModes = 0;
    int16_t GaTrackMode = 0;
    int16_t SrsActive = 0;
    int16_t SimApproachHold = 0;
    int16_t SimNavHold = 0;
    int16_t FmaVertMode6 = 0;        // glide-slope mode in force; the approach steering sets it too
    int16_t AlphaFloorOrTogaLk = 0;  // the thrust column shows A.FLOOR or TOGA LK
    int16_t FbwLawDegraded = 0;
    int16_t NormalLaw = 0;
    int16_t AltnLaw = 0;
    int16_t DirectLaw = 0;
    int16_t MechBackupLaw = 0;

    // Warning area (ecam/warnings/): law word of the flight-control peer (/256 = 32: DIRECT).
    int32_t AirbusExtra4 = 0;
};

extern AutoFlightState AutoFlight;

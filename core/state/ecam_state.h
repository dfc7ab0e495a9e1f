#pragma once
// ECAM state. Only the fields that the core services use are declared here. Written by the
// data cycle's failure intake (app/failure_intake.cpp: the failure code and its states), the
// aircraft-systems logic (core/systems_logic.cpp), the data cycle's panel, engine and
// flight-control steps and the panel commands (app/), the annunciator's mode selection
// (pfd/fma_selection.cpp) and start-up's start values.
#include <cstdint>
#include <deque>
#include <string>

struct EcamState {
    int32_t AtaCode = 0;              // active failure code
    int32_t PrevAtaCode = 0;          // failure code of the previous cycle
    int32_t AtaMode = 0;              // failure mode value of the active failure
    int32_t FailureCode = 0;          // failure number of the systems companion
    int16_t EcamPageStep = 0;         // page step of the failure procedure
    int16_t FailureSdPage = 0;        // SD page that a failure calls up (1: engine)
    double LastChimeTime = 0;         // monotonic seconds of the last warning chime; 0 = none
    std::deque<int32_t> SoundQueue;   // aural alert numbers waiting to be played
    std::string CurAlertKey;          // key of the alert text in force ("compstall")
    int16_t FireStatus = 0;           // fire state of the engines and the APU
    int16_t FailureSeen = 0;          // a failure code was active in this run
    std::string SysStateTag;          // systems state tag of the active failure
    int32_t EcamPageLimit = 0;        // last page of the failure procedure
    int16_t StatusPageRequested = 0;  // the STATUS page is asked for
    double FailureStepStart = 0;      // monotonic seconds since the active failure began; 0 none
    int16_t StatusTestSection = 0;    // 1 while the STATUS test of Ctrl+Home runs

    // System display page state that the panels and keys set.
    int16_t SdPage = 0;             // page of the lower-ECAM role
    int16_t SdPageMax = 20;         // page numbers above it wrap to 1
    int16_t EcpPage = 0;            // manual request of the ECAM control panel; 0 = none
    int32_t LastFailureSdPage = 0;  // the failure page already applied
    int16_t EcamClearFlag2 = 0;
    int16_t EcamMsgMode3 = 0;
    int16_t MasterAck = 0;  // master warning and caution acknowledged

    double CrewOxyPress = 1850;  // crew oxygen bottle, psi; a failure procedure lowers it
    double N1Limit = 102;        // N1 red line, percent

    // System display pages (ecam/sd/).
    int16_t FlightPhase = 0;       // ECAM flight phase 1 to 10 of the engine display; 0 none yet
    int16_t SdPageDrawn = 0;       // a page was drawn in this dispatcher call (16-bit Boolean)
    double ApuGenLoad = 0;         // APU generator load shown on the APU page, percent
    float PressOutflowNeedle = 0;  // pressurisation page: outflow valve needle, percent
    double PressCabinVs = 0;       // pressurisation page: cabin vertical speed, ft/min
    double PressInletAngle = 0;    // ventilation inlet valve, 0 closed to 90 open
    double PressOutletAngle = 0;   // ventilation outlet valve, 0 closed to 90 open
    double PressValveTime = 0;     // monotonic seconds of the last valve step; 0 none
};

extern EcamState Ecam;

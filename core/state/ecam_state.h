#pragma once
// ECAM state. Only the fields that the core services and the ECAM displays use are declared
// here. The ECAM frame, its page choice and panel inputs and the E/WD lower area (ecam/)
// write the block at the end. Written by the
// data cycle's failure intake (app/failure_intake.cpp: the failure code and its states), the
// aircraft-systems logic (core/systems_logic.cpp), the data cycle's panel, engine and
// flight-control steps and the panel commands (app/), the annunciator's mode selection
// (pfd/fma_selection.cpp) and start-up's start values.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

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

    // ECAM frame, page choice, panel inputs and E/WD lower area (ecam/). Times are monotonic
    // seconds, 0 = not running.
    int16_t FlightPhase = 0;     // ECAM flight phase 1 to 10; 0 before the first linked frame
    int16_t EcamClearFlag1 = 0;  // flight phase last written to 0x5547; 0 forces a write
    int16_t ClimbLatch = 0;
    int16_t ApproachLatch = 0;
    double PrevRadioAlt = 0;
    int16_t TransitionSpeed = 0;  // kt at the last ground/air change above 100 kt
    int16_t PrevOnGround = 0;
    int16_t CruisePageActive = 0;  // the SD engine page shows CRUISE
    int16_t LastSdPageSent = 0;    // SdPage last published to 0x552C
    std::string SdPageName;        // page name last passed to the system pages
    int16_t ToConfigTested = 0;
    double AllPageTime = 0;
    double FctlCheckTime = 0;
    double Phase9Time = 0;
    double Phase10Time = 0;
    double ManualPageTime = 0;
    double DoorPageTime = 0;
    double ApuAvailTime = 0;
    double CruiseTime = 0;
    int16_t AllPageIndex = 0;
    int16_t FctlSavedPage = 0;
    double LastAileron = 0;  // control positions of the previous frame
    double LastElevator = 0;
    double LastRudder = 0;
    int32_t LastStartSelect = 0;
    int32_t LastApuMode = 0;
    int32_t LastGearPos = 0;
    int16_t EngineStartPage = 0;
    int16_t EcpKeysSent = 0;    // CLR/STS key code last written to 0x5545
    int16_t EcpLightsSent = 0;  // light byte last written to 0x5535
    double RudderTrimValue = 0;
    double RudderTrimPollTime = 0;
    // Surface locks: the failure logic and the speed scale's flap-lock failure set them.
    int16_t FlapsLocked = 0;
    int16_t SlatsLocked = 0;
    std::string EcamMsgText;     // failure procedure text; empty = none
    std::string InopItems;       // INOP SYS items of the cycle
    int16_t EngStartActive = 0;  // an engine start is shown on the E/WD
    // T.O and LDG memo: memo mode 0 none, 1 T.O, 2 LDG; the T.O CONFIG row's state.
    int16_t ToConfigTestOn = 0;
    int16_t ToConfigResult = 0;
    int16_t ToConfigConfirm = 0;
    double ToMemoTime = 0;
    // The memo requests of the last E/WD frame (level digit, blank, text), for the message
    // list: a false condition blanks the memo.
    struct MemoRequest {
        std::string text;
        bool condition = false;
    };
    std::vector<MemoRequest> MemoRequests;
    // Slats and flaps indicator.
    std::string FlapConfigShown;   // configuration text before the last indicator drew
    std::string StableFlapConfig;  // configuration of the last frame without flap movement
    int16_t LastSlatsPos = 0;      // track point of the last free slat mark
    int16_t LastFlapsPos = 0;
    // Engine display, engine dials and SD engine pages (ecam/ewd/, ecam/sd/engine_pages.cpp).
    double IdleFlashStart = 0;  // monotonic start of the IDLE flash; 0 none, -99 steady
    int16_t IdleBright = 0;
    double IdleFlashToggle = 0;
    int16_t FlexLast = 0;  // flex temperature of the previous frame
    double FlexChangeTime = 0;
    double EngStartTime1 = 0, EngStartTime2 = 0;  // last frame of each engine's start condition
    double DialValue = 0;                         // the value of the last dial drawn
    std::array<double, 6> LeverN1{};              // engines 1..4, 5 the APU
    std::array<double, 6> RevTimer{};
    std::array<int64_t, 6> TrendTime{};  // monotonic milliseconds of the last trend sample
    std::array<double, 6> TrendPrev{}, TrendTarget{}, TrendValue{};
    std::array<double, 6> PointerAngle{}, CommandN1{}, DetentN1{};
    std::array<double, 10> AvailTime{}, PrevN1{};
    double EprCommandN1 = 0;
    double fsEnginesFlagsOut1 = 0;            // bit n-1: lever n in its reverse range
    int16_t fsStarterFlagsOut3 = 0;           // bit 0/1: engine 1/2 starter word is 1
    double fsAxisOut5 = 0;                    // lever axis, 0..16383.5
    std::array<int16_t, 3> IgnitionSelect{};  // engines 1, 2: 0 ignition A, 1 B
    std::array<int16_t, 3> IgnitionToggled{};
    int16_t EngWarmedUp = 0;        // set by the failure handling
    int32_t FuelLowLevelAlert = 0;  // fuel low-level or imbalance alert
    int32_t AirbusExtra5 = 0;       // lever-detent word of the autothrust companion
};

extern EcamState Ecam;

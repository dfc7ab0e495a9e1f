#pragma once
// ECAM state. Only the fields that the core services and the ECAM displays use are declared
// here. The ECAM frame, its page choice and panel inputs and the E/WD lower area (ecam/)
// write the block at the end. Written by the
// data cycle's failure intake (app/cycle/failure_intake.cpp: the failure code and its states), the
// aircraft-systems logic (core/systems_logic.cpp), the data cycle's panel, engine and
// flight-control steps and the panel commands (app/), the annunciator's mode selection
// (pfd/fma_selection.cpp), start-up's start values, and the warning logic (ecam/warnings/:
// the message list, the aural queue, the procedure text and the message analysis).
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// One entry of the E/WD message list (ecam/warnings/message_list.h).
struct EcamMessage {
    int16_t Level = 0;    // leading number of the line: 0 to 7 pick colour, column and class
    std::string Text;     // the line without its level digit and blank; empty: blanked entry
    double Time = 0;      // monotonic seconds when the entry was added
    double SortKey = 0;   // order within the class, smaller first (newest first at adding)
    int16_t Class = 0;    // sort class from the level; smaller classes are drawn first
    int16_t Cleared = 0;  // hidden by the CLR key
    int16_t Shown = 0;    // drawn on the visible page of its column
};

// The start of an interval on the monotonic clock, or none.
struct WarnTimer {
    bool Running = false;
    double Start = 0;  // monotonic seconds
};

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

    // Warnings: message list, aural queue, procedure text and message analysis
    // (ecam/warnings/, core/aural_queue.cpp).
    std::vector<EcamMessage> EcamMsgList;  // active E/WD messages, sorted by MessageSort
    std::vector<std::string> SysMessages{std::string()};  // [n]: line n of messages.txt
    int64_t MessageSortCount = 0;                   // sorts so far; entries added later sort first
    int16_t MessageListActive = 0;                  // the E/WD has drawn the message list once
    int16_t LeftListPage = 0;                       // page of the left E/WD column shown
    std::vector<std::string> UnusableMessageLines;  // message lines refused, logged once each
    std::string EcamMsgText;         // procedure and warning text of the current E/WD pass
    WarnTimer LastSoundTime;         // when the last aural alert was written
    int32_t SoundsDropped = 0;       // alerts dropped from a full queue since the last log
    int16_t SoundWriteRefused = 0;   // the last alert write was refused (logged once)
    std::string CurWarningKey;       // key of a red warning being raised ("toconffl")
    int16_t TakeoffThrust = 0;       // a thrust lever stands in a take-off position
    int16_t ConfigWarnArmed = 0;     // take-off configuration warnings may sound
    int16_t ParkBrkWarnArmed = 0;    // CONFIG PARK BRK ON may sound (read next frame)
    int16_t InhibitActive = 0;       // TO INHIBIT or LDG INHIBIT is shown
    int16_t LandAsapLevel0 = 0;      // red LAND ASAP raised
    int16_t LandAsapLevel2 = 0;      // amber LAND ASAP raised by a failure procedure
    int16_t ToConfigResult = 0;      // take-off/landing configuration check: 0 nothing wrong
    int16_t ToConfigTestOn = 0;      // configuration test running
    int16_t ToConfigTested = 0;      // T.O CONFIG pushbutton pressed since the engines ran
    WarnTimer RecallTime;            // RCL found nothing to recall
    int16_t ThrLeverLastState = 0;   // thrust-lever warning state of the previous frame
    WarnTimer ThrLeverSince;         // thrust-lever warning condition holding since
    WarnTimer LinkDownTime;          // last frame with the link down, or the first frame
    WarnTimer AthrLimitedSoundTime;  // last A/THR LIMITED aural alert
    int16_t EvacLastState = 0;       // evacuation command of the previous frame
    int16_t BleedMaskLast = 0;       // masks of the previous frame for the SD page requests
    int16_t GenMaskLast = 0;
    int16_t HydMaskLast = 0;
    WarnTimer LastOnGroundTime;  // last frame on the ground
    int16_t PtuLastState = 0;    // PTU memo state of the previous frame

    // System display pages (ecam/sd/).
    int16_t FlightPhase = 0;       // ECAM flight phase 1 to 10 of the engine display; 0 none yet
    int16_t SdPageDrawn = 0;       // a page was drawn in this dispatcher call (16-bit Boolean)
    double ApuGenLoad = 0;         // APU generator load shown on the APU page, percent
    float PressOutflowNeedle = 0;  // pressurisation page: outflow valve needle, percent
    double PressCabinVs = 0;       // pressurisation page: cabin vertical speed, ft/min
    double PressInletAngle = 0;    // ventilation inlet valve, 0 closed to 90 open
    double PressOutletAngle = 0;   // ventilation outlet valve, 0 closed to 90 open
    double PressValveTime = 0;     // monotonic seconds of the last valve step; 0 none

    // ECAM frame, page choice, panel inputs and E/WD lower area (ecam/). Times are monotonic
    // seconds, 0 = not running.
    int16_t EcamClearFlag1 = 0;  // flight phase last written to 0x5547; 0 forces a write
    int16_t ClimbLatch = 0;
    int16_t ApproachLatch = 0;
    double PrevRadioAlt = 0;
    int16_t TransitionSpeed = 0;  // kt at the last ground/air change above 100 kt
    int16_t PrevOnGround = 0;
    int16_t CruisePageActive = 0;  // the SD engine page shows CRUISE
    int16_t LastSdPageSent = 0;    // SdPage last published to 0x552C
    std::string SdPageName;        // page name last passed to the system pages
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
    std::string InopItems;       // INOP SYS items of the cycle
    int16_t EngStartActive = 0;  // an engine start is shown on the E/WD
    // T.O and LDG memo: memo mode 0 none, 1 T.O, 2 LDG; the T.O CONFIG row's state.
    int16_t ToConfigConfirm = 0;
    double ToMemoTime = 0;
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
    // The lever words, read by the data cycle every cycle (app/cycle/engine_values.cpp).
    double fsEnginesFlagsOut1 = 0;            // bit n-1: lever n in its reverse range
    int16_t fsStarterFlagsOut3 = 0;           // bit 0/1: engine 1/2 starter word is 1
    double fsAxisOut5 = 0;                    // lever axis, 0..16383.5
    std::array<int16_t, 3> IgnitionSelect{};  // engines 1, 2: 0 ignition A, 1 B
    std::array<int16_t, 3> IgnitionToggled{};
    int16_t EngWarmedUp = 0;        // set by the failure handling
    int32_t FuelLowLevelAlert = 0;  // fuel low-level or imbalance alert

    // Warnings II: list display, warning area, procedure generator and panel keys
    // (ecam/warnings/). Times are monotonic seconds.
    int16_t RightListPage = 0;          // page of the right E/WD column shown
    int16_t KeepProcText = 0;           // a block keeps its actions after acknowledgement
    int16_t ProcedureAcknowledged = 0;  // acknowledged with a master switch or CLR 2
    std::string LastWarningKey;         // key that last latched the master warning
    std::string LastCautionKey;         // key that last latched the master caution
    double FailureStartTime = 0;        // when the current failure became active
    double FailureElapsed = 0;          // seconds since FailureStartTime
    double FireHandleTime = 0;
    double Agent1DischTime = 0;
    double EngFailStartTime = 0;
    std::array<int16_t, 5> GenCycleCount{};  // [1] to [4]
    std::array<int16_t, 5> GenLastState{};
    std::array<int16_t, 4> CompCycleCount{};  // [1] to [3]
    std::array<int16_t, 4> CompLastState{};
    double ThrustLockSum = 0;   // lever sum at A/THR OFF; -1 once the levers moved
    double ThrustLockTime = 0;  // last pass without the A/THR OFF codes
    int16_t VfeLeverPos = 0;    // flap lever position 0 to 5 for the VFE warning
    int16_t VfeLimit = 0;       // placard speed of that position
    double LastClearTime = 0;   // last accepted CLR press; 0 before the first

    // System display hydraulic and fuel pages (ecam/sd/page_hyd.cpp, page_fuel.cpp).
    double PtuPressureOffset = 0;            // psi added to the pressure the PTU drives, -500 to 0
    int16_t PtuOffsetRising = 0;             // 1 while the offset rises towards 0
    double PtuStepTime = 0;                  // monotonic seconds of the last offset step; 0 none
    std::array<int16_t, 5> FuelXferFlags{};  // inner-tank transfer arrows, elements 1 to 4

    // System display pages III (ecam/sd/: EL/DC, BLEED with its pack model, COND, WHEEL).
    // Times are monotonic seconds, 0 = none yet.
    std::array<double, 3> PackTemp{};    // [1], [2]: compressor outlet temperature, deg C
    std::string PackOutletText1 = "25";  // pack outlet temperature shown, deg C
    std::string PackOutletText2 = "25";
    double PackCompTarget1 = 170;  // target of the compressor outlet temperature, deg C
    double PackCompTarget2 = 170;
    double PackTempTime = 0;  // last pass of the pack model
    double PackBypassNeedle1 = 0;
    double PackBypassNeedle2 = 0;
    double PackFlowNeedle1 = 0;
    double PackFlowNeedle2 = 0;
    double XBleedTimer = 0;     // the cross-bleed valve began its travel
    double GearDoorAngleA = 0;  // wheel page: gear door angles, degrees (meaning by layout)
    double GearDoorAngleB = 0;
    double GearDoorAngleC = 0;
    double BrakeClock = 0;    // last frame of the brake temperatures
    double SpoilerSlew = 0;   // slewed spoiler deflection, lever units 0 to 16383
    double SpoilerClock = 0;  // last update of the spoiler slew

    // SD flight-control page (ecam/sd/page_fctl.cpp): smoothed surfaces and rudder trim, and
    // the rudder source latched for the run.
    double AileronSmooth = 0;
    double ElevatorSmooth = 0;
    double RudderTrimSmooth = 0;
    int16_t RudderFromFbw = 0;  // -1 once the fly-by-wire companion's rudder word was used
    // STATUS lists, script and page (ecam/warnings/status_*.cpp, ecam/sd/page_status.cpp).
    std::string StatusItems;                               // STATUS text, entries ended by "#"
    std::vector<std::string> StatusScript{std::string()};  // [n]: section n of 320status.txt
    int16_t StatusScenario = 0;  // 122 while the STATUS text of the previous run is kept
    WarnTimer StatusLastRun;     // last rebuild of the lists

    // Failure procedures (ecam/warnings/procedures/): the red AP OFF line, the thrust-lever
    // supervision, their aurals and the cargo agents (fadec_thrust_lever.cpp, generator_cargo.cpp).
    int16_t ApOffWarnShown = 0;  // a procedure shows the red AP OFF line, not yet acknowledged
    int16_t Failure91Flag =
        0;  // the AC ESS BUS procedure runs: the page arrangement moves the E/WD
    int16_t AthrLeverState = 0;   // 0 not supervising, 1 levers not moved, 2 moved or A/THR on
    double AthrLeverBand = 0;     // 5 % band of lever 1 in the previous frame; 0 none taken
    WarnTimer AthrWatchStart;     // the supervision last began; the next start overwrites it
    WarnTimer ApOffChimeTime;     // last AP OFF aural
    WarnTimer AthrChimeTime;      // last A/THR lever aural
    WarnTimer AftCargoDischTime;  // aft cargo agent first seen discharged
    WarnTimer FwdCargoDischTime;  // forward cargo agent first seen discharged

    // Failure procedures of fire, engine failure, gear and APU (engine_fire.cpp,
    // apu_fire_ground.cpp, engine_gear_apu_oxygen.cpp). Times are monotonic seconds.
    double ApuFailureTime = 0;   // an APU-chapter failure became active; 0 none
    double EngLeverTime = 0;     // last frame with the failed engine's fuel lever non-zero
    double GearAlertTime = 0;    // the gear downlock supervision started; 0 idle
    int16_t GearAlertState = 0;  // 0 idle, 2 recycle, 3 gear travelling, 4 gear stuck
};

extern EcamState Ecam;

#pragma once
// State words derived from the link each cycle. Written by the data cycle (app/), and by the
// frame composition and the displays for the flags they own (annunciator, ILS, ND rose).
#include <array>
#include <cstdint>
#include <string>

struct SimDataFlags {
    int16_t EngineCount = 0;      // engines of the simulated aircraft
    double PeerVersion3 = 0;      // version word of the flight-management companion; 0: absent
    int16_t ExtThrottleMode = 0;  // external flap lever: 0 none, 1 to 5 for positions 0 to 4
    int16_t SimIsXPlane = 0;      // non-zero when the simulator is the other-simulator bridge
    double StandAlone1 = 0;       // output 1 of fsStandAlone
    double StandAlone3 = 0;       // output 3 of fsStandAlone: the ADF frequency, 0 = none
    double StandAlone4 = 0;       // output 4 of fsStandAlone (word 0x5556)
    double SystemsData1 = 0;      // systems companion status word; 0 = not running
    int32_t ApModeBits = 0;       // autopilot companion's mode word at 0x0502
    int32_t SimStateFlags = 0;    // non-zero while paused or not flying normally
    double SystemsPeerValue = 0;  // non-zero while the aircraft-systems companion runs
    int16_t DataInvalid1 = 0;     // values invalid: valves and boxed values show "XX"

    double getSimulatorOut1 = 0;  // simulator version code
    int16_t SimVersionAbove7 = 0;
    int16_t SimVersion13 = 0;
    bool SimTypeChecked = false;
    double FbwValue = 0;
    int16_t WxrModeFromSysvar = 0;

    // A set bit keeps a display dark: 0 all, 1 captain PFD, 2 captain ND, 3 E/WD,
    // 5 first-officer PFD, 6 first-officer ND.
    int16_t PowerUpState = 0;
    int16_t PowerUpStep = 0;
    double PowerUpStart = 0;  // monotonic seconds, 0 = not started
    int16_t DimTarget = 0;
    float DimLevel = 0;

    int16_t LowerEcamReq = 0;
    int16_t PfdSide = 0;
    int16_t EngineOut = 0;           // one engine out or not running (16-bit Boolean)
    int16_t GsDeviationLowSink = 0;  // glide-slope needle far below while sinking
    int16_t DeviationExceeded = 0;   // glide-slope needle within 8 units (false beyond 20)
    int16_t DataInvalid2 = 0;        // air data invalid
    int16_t ShowRunwayView = 0;      // the runway view over the attitude
    int16_t IsA330 = 0;              // wide-twin layout: the data cycle sets it for two engines
    double acessfeed = 0;

    // Systems state taken in by the first half of the data cycle (app/cycle/failure_intake.cpp).
    std::array<int16_t, 3> BattOn{};      // battery switches 1 and 2; 0: either
    std::array<double, 3> BattAmps{};     // battery currents 1 and 2, amperes
    std::array<int16_t, 3> BattPhase{};   // battery current model: 0 off, 1 charging, 2 steady
    std::array<double, 3> BattCurrent{};  // modelled battery currents
    int16_t gen1 = 0;
    int16_t gen2 = 0;
    int16_t apugen = 0;
    int16_t extpwravail = 0;
    int16_t extpwron = 0;
    int16_t bustie = 0;
    int16_t irsnotaligned = 0;  // an inertial reference is not aligned
    int16_t IrsCduBit = 0;      // the flight-management companion reports no alignment

    // Companion programs' words (app/input/remote_keys.cpp).
    double PeerVersion1 = 0;       // version word 0x5400; the program writes its build there
    double PeerVersion2 = 0;       // version word 0x5402, not used
    double RemoteKeyWord = 0;      // remote key word 0x542A
    double RemoteCommandWord = 0;  // remote command word 0x542E
    double SystemsState = 0;       // the systems companion's state word 0x5572
    int16_t NavSearchEnabled = 0;  // the program looks up the tuned navaids itself

    // Annunciator mode numbers A and C latched for the auto-flight failure messages.
    int16_t FmaModeALatch = 0;
    int16_t FmaModeCLatch = 0;

    int16_t TrueHeadingRef = 0;  // headings shown against true north
    int16_t BaroStd = 0;         // standard altimeter setting selected
    int16_t GsInhibited = 0;     // glide-path indications inhibited
    // Panel and companion bits (16-bit Booleans).
    int16_t CduDataBit10 = 0;
    int16_t Scan500Var6 = 0;  // track line from the diamond to the aircraft

    int32_t SimClock = 0;         // simulator clock word: hours in the low byte, minutes above
    int32_t fsCDUExtrasOut4 = 0;  // the flight-management companion's word 0x052C
};

extern SimDataFlags SimFlags;

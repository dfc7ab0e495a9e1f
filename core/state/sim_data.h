#pragma once
// Simulator values of the current cycle, raw and conditioned, written by data acquisition
// (or the demonstration flight). The first half of the data cycle conditions the poll's
// outputs (app/cycle/flight_data_conditioning.cpp); the displays read the conditioned values.
// A few displays write what they own or re-read, each marked "shared:" where it does: the
// traffic advisory (nd/traffic.cpp), the runway threshold (plan/runways.cpp), the station
// and receivers re-read by the PFD attitude display and the approach steering, the autopilot
// mode word (pfd/attitude.cpp) and the WHEEL page's rudder input.
#include <cstdint>
#include <string>

// Bit 16 of the angle-of-attack word (value 65536): set while the displays and the standby
// ball have power. The companion scan and the standby page read it.
inline constexpr int32_t kAoaPowerBit = 65536;

struct SimData {
    int16_t OnGround = 0;         // non-zero on the ground
    double GrossWeightShown = 0;  // gross weight as the simulator reports it, pounds

    // The poll's thirteen outputs and their conditioned values.
    double Latitude = 0;
    double Longitude = 0;
    double Altitude = 0;
    double AltitudeRaw = 0;
    double AltitudePrev = 0;
    double Heading = 0;
    double HeadingRaw = 0;
    double HeadingCopy = 0;
    double Pitch = 0;
    double PitchRaw = 0;
    double Bank = 0;
    double BankRaw = 0;
    double IasPollRaw = 0;
    double VerticalSpeed = 0;
    double VerticalSpeedRaw = 0;
    double RadioAltSmooth = 0;
    double Mach = 0;
    double Throttle1 = 0;
    double MagVarNeg = 0;

    double Throttle2 = 0;  // levers 2 to 4, percent
    double Throttle3 = 0;
    double Throttle4 = 0;
    double GrossWeight = 0;    // fsWeights output 1
    double fsWeightsOut2 = 0;  // fsWeights output 2: zero-fuel weight
    double fsAccelOut2 = 0;    // fsAccel output 2, negated; 999 when the reader failed
    double TasPrev = 0;        // last non-zero true airspeed

    // Altitude of the other side's altimeter and the discrepancy between the two.
    double AltitudeOwn = 0;        // Altitude before the first officer's substitution
    double OtherSideAltitude = 0;  // ft, with the first officer's baro setting
    double CopilotBaro = 0;        // inHg of the first officer's setting; 0 = none
    int16_t AltiDiscrepancy = 0;
    double AltiDiscrepancyTime = 0;  // monotonic seconds of the last agreement
    int16_t FrozenCount = 0;         // cycles in the air with an unchanged latitude

    // Words of the flight-management and autopilot companions (app/cycle/companion_scan.cpp).
    double fsMCPModesOut4 = 0;   // selected Mach x 100
    double ApModesReadOut3 = 0;  // autopilot mode word 0x0504
    int32_t CduNavGen = 0;       // navaid-selection word 0x0514
    int32_t CduCommand = 0;      // command byte of the word 0x0512

    int16_t StormSim = 0;  // the storm simulation is on (16-bit Boolean)

    // Wind and the simulated windshear, written by the second half of the cycle.
    double WindDir = 0;
    double WindSpeed = 0;
    double WindshearSimStart = 0;  // monotonic seconds of the last simulated change; 0 = off

    double TrackTrue = 0;
    double BaroInHg = 0;
    double GroundSpeedFromPos = 0;
    int16_t PositionFrozen = 0;

    // Autopilot targets.
    double ApAltitude = 0;
    double ApHeading = 0;
    double ApVerticalSpeed = 0;
    double ApSpeed = 0;
    double ApMaster = 0;  // simulator autopilot engaged, 0 or 1
    double ApFlags = 0;   // simulator autopilot mode bits (bit 64: on the ground)
    double ApFlags2 = 0;  // simulator auto-throttle mode bits
    double ApMach = 0;
    double fsMCPModesOut3 = 0;     // FCU speed word
    double fsAPModesReadOut1 = 0;  // autopilot mode words 0x0500 and 0x0502
    double fsAPModesReadOut2 = 0;
    double qoInstDataOut2 = 0;  // instructor word 0x5582: 32 while repositioning
    double TrimData1 = 0;       // fsTrimEx: trim values; the first moves the sideslip index
    double TrimData2 = 0;
    double TrimData3 = 0;
    double TrimData4 = 0;
    std::string Nav1Name;  // ident of the tuned NAV1 aid

    // Altitude and attitude extras, the tuned localiser and the slip ball.
    double AltitudeGps = 0;     // GPS altitude, ft, eased toward GpsAltitudeRaw
    double GpsAltitudeRaw = 0;  // fsExtras output 1
    double fsExtrasOut2 = 0;    // word 0x0C1A
    double fsAnglesExOut4 = 0;  // normal load factor, g
    double IlsLatitude = 0;     // localiser reference position, degrees
    double IlsLongitude = 0;
    double IlsElevation = 0;         // ft
    double IlsCourse = 0;            // localiser course, degrees true in (0, 360]
    double IlsCourse2 = 0;           // glide-slope angle, degrees
    double SlipBall = 0;             // -127 to 127
    double AoARaw = 0;               // angle-of-attack word as read; see kAoaPowerBit
    double DataUpdateLatitude = 0;   // latitude at the last fresh-data count
    double DataUpdateFrameRate = 0;  // simulator frame rate at the last fresh-data count

    // Speeds, heights and control values the systems logic reads.
    double IAS = 0;               // indicated airspeed, kt
    double TAS = 0;               // true airspeed, kt
    double GroundSpeed = 0;       // kt
    double RadioAlt = 0;          // ft
    double TotalAirTemp = 0;      // degrees Celsius
    double fsControlsOut1 = 0;    // flap position value, offset 0x0BE0
    double fsControlsOut7 = 0;    // double word 0x0BF0
    double fsControlsOut8 = 0;    // parking-brake word 0x0BC8, or 0x0BCA when that is 0
    double fsControlsInOut8 = 0;  // left brake word 0x0BC4
    double fsControlsInOut9 = 0;  // right brake word 0x0BC6

    // Values the PFD tapes read besides the conditioned flight data.
    double fsMCPModesOut5 = 0;  // heading marker of the panel companion, degrees
    double fsCDUPathOut1 = 0;
    double PathDeviation = 0;     // vertical path deviation, ft; 0 and -2000 = none
    int16_t qoCDUValuesOut5 = 0;  // companion's alpha-protection speed at 0x551C
    double RunwayLat = 0;         // threshold of the last runway drawn; 0 = none
    double RunwayLon = 0;
    int32_t TcasRaVs = 0;  // target vertical speed of the advisory, ft/min

    double ControlsOut1Prev = -1;  // flap lever word last seen by the data cycle; -1 none
    int32_t PanelStatusBits = 96;  // status word written to 0x04FE (bits 32 and 64 at start)

    // NAV1 receiver, autopilot panel and CDU words.
    double fsNavsOut1 = 0;      // NAV1 status bits
    double fsNavsOut7 = 0;      // NAV1 needles: low byte localiser, high byte glide slope
    double fsNavsOut8 = 0;      // NAV1 receiver flags; 1 marks an ILS
    double fsMCPModesOut1 = 0;  // selected altitude, hundreds of feet
    double fsMCPModesOut2 = 0;  // selected V/S (ft/min) or flight-path angle (0.01 degree), signed
    double fsCDUModesOut2 = 0;  // altitude constraint, tens of feet
    double Eng1N1Raw = 0;       // engine N1 as read, percent
    double Eng2N1Raw = 0;
    int32_t TcasRaBits = 0;  // bit 4 TCAS armed, bit 8 resolution advisory with V/S guidance

    // Flight controls, brakes, throttle block and fuel (the rest of fsControls and
    // fsControlsIn, qoBrakes, ExtThrottle, fsFuelEx).
    double fsControlsOut2 = 0;    // 0x0BD0
    double fsControlsOut3 = 0;    // 0x0BB2
    double fsControlsOut4 = 0;    // 0x0BB6
    double fsControlsOut5 = 0;    // rudder input 0x0BBA
    double fsControlsOut6 = 0;    // 0x0BC0
    double fsControlsOut9 = 0;    // 0x029C
    double fsControlsInOut1 = 0;  // 0x0BDC; above 16384 taken as 0
    double AutoBrake = 0;         // byte 0x2F80, or the brake companion's setting
    double qoBrakesOut1 = 0;      // brake companion byte 0x55B0
    double ExtThrottle1 = 0;      // external throttle block words 0x5910, 0x5912, 0x5914
    double ExtThrottle2 = 0;
    double ExtThrottle3 = 0;
    double FuelLeft = 0;  // fsEngines outputs 5 and 9: fuel quantity left and right
    double FuelRight = 0;
    double FuelTank1 = 0;  // fsFuelEx outputs 1 to 6
    double FuelTank2 = 0;
    double FuelTank3 = 0;
    double FuelTank4 = 0;
    double FuelTank5 = 0;
    double FuelTank6 = 0;
    int16_t ParkBrakeSet = 0;   // debounced parking brake
    int16_t FlapsMoving = 0;    // the flap lever has just moved
    double FlapsMoveStart = 0;  // monotonic seconds of the last lever change
    float FlapsMoveDelta = 0;   // new lever value minus the previous; 0 once settled
    int32_t FlapLeverPos = 0;   // lever value of the last cycle without a change

    // Kept by the cycle between calls.
    int16_t ParkBrakeRaw = 0;
    int16_t ParkBrakeReleaseCount = 0;
    int32_t FlapLeverLast = 0;
    double FlapsChangeTime = 0;  // monotonic seconds
    double FlapsReloadTime = 0;  // monotonic seconds
    int32_t RudderPedalRaw = 0;

    // Display brightness in percent from the dimmer panel; 0 = no dimming.
    int16_t qoDimmerOut1 = 0;
    int16_t qoDimmerOut2 = 0;
    int16_t qoDimmerOut3 = 0;
    int16_t qoDimmerOut4 = 0;
    int16_t qoDimmerOut5 = 0;
    int16_t qoDimmerOut6 = 0;

    // Navigation display inputs of the data cycle and the companions.
    double MagTrackSmooth = 0;  // smoothed magnetic track, degrees
    std::string AutoTuneIdent;  // station of the auto-tuning companion; empty = none
    int16_t AutoTuneStatus = 0;
    std::string AdfIdent;
    std::string Adf2Ident;
    std::string Nav2Ident;  // ident of the tuned NAV2 aid

    // Simulated storm cell: its display list (0 while off) and position.
    int32_t StormList = 0;
    double StormLat = 0;
    double StormLon = 0;

    // Warning area (ecam/warnings/): the flight-management maximum speed, kt.
    int32_t qoCDUValuesOut6 = 0;
    // SD flight-control page (ecam/sd/): link outputs it reads itself, kept as the link gave
    // them (unsigned words) so that a closed link leaves the last values.
    double fsRudderExOut1 = 0;  // rudder word of the simulator
    double fsRudderExOut2 = 0;  // rudder word of the fly-by-wire companion
    double fsRudderExOut3 = 0;  // alternate rudder word; 0 = none
    double fsRudderExOut4 = 0;
    double fsAxisOut1 = 0;  // pitch input word
    double fsAxisOut2 = 0;  // roll input word
    double fsAxisOut3 = 0;
    double fsAxisOut4 = 0;
    double fsAxisOut5 = 0;
};

extern SimData Sim;

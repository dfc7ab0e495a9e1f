#pragma once
// Radio navigation, radio altitude, windshear and track values, written by the last steps of
// the data cycle (app/cycle/radio_navigation.cpp, wind_and_track.cpp): the receivers as read
// and the radials and bearings as shown, the auto-tuning block, the windshear warning and
// its simulation, and the flight-path angle. The navaid search and auto-tuning
// (nd/tuned_navaids.cpp, auto_tuning.cpp) run in the data cycle; the approach steering
// re-reads the receivers, and the ND's text layer holds the NAV2 radial and clears the NAV2
// status with the navigation lost (marked "shared:" there).
#include <cstdint>

struct RadioNavData {
    // fsNavs outputs as read (outputs 1, 7 and 8 are in SimData).
    double Nav1Freq = 0;     // BCD
    int32_t fsNavsOut3 = 0;  // NAV1 TO/FROM: 0 none, 1 TO, 2 FROM
    int32_t fsNavsOut4 = 0;  // NAV1 selected course
    double fsNavsOut5 = 0;   // NAV1 DME distance, four characters packed
    double fsNavsOut9 = 0;   // NAV2 status bits
    double Nav2Freq = 0;
    int16_t NavVar5 = 0;      // NAV2 TO/FROM
    int32_t fsNavsOut12 = 0;  // NAV2 selected course
    double Nav2Var = 0;       // NAV2 DME distance, four characters packed
    double AdfFreq = 0;
    double NavVar1 = 0;  // NAV1 radial as read, degrees
    double NavVar2 = 0;  // NAV2 radial as read
    double NavVar3 = 0;  // ADF relative bearing as read
    double NavVar4 = 0;  // marker beacon: 0 none, 1 inner, 2 middle, 3 outer

    // Radials and bearings as shown, eased the short way round toward the readings.
    double fsNavsOut6 = 0;      // NAV1 radial, degrees in (0, 360]
    double fsNavsOut14 = 0;     // NAV2 radial
    double AdfBearing = 0;      // ADF relative bearing
    double ShowDataAngle1 = 0;  // bearing to the NDB of the navaid search, relative to heading

    // The auto-tuning companion block, offsets 0x5494 to 0x549E.
    double Vor0Out1 = 0, Vor0Out2 = 0, Vor0Out3 = 0, Vor0Out4 = 0, Vor0Out5 = 0, Vor0Out6 = 0;

    int16_t Windshear = 0;       // windshear warning on (1) or off (0)
    double FlightPathAngle = 0;  // degrees, positive in a climb
    double IASSample = 0;        // IAS of this cycle before the lower limit

    // Kept by the cycle between calls; times are monotonic seconds, 0 = none.
    double RadioAltFilter = 0;
    double WindSpeedPrev = 0;
    int16_t WindReadings = 0;  // wind readings since the link connected, counted up to 2
    double WindshearTime = 0;
    float WindshearPeriod = 0;  // seconds until the next simulated wind change
    double WindshearTargetDir = 0;
    double WindshearTargetSpeed = 0;
    double WindTrackRad = 0;  // track from the wind triangle, radians
    double FpaTime = 0;
    double FpaLat = 0;
    double FpaLon = 0;
    double FpaAlt = 0;
    double FpaDist = 0;
    double FpaPrev = 0;
    double TrackFromPos = 0;
    double DriftRaw = 0;  // degrees
    double DriftSmooth = 0;
    // Data cycle, track: a real position has been sampled, so the next sample measures a track.
    int16_t FpaSampled = 0;
};

extern RadioNavData Radio;

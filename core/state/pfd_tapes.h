#pragma once
// State of the PFD speed, altitude, heading and vertical-speed tapes, written by the tapes
// in pfd/: the characteristic speeds that other displays read, the values the speed part
// hands to its drawing each frame, and what each tape keeps from frame to frame. Times are
// monotonic seconds; 0 means "not set".
#include <cstdint>
#include <string>

struct PfdTapeState {
    // Characteristic speeds, kt, published for the other displays.
    double VLS = 0;  // lowest selectable speed before the spoiler addition
    double VAlphaProt = 0;
    double VAlphaMax = 0;
    double VAlphaProtShown = 0;  // smoothed, never below 90 once in flight
    double VAlphaMaxShown = 0;
    double VlsShown = 0;          // smoothed VLS; 0 on the ground
    double LeverDragValue = 0;    // flap lever on the 0..40 scale
    int16_t qoCDUValuesOut1 = 0;  // VLS as published
    int16_t qoCDUValuesOut2 = 0;  // VMAX as published
    int16_t GreenDotSpeed = 0;
    int16_t SpeedTarget = 0;

    // Handed from the speed computation to the tape's drawing within a frame.
    int16_t FlapRow = 0;  // row of the flap table in use
    double MinSpeed = 0;
    double VlsDrawn = 0;  // VLS with the spoiler addition
    double VMaxSpeed = 0;
    double VMaxTop = 0;  // upper end of the overspeed band
    double VMaxWritten = 0;
    double VfeNext = 0;  // maximum speed of the next flap row
    double FSSpeed = 0;
    std::string FSLetter;    // "F", "S" or empty
    double GreenDotRaw = 0;  // green-dot speed before it is rounded
    double TargetValue = 0;
    double TargetOffset = 0;  // tape units, within -120..120
    bool InFlightSpeeds = false;
    bool LowBandsShown = false;  // the in-flight low-speed bands are drawn this frame
    double SpeedFrameFactor = 0;

    // Kept by the speed part.
    int32_t FlapLockLatch = 0;       // flap position at the flap failure + 100000; 0 none
    int16_t LastValidFlapIndex = 0;  // external flap index of the last frame that fit the tables
    bool FlapIndexBad = false;       // the external index does not fit (logged once)
    bool JustAirborne = false;       // within 5 s of lift-off
    double AirborneSince = 0;
    double LowFlapAlertTime = 0;
    double SpeedFrameTick = 0;  // milliseconds; 0 before the first frame
    int16_t LastAlphaProtWritten = 0;
    int16_t LastAlphaMaxWritten = 0;
    double StallAlertTime = 0;
    int32_t LastAlphaProtShownWritten = 0;
    int32_t LastVlsWritten = 0;
    int32_t LastVmaxWritten = 0;
    int32_t LastGreenDotWritten = 0;
    double GreenDotPos = 0;  // tape position of the green dot
    double BussOffset = 0;   // offset of the SLOW/FAST zones
    double PrevIASSample = 0;
    double PrevTrendTick = 0;  // milliseconds
    double SpeedTrendRaw = 0;  // kt/s
    double SpeedTrend = 0;     // kt/s, smoothed
    double TrendArrow = 0;     // arrow length, units

    // Kept by the altitude tape.
    double SelectedAltitude = 0;
    int32_t TransitionAltitude = 0;  // ft; 18000 when none is known
    int16_t NonPrecision = 0;        // the companion's approach is VOR, NDB or RNAV
    double SelAltSeen = 0;
    double SelAltChangeTime = 0;
    int16_t BaroStdSeen = 0;
    double BaroChangeTime = 0;
    int16_t BaroRef = 0;  // 1 STD, 0 QNH
    int16_t BaroRefSeen = 0;
    double BaroRefChangeTime = 0;
    double VDevShown = 0;  // ft
    double VDevPos = 0;    // units

    // Kept by the vertical speed indicator.
    float RaFilteredVs = 0;  // advisory target eased toward TcasRaVs
    int32_t RaCode = 0;      // code last sent to 0x540A
};

extern PfdTapeState PfdTapes;

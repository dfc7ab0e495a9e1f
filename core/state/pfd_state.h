#pragma once
// What the PFD attitude display keeps between frames, and the ILS flags it works out each
// frame for the annunciator, the panel status word and the altitude tape. Written only by the
// attitude display and its parts (pfd/attitude*.cpp, ils_indications.cpp, fd_symbols.cpp).
// Times are monotonic seconds, 0 = none.
#include <cstdint>

struct PfdState {
    double RaGroundLag = 0;             // radio altitude lagged 1/10 per frame; raises the ground
    double SlipIndexLag = 0;            // sideslip index position, lagged 1/20 per frame
    double SlipDisconnectTime = 0;      // when the autopilot was first seen engaged
    bool SlipDisconnectLogged = false;  // the slip disconnect is logged once per occurrence
    int16_t SidestickShown = 0;         // the sidestick indicator was drawn in the last frame
    double SidestickX = 0;              // smoothed position of the sidestick cross
    double SidestickY = 0;
    int16_t FdLastTrkFpa = 0;      // track/FPA mode of the previous frame
    int16_t FdLastShown = 0;       // flight director shown in the previous frame
    double FdChangeFlashTime = 0;  // last flight-director change; starts 10 s of flashing
    double FdLastFrameTime = 0;    // previous frame, milliseconds
    double FpaSmooth = 0;          // flight path angle lagged 1/10 per frame

    // ILS indications.
    int16_t GsInhibited = 0;  // glide slope inhibited below 5000 ft
    bool GsReceived = false;  // glide slope counted as received in this frame
    double GsDiamondPos = 0;  // diamond positions lagged 1/10 per frame
    double LocDiamondPos = 0;
    double RaFailFlashTime = 0;  // when a radio-altitude failure first appeared
};

extern PfdState Pfd;

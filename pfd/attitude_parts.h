#pragma once
// The parts of the PFD attitude display, each in its own file, called in the display's
// order by crtPFDAtt (pfd/attitude.cpp). x is the centre of the attitude sphere; every
// caller passes y = 0. Times are monotonic seconds.
#include <GL/gl.h>

#include <string>

#include "pfd/tape_helpers.h"  // FlashPhaseOn

// The attitude display: sphere, bank scale, flight director, ILS, messages and flags.
void crtPFDAtt(double x, double y);

// Vertical shift of the sphere for a pitch in degrees: 4.8 units a degree from -10 to
// +30 degrees, 70 % of that beyond.
double PitchOffset(double pitch);

// A pushed model-view matrix, popped on every path out of the scope.
class ScopedMatrix {
  public:
    ScopedMatrix() { glPushMatrix(); }
    ~ScopedMatrix() { glPopMatrix(); }
    ScopedMatrix(const ScopedMatrix&) = delete;
    ScopedMatrix& operator=(const ScopedMatrix&) = delete;
};

// Sideslip index (or beta target) in the bank frame.
void DrawSideslipIndex();
// Sidestick position indicator, its black square and the take-off localizer symbol, when
// the aircraft is on or just above the runway; sets Pfd.SidestickShown.
void DrawSidestickIndicator(double x);
// Pitch and bank limit marks: amber with a degraded law or lost protections, else green.
void DrawProtectionMarks(double x, double y, bool lawDegraded);

// Flight-director symbols in the fixed frame (bars, or flight path vector and director).
void DrawFlightDirector();

// ILS indications, by their steps in the attitude display.
void UpdateIlsNeedles();              // glide-slope inhibition and reception
void DrawGlideSlopeScale(double x);   // dots, diamond and centre line
void DrawLocalizerScale(double x);    // dots and centre line
void DrawLocalizerDiamond(double x);  // diamond and centre line again
void DrawTakeoffLocalizer(double x);  // bar above the runway centre line
void DrawRadioAltitude();             // readout or "RA" flag, bank frame
void DrawMarkerBeacon(double x, double y);
void DrawIlsTexts(double x);  // ident, frequency and DME distance

// The radio-altitude readout for a radio altitude: its text and left edge.
struct RadioAltitudeText {
    std::string text;
    float left;
};
RadioAltitudeText RadioAltitudeReadoutFor(double radioAlt);

// Glide-slope and localizer values of the NAV1 needle word: the high byte (128 and up
// counted minus 255) and the low byte (129 and up counted minus 255).
int GlideSlopeNeedle(double needleWord);
int LocalizerNeedle(double needleWord);
// "110.90" for the BCD frequency 0x1090.
std::string IlsFrequencyText(double bcd);
// "12.5 NM" for a DME distance packed as four characters; empty when none is shown.
std::string DmeText(double packed);

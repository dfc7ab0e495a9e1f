#pragma once
// The three clock panels of the upper ECAM: chronometer, UTC with seconds, and elapsed time.

#include <string>

void DrawClockPanels();
// The chronometer text: "MM:SS" below an hour, "HH:MM" from an hour on.
std::string EcamChronometerText(double start, double now);

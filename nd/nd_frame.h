#pragma once
// The navigation display's draw entry, registered for its slot of the frame.
#include <string>

// One ND frame at the origin (x, y), display units.
void crtND(double x, double y);
// The chronometer text for a start value (time of day started, or minus the elapsed
// seconds when stopped) at the time of day now: "mm:ss" below an hour, else "hh:mm".
std::string ChronometerText(double start, double now);

#pragma once
// The standby instruments of page 10: the classic set (attitude ball, altimeter, airspeed
// indicator) or the integrated standby instrument, and the RMI with its DME windows.
// Each draws in the standby page's display units, y up.
#include <string>

// The standby page at (x, y); z is ignored. After the instruments the translation to the
// group origin (Layout.StbyX(0), StbyY(0)) stays in place; the matrix stack is as found.
void crtStandby(double x, double y, double z);

// The classic attitude ball centred on the current origin (clip set by the caller).
void CoolHorizon();
// The altimeter, the airspeed indicator and the RMI with the DME windows, each placed from
// the group origin (the current origin) by its layout offset; x is the caller's x.
void DrawStandbyAltimeter(double x);
void DrawStandbyAirspeed(double x);
void DrawStandbyRmi(double x);
// The integrated standby instrument at (x, y) from the group origin of the layout.
void crtISIS(double x, double y);

// Altitude the standby altimeters show, ft: the GPS altitude corrected by the standby
// setting, or the captain's altitude when the standby uses the captain's setting or has none.
double StandbyAltitude();
// Setting the standby altimeters show, inHg, rounded to hundredths.
double StandbySetting();

// The four characters packed lowest byte first into a DME distance word, as the link
// publishes them; a missing leading character is a NUL.
std::string UnpackDmeText(double packed);
// The texts of the two DME windows ("----" without a distance).
std::string Dme1Text();
std::string Dme2Text();
// Angle of the standby airspeed pointer for a speed, degrees clockwise from the top.
double StandbySpeedPointerAngle(double V);

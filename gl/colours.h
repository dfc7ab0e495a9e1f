#pragma once
// The cockpit colour set. Each setter only changes the OpenGL current colour.
#include <cstdint>

void glGreen();
void glDDGreen();
void glBlue();  // the cyan the displays use as their blue
void glamber();
void glYellow();
void glRed();
void glRealMagenta();
void glMagenta();
void glNavMagenta();
void glBlack();
void glWhite();
void glDWhite();
void glGrey();
void glLightGrey();
void glDarkGrey();
void myglColor5f(float a, float b, float c);
// Colour of an ECAM valve or box by its state code: 0 white, 2 green, any other amber.
void glStateColour(int16_t col);
// The colour these setters set last, as red, green, blue and alpha. While a list is compiled
// the current colour does not follow the colours compiled into it; this does.
void LastKitColour(float rgba[4]);

// Sky and ground of the attitude displays, from SkyRGB/Sky and HorRGB/Horizon.
void glSkyColor();
void glGroundColor();

// Dims display n (1 PFD, 2 ND, 3 E/WD, 4 SD) by its dimmer channel with a translucent
// black overlay in the display's local coordinates. Call after the display's drawing.
void DoDimmer(int16_t n);

#pragma once
// The round N1-type and EGT dials of the engine display, each drawn about (x, y) in a
// saved transform. Engine 5 is the APU (speed and EGT with the APU's invalid-data rules).
// Only the APU form is drawn here; the engines' limit colours and marks come with the
// engine display.
#include <cstdint>

void crtN1Dial(int16_t eng, double x, double y, int16_t flag);
void crtEGTDial(int16_t eng, double x, double y);

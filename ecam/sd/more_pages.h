#pragma once
// The entries of the second and third sets of system pages: EL/DC, BLEED and WHEEL, then
// COND, DOOR and F/CTL. Each draws the one page it recognises by its exact name, in the
// common page frame at the display origin (x, y), and returns at once for any other name.
#include <string>

void EngineSystemMore(std::string& esystem, double x, double y);
void EngineSystemExtra(std::string& esystem, double x, double y);

// The pages, each drawn in the common page frame.
void DrawElDcPage();
void DrawBleedPage();
void DrawWheelPage();
void DrawCondPage();

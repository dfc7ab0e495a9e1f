#pragma once
// The system-page dispatcher of the lower ECAM.
#include <string>

// Draws the system page named esystem (the name may be rewritten in place) at the display
// origin (x, y), or the STATUS page when one is requested, with the permanent data strip.
void EngineSystem(std::string& esystem, double x, double y);

#pragma once
// The system display's entry: draws the page named esystem (or STATUS when it is asked
// for) at the display origin (x, y), closed by the data strip and the dimming. On a
// wide-body "HYD" and "FUEL" are rewritten in the caller's variable to "HYD340" and
// "FUEL340". The caller's transform is the same on return, also when a page throws.
#include <string>

void EngineSystem(std::string& esystem, double x, double y);

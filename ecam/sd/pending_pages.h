#pragma once
// Stand-ins for the system display procedures that later work brings: the second and third
// sets of system pages. Each draws nothing.
#include <string>

// Stand-ins: recognise no page name, so they draw nothing and leave SdPageDrawn alone.
void EngineSystemMore(std::string& esystem, double x, double y);
void EngineSystemExtra(std::string& esystem, double x, double y);

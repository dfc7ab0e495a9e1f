#pragma once
// Stand-ins for the system display procedures that later work brings: the STATUS list
// builder and page, and the second and third sets of system pages. Each draws nothing.
#include <string>

void StatusPrep();  // stand-in: builds no list
void statusDisp();  // stand-in: draws no STATUS page
// Stand-ins: recognise no page name, so they draw nothing and leave SdPageDrawn alone.
void EngineSystemMore(std::string& esystem, double x, double y);
void EngineSystemExtra(std::string& esystem, double x, double y);

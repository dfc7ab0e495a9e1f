#pragma once
// Stand-ins for the system display procedures that later work brings: the STATUS list
// builder and page, the door and flight-control pages. Each draws nothing.
#include <string>

void StatusPrep();  // stand-in: builds no list
void statusDisp();  // stand-in: draws no STATUS page
// Stand-in for the DOOR and F/CTL pages: recognises both names and draws nothing.
void DoorAndFctlPagesStandIn(const std::string& esystem, double x, double y);

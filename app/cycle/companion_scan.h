#pragma once
// The companion-data scan at the end of each data cycle: the flight-management, autopilot-
// panel and autopilot words turned into the autopilot targets and annunciator numbers the
// PFD draws, the display power-up sequence, the simulated electrical, air-data and flight-
// control-law failures, and the reloads of navaids, flight plan and weather image that a
// companion asks for. It traps no errors: an error ends the scan for that cycle.
#include <cstdint>

// One scan (the handler of the never-enabled timer "Scan500", called by the data cycle).
void Scan500_Timer();

// Folds the selected vertical-speed word of the autopilot panel into -9900 to 9900 (a
// 16-bit word read unsigned is made signed).
double FoldVerticalSpeedWord(double v);

// Clears the scan's own change-detection state.
void ResetCompanionScan();

#pragma once
// The system display's fixed symbols: page captions and frames and the cabin outlines.
// Each builder draws the contents of its numbered list (gl/list_numbers.h) and is
// registered from its own file; the rebuild (gl/relist.h) opens and closes the list.

void BuildCruiseCaptions();      // 2009
void BuildFlightControlFrame();  // 2101
void BuildCondCaptions();        // 2019
void BuildCabinThreeZones();     // 2200
void BuildCabinShort();          // 2202
void BuildCabinLong();           // 2203

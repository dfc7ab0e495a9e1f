#pragma once
// The E/WD upper area: engine dials, thrust-limit mode and value, bleed memo, IDLE, fuel on
// board, N2 and fuel flow, drawn at the current origin.
#include <string>

#include "core/state/engine_data.h"

// The engine values the engine sections draw from this frame: a copy of the shared record
// with every EGT multiplied by the type's factor.
EngineData EngineDrawingValues();

// Moves the origin to the engine sections' centre: 120 units right in the wide layouts.
// Also turns an engine count of 3 into 4, as the four-engine pictures expect.
void EngineSectionOrigin();

struct ThrustModeText {
    std::string text;
    int underline = 0;
};
// The thrust-limit mode text and the length of its underline.
ThrustModeText ThrustLimitMode(double n1Eng1, double n1Eng2);

// "PACKS", "NAI", "WAI" joined by "/", or empty when the memo is not due.
std::string BleedDemandMemo(double n1Eng1, double n2Eng1);

// Draws the E/WD engine area from the working copy e; false when only "INVALID DATA" was
// drawn and the rest of the ECAM frame is left out.
bool DrawEwdEngineDisplay(EngineData& e);

#pragma once
// The SD engine pages: ENGINE for two or four engines, or CRUISE, drawn at the engine
// sections' origin from the frame's working copy of the engine values.
#include "core/state/engine_data.h"

void DrawSdEnginePage(const EngineData& e);

// The two-engine ENGINE page is due (it alone shows "INVALID DATA" for bad data).
bool TwoEngineEnginePageDue();

// Fuel used as the pages show it: whole tens of pounds, or of kilograms with `Kgs`.
double FuelUsedTens(double pounds);

// The vibration figure of an engine (1 to 4): engines 3 and 4 from their link words, scaled as
// those of engines 1 and 2 are.
double EngineVibration(int eng);

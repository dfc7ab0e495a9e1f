#pragma once
// The engine oil values and the cabin zone temperatures the ECAM pages show. Both are lag
// filters: the displays ask for them every frame, and they advance once per cycle however
// many ECAM displays the page holds.

// Converts the raw oil words (fetched here) into temperature, pressure and quantity, with
// the failure, fire and scatter overrides, and eases the shown values towards them.
void EngineOilValues();
void EngineOilValuesOncePerCycle();
// Moves the six cabin zone temperatures towards their selector targets.
void CabinZoneTemperatures();
void CabinZoneTemperaturesOncePerCycle();

#pragma once
// Data-cycle steps of the engines: raw readings adjusted for anti-ice, windmilling, start
// acceleration and the active simulated failure, eased into the displayed values; fuel used
// per engine and the thrust limit.

// Reads the raw engine values and the total air temperature (fsEngines, fsEngines34).
void ReadEngines();
// Engine values and failure simulation, fuel tanks and weight, fuel used per engine.
void ShowDataEngineFuel();
// Thrust-limit figure from the thrust words (fsThrust).
void ShowDataThrust();

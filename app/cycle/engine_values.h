#pragma once
// Data-cycle steps of the engines: raw readings adjusted for anti-ice, windmilling, start
// acceleration and the active simulated failure, eased into the displayed values; fuel used
// per engine and the thrust limit.

// Reads the raw engine values and the total air temperature (fsEngines, fsEngines34).
void ReadEngines();
// Reads the lever words the engine dials and the ENGINE page draw from: the levers in their
// reverse range (fsEnginesFlags), the engines whose starter word is 1 (fsStarterFlags) and
// the thrust-lever axis, from the simulator's axis word or the companion's word at 0x5902.
void ReadEngineLeverWords();
// Engine values and failure simulation, fuel tanks and weight, fuel used per engine.
void ShowDataEngineFuel();
// Thrust-limit figure from the thrust words (fsThrust).
void ShowDataThrust();
// A thrust limit the thrust word never gave is stored as the dials' default, before the
// frame, so the figure, FLEX, the pointers and the detent marks all draw from the same value.
void DefaultThrustLimit();

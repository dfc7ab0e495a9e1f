#pragma once
// What the two fuel pages share: the link's tank reader, the unit factor, and the bound of
// the per-engine fuel-used loop.
#include <string>

// Fills FuelTank1 to FuelTank6 from the link's fuel reader and keeps its result.
void ReadFuelExport();
// 0.4536 with weights in kilograms, else 1.
double FuelUnitFactor();
// The engines whose fuel used is kept: EngineCount, within the fuel-used array.
int FuelEngineCount();
// A whole number as text, without blanks ("1230", "-10").
std::string WholeText(double v);

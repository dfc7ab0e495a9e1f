#pragma once
// What the two fuel pages share: the link's tank reader, the unit factor, and the bound of
// the per-engine fuel-used loop.
#include <string>

#include "core/fuel_tanks.h"
// 0.4536 with weights in kilograms, else 1.
double FuelUnitFactor();
// The engines whose fuel used is kept: EngineCount, within the fuel-used array.
int FuelEngineCount();
// A whole number as text, without blanks ("1230", "-10").
std::string WholeText(double v);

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
// Five digits with leading zeros, a minus sign in front of a negative value ("-00025").
std::string FiveDigits(double v);
// A tank quantity centred at (x, y), or an amber "XX" while there are no simulator data:
// the link's fuel reader answers 0 even with the link closed.
void QuantityText(const std::string& text, float x, float y, double size);

#pragma once
// Number to text in the forms that the settings writer uses.
#include <cstdint>
#include <string>

// Decimal form of a 64-bit float: a blank before a value that is not negative, "-" before a
// negative one, no zero before the point (" .5"), at most 15 significant digits, exponent
// form (" 1E+15", "-2.5E-07") for very large and very small values.
std::string NumberText(double v);
// The same for a value computed in 32-bit floating point: at most 7 significant digits.
std::string NumberTextSingle(float v);
// The picture "0", "00", "000" ...: the value rounded to a whole number (halves to even),
// zero-padded to digits places ("07" for 7 with two places, "360" for 359.6 with three).
std::string FormatDigits(double v, int digits);
// Colour form: empty for 0, else upper-case hexadecimal padded to six digits, of which only
// the last six are kept ("0000FF" for 255).
std::string ColourText(int32_t v);

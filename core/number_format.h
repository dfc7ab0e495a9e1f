#pragma once
// Number to text: the forms that the settings writer uses, and numbers in the fixed-width
// fields and patterns of the displays.
#include <cstdint>
#include <string>
#include <string_view>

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

// valx as text exactly as wide as strx, right-aligned, with "." as the decimal sign.
// A pattern holding "." or "," formats by its digit places ("0" always a digit, "#" a
// digit or nothing, other characters copied); otherwise valx is a whole number. Halves
// round away from zero; a negative value keeps its "-" even when it rounds to zero; a
// result wider than the field loses its leftmost characters.
std::string myFormat(double valx, std::string_view strx);
// The same number text without the field: as wide as its digits need ("29" for 28.5 with
// "0"); empty for a value that is not finite.
std::string FormatNumber(double valx, std::string_view pattern);
// valx by a digit pattern of the usual kind, with or without a decimal point: "0" always
// shows a digit, "#" only a significant one ("" for 0 with "######", "05" for 5 with "00"),
// halves round away from zero; as wide as the digits need, "." as the decimal sign; empty
// for a value that is not finite.
std::string FormatPattern(double valx, std::string_view pattern);

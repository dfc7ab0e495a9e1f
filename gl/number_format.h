#pragma once
// Numbers in fixed-width fields.
#include <string>
#include <string_view>

// valx as text exactly as wide as strx, right-aligned, with "." as the decimal sign.
// A pattern holding "." or "," formats by its digit places ("0" always a digit, "#" a
// digit or nothing, other characters copied); otherwise valx is a whole number. Halves
// round away from zero; a negative value keeps its "-" even when it rounds to zero; a
// result wider than the field loses its leftmost characters.
std::string myFormat(double valx, std::string_view strx);
// The same number text without the field: as wide as its digits need ("29" for 28.5 with
// "0"); empty for a value that is not finite.
std::string FormatNumber(double valx, std::string_view pattern);

#pragma once
// Text to number, as the settings and type files read their values.
#include <string_view>

// The longest leading part of the text that forms a decimal number (optional sign, digits,
// optional point and fraction, optional exponent), after leading blanks and tabs. A text
// that begins with "&h" (any case) is read as a non-negative hexadecimal number. A text that
// does not begin with a number gives 0. A number too large for a double gives +-infinity.
double Val(std::string_view text);
// True when Val finds a number at the start of the text: decimal digits, or "&h" and a
// hexadecimal digit. "", "abc", "nan" and "inf" hold none (Val reads them as 0).
bool StartsWithNumber(std::string_view text);

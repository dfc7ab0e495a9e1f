/*
 * Reads a number from the start of a text, in the forms the settings and type files use. Val skips
 * leading blanks and tabs. After "&h" it reads hexadecimal digits through HexVal. Otherwise
 * NumberLength measures the leading decimal number, and only that span, without its sign, goes to
 * std::from_chars. A result outside the double range becomes infinity or 0, as DecimalExponent
 * decides. StartsWithNumber does the same skip and measure, only to say whether a number is there
 * at all.
 */
#include "core/number_parse.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Adds up hexadecimal digits in a double and stops at the first character that is not one, so
// "1Fz" gives 1*16+15 = 31. No sign is read, so the result is never negative. A long run of digits
// grows past what a double holds exactly instead of wrapping around.
double HexVal(std::string_view digits) {
    double v = 0;
    for (char c : digits) {
        int d;
        if (IsDigit(c))
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        v = v * 16 + d;
    }
    return v;
}

// Length of the leading decimal number of text, 0 when there is none.
size_t NumberLength(std::string_view t) {
    // At least one digit must appear before or after the point, so ".", "-" and "+." measure 0.
    // For example "-2.5E-07x" measures 8.
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t digits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
    }
    // Returning before the exponent test means "e5" is no number at all.
    if (digits == 0) return 0;
    // An exponent counts only when it has digits: "1e" and "1e+" measure 1 and are read as the
    // number 1.
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        size_t expStart = j;
        while (j < t.size() && IsDigit(t[j])) ++j;
        if (j > expStart) i = j;
    }
    return i;
}

// Rough power of ten of a decimal number text, enough to tell overflow from underflow.
long DecimalExponent(std::string_view n) {
    // The text comes without its sign, because Val removes it first.
    size_t point = n.find('.');
    size_t mantissaEnd = n.find_first_of("eE");
    std::string_view mantissa = n.substr(0, mantissaEnd);
    long exponent = 0;
    if (mantissaEnd != std::string_view::npos) {
        std::string_view e = n.substr(mantissaEnd + 1);
        bool neg = !e.empty() && e[0] == '-';
        if (!e.empty() && (e[0] == '-' || e[0] == '+')) e.remove_prefix(1);
        // Exponent digits are capped at 100000 so that a very long exponent cannot overflow the
        // long.
        for (char c : e) exponent = std::min(exponent * 10 + (c - '0'), 100000L);
        if (neg) exponent = -exponent;
    }
    // lead is the place of the first non-zero digit relative to the point. "123.4" gives 3 and
    // "0.004" gives -2. So "1e400" gives 401, which means overflow, and "1e-400" gives -399, which
    // means underflow.
    size_t intDigits = point == std::string_view::npos ? mantissa.size() : point;
    size_t first = mantissa.find_first_of("123456789");
    // A mantissa of zeros only is taken as underflow.
    if (first == std::string_view::npos) return -1;
    long lead = first < intDigits ? static_cast<long>(intDigits - first)
                                  : -static_cast<long>(first - intDigits - 1);
    return exponent + lead;
}

// The text from its first character that is neither blank nor tab.
std::string_view SkipBlanks(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
    return text.substr(start);
}

bool IsHexPrefix(std::string_view t) {
    return t.size() >= 2 && t[0] == '&' && (t[1] == 'h' || t[1] == 'H');
}

}  // namespace

bool StartsWithNumber(std::string_view text) {
    const std::string_view t = SkipBlanks(text);
    // "&h" alone is no number; a hexadecimal digit must follow it. Val returns 0 in either case.
    if (IsHexPrefix(t)) return t.size() > 2 && std::isxdigit(static_cast<unsigned char>(t[2]));
    return NumberLength(t) != 0;
}

double Val(std::string_view text) {
    std::string_view t = SkipBlanks(text);
    if (IsHexPrefix(t)) return HexVal(t.substr(2));
    size_t len = NumberLength(t);
    if (len == 0) return 0;
    std::string_view number = t.substr(0, len);
    bool negative = number[0] == '-';
    // The sign is taken off before std::from_chars, which does not accept a leading "+". It is put
    // back on the result.
    if (number[0] == '+' || number[0] == '-') number.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    // On result_out_of_range, std::from_chars leaves v untouched. The rough power of ten then
    // decides between infinity and 0.
    if (ec == std::errc::result_out_of_range)
        v = DecimalExponent(number) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -v : v;
}

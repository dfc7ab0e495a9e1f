/*
 * Turns doubles into text. DecimalForm gives significant-digit text with a leading space or minus.
 * FormatDigits zero-pads a rounded integer. FormatPattern fills a pattern of 0 and # places from
 * digits rounded by roundedDigits, then turns each comma into a point. myFormat right-aligns that
 * text in a field as wide as the pattern.
 */
#include "core/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/convert.h"

namespace {

// Formats with the given number of significant digits, fixed for exponents -4 <= e < digits.
std::string DecimalForm(double v, int digits) {
    if (std::isnan(v)) return " NaN";
    if (std::isinf(v)) return v < 0 ? "-Inf" : " Inf";
    std::string sign = v < 0 ? "-" : " ";
    double a = std::fabs(v);
    if (a == 0) return " 0";
    char buf[64];
    // %e with digits - 1 decimals rounds to the wanted significant digits and yields the exponent.
    // Trailing zeros are then dropped, so 1500 at 15 digits becomes digits "15" with exponent 3
    // and prints " 1500".
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, a);
    std::string s = buf;
    size_t ePos = s.find('e');
    int exponent = std::atoi(s.c_str() + ePos + 1);
    std::string mantissa = s.substr(0, ePos);
    std::string digitsOnly;
    for (char c : mantissa)
        if (c != '.') digitsOnly += c;
    while (digitsOnly.size() > 1 && digitsOnly.back() == '0') digitsOnly.pop_back();

    if (exponent >= digits || exponent < -4) {
        std::string m = digitsOnly.substr(0, 1);
        if (digitsOnly.size() > 1) m.append(".").append(digitsOnly, 1);
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return sign + m + e;
    }
    std::string out;
    if (exponent >= 0) {
        if (static_cast<int>(digitsOnly.size()) <= exponent + 1) {
            out = digitsOnly + std::string(exponent + 1 - digitsOnly.size(), '0');
        } else {
            out = digitsOnly.substr(0, exponent + 1) + "." + digitsOnly.substr(exponent + 1);
        }
    } else {
        out.assign(".").append(-exponent - 1, '0').append(digitsOnly);
    }
    return sign + out;
}

}  // namespace

std::string NumberText(double v) {
    return DecimalForm(v, 15);
}

std::string NumberTextSingle(float v) {
    return DecimalForm(static_cast<double>(v), 7);
}

std::string ColourText(int32_t v) {
    if (v == 0) return "";
    char buf[16];
    // Reads the value as unsigned and keeps the last six hex digits: 0x12345678 gives "345678".
    std::snprintf(buf, sizeof buf, "%06X", static_cast<uint32_t>(v));
    std::string s = buf;
    return s.substr(s.size() - 6);
}

std::string FormatDigits(double v, int digits) {
    // The minus goes before the padding: -7 with 3 digits gives "-007".
    const double r = RoundHalfEven(v);
    std::string text = std::to_string(static_cast<long long>(std::fabs(r)));
    if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
    return r < 0 ? "-" + text : text;
}

// Numbers in fixed-width fields and patterns.

namespace {

// The decimal digits of |v| rounded half away from zero to `decimals` places, taken from
// its 15-significant-digit decimal form so that 2.675 counts as written.
struct Digits {
    std::string whole;     // no leading zeros; empty for 0
    std::string fraction;  // exactly `decimals` digits
};

Digits roundedDigits(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    // buf: d.dddddddddddddde[+-]xx
    std::string mantissa;
    mantissa.push_back(buf[0]);
    mantissa.append(buf + 2, 14);
    const int exponent = std::atoi(buf + 17);
    // Digit string with the decimal point after position `point`.
    std::string digits = mantissa;
    int point = exponent + 1;
    if (point < 0) {
        digits.insert(0, static_cast<size_t>(-point), '0');
        point = 0;
    }
    if (static_cast<int>(digits.size()) < point + decimals + 1)
        digits.append(static_cast<size_t>(point + decimals + 1 - static_cast<int>(digits.size())),
                      '0');
    // The first digit past the kept places decides the rounding: 2.675 with 2 decimals keeps
    // "267", and the next digit 5 makes it "268".
    const bool up = digits[static_cast<size_t>(point + decimals)] >= '5';
    digits.resize(static_cast<size_t>(point + decimals));
    if (up) {
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0 && digits[static_cast<size_t>(i)] == '9'; --i)
            digits[static_cast<size_t>(i)] = '0';
        if (i >= 0)
            ++digits[static_cast<size_t>(i)];
        else {
            // A carry out of the first digit adds a leading 1 and moves the point: 9.96 with 1
            // decimal becomes "100" with point 2, so whole "10" and fraction "0".
            digits.insert(0, "1");
            ++point;
        }
    }
    Digits d;
    d.whole = digits.substr(0, static_cast<size_t>(point));
    d.fraction = digits.substr(static_cast<size_t>(point));
    const size_t first = d.whole.find_first_not_of('0');
    d.whole = first == std::string::npos ? "" : d.whole.substr(first);
    return d;
}

bool isDigitPlace(char c) {
    return c == '0' || c == '#';
}

std::string byPattern(double v, std::string_view pattern) {
    const size_t dot = pattern.find('.');
    const std::string_view intPart = pattern.substr(0, dot);
    const std::string_view fracPart =
        dot == std::string_view::npos ? std::string_view{} : pattern.substr(dot + 1);
    int decimals = 0;
    for (char c : fracPart)
        if (isDigitPlace(c)) ++decimals;
    const Digits d = roundedDigits(v, decimals);

    const std::string& whole = d.whole;
    // Integer places from the right; surplus digits go where the leftmost place stands.
    size_t leftmost = intPart.size();
    for (size_t i = 0; i < intPart.size(); ++i)
        if (isDigitPlace(intPart[i])) {
            leftmost = i;
            break;
        }
    std::string out;
    size_t taken = 0;
    // Walks the integer pattern from the right, taking one whole digit per place. A "0" place with
    // no digit left shows 0, a "#" place shows nothing, commas are skipped and other characters
    // copied. At the leftmost place the remaining digits and the minus go in front: 12345 with
    // "#,##0" gives "12345".
    for (size_t i = intPart.size(); i-- > 0;) {
        const char c = intPart[i];
        if (c == ',') continue;
        if (!isDigitPlace(c)) {
            out.insert(out.begin(), c);
            continue;
        }
        if (taken < whole.size()) {
            out.insert(out.begin(), whole[whole.size() - 1 - taken]);
            ++taken;
        } else if (c == '0') {
            out.insert(0, "0");
        }
        if (i == leftmost) {
            out.insert(0, whole.substr(0, whole.size() - taken));
            taken = whole.size();
            if (v < 0) out.insert(0, "-");
        }
    }
    // A pattern with no integer places puts all whole digits, and the minus, before the point.
    if (leftmost == intPart.size()) {
        out += whole;
        if (v < 0) out.insert(0, "-");
    }
    if (dot == std::string_view::npos) return out;
    // Fraction: "0" places always show, trailing "#" places only for nonzero digits.
    std::string fraction;
    size_t next = 0;
    for (char c : fracPart) {
        if (isDigitPlace(c))
            fraction.push_back(d.fraction[next++]);
        else
            fraction.push_back(c);
    }
    // lastRequired marks the last "0" or literal of the fraction pattern, and zeros after it are
    // trimmed: 1.5 with "0.0#" gives "1.5", while 1.25 gives "1.25".
    size_t lastRequired = 0;
    for (size_t i = 0; i < fracPart.size(); ++i)
        if (fracPart[i] == '0' || !isDigitPlace(fracPart[i])) lastRequired = i + 1;
    while (fraction.size() > lastRequired && fraction.back() == '0') fraction.pop_back();
    return out + "." + fraction;
}

std::string wholeNumber(double v) {
    const Digits d = roundedDigits(v, 0);
    return (v < 0 ? "-" : "") + (d.whole.empty() ? "0" : d.whole);
}

}  // namespace

std::string FormatPattern(double valx, std::string_view pattern) {
    if (!std::isfinite(valx)) return {};
    std::string text = byPattern(valx, pattern);
    for (char& c : text)
        if (c == ',') c = '.';
    return text;
}

std::string FormatNumber(double valx, std::string_view pattern) {
    // Any other pattern is ignored, and the value prints as a whole number rounded half away from
    // zero: 2.5 gives "3".
    if (pattern.find_first_of(".,") != std::string_view::npos) return FormatPattern(valx, pattern);
    if (!std::isfinite(valx)) return {};
    return wholeNumber(valx);
}

std::string myFormat(double valx, std::string_view strx) {
    const size_t n = strx.size();
    std::string text = FormatNumber(valx, strx);
    // Pads on the left to the pattern's length and keeps the last n characters, so a longer text
    // loses its leading digits: 12345 with "000" gives "345".
    if (text.size() < n) text.insert(0, n - text.size(), ' ');
    return text.substr(text.size() - n);
}

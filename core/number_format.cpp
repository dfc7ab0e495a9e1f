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
    std::snprintf(buf, sizeof buf, "%06X", static_cast<uint32_t>(v));
    std::string s = buf;
    return s.substr(s.size() - 6);
}

std::string FormatDigits(double v, int digits) {
    const double r = RoundHalfEven(v);
    std::string text = std::to_string(static_cast<long long>(std::fabs(r)));
    if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
    return r < 0 ? "-" + text : text;
}

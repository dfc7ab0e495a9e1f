#pragma once
// Texts of the rolling drums of the standby altimeters.
#include <cmath>
#include <cstdint>
#include <string>

#include "core/number_format.h"
#include "core/text_fields.h"
#include "pfd/tape_helpers.h"

// The last two characters of "0" and the trimmed text: 0 shows as "00", -20 as "20".
inline std::string DrumZeroLed(double v) {
    const std::string s = "0" + std::string(TrimBlanks(NumberText(v)));
    return s.substr(s.size() - 2);
}
// The last two characters of the untrimmed text: 0 shows as " 0".
inline std::string DrumUntrimmed(double v) {
    const std::string s = NumberText(v);
    return s.size() <= 2 ? s : s.substr(s.size() - 2);
}
// A value rounded half away from zero, with leading zeros to `width` digits ("01280").
inline std::string PaddedWhole(double v, size_t width) {
    return ZeroPadded(std::isfinite(v) ? std::llround(v) : 0, width);
}

/*
 * Rounds doubles half to even and narrows them, or 64-bit integers, into 16 and 32 bits in three
 * ways: checked (throwing std::overflow_error), a yes/no test, and saturating. The checked and
 * saturating templates both round through RoundHalfEven first, so all paths agree on which whole
 * number a value means.
 */
#include "core/convert.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

double RoundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    double lower = std::floor(v);
    double diff = v - lower;
    if (diff < 0.5) return lower;
    if (diff > 0.5) return lower + 1;
    // Reached only for exact halves: -2.5 has floor -3, fmod gives -1, so the result is -2.
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

namespace {

template <typename T>
T RoundInto(double v, const char* what) {
    double r = RoundHalfEven(v);
    // 32767.5 rounds to 32768 and throws for 16 bits, while 32766.5 rounds to 32766 and passes.
    if (!std::isfinite(r) || r < static_cast<double>(std::numeric_limits<T>::min()) ||
        r > static_cast<double>(std::numeric_limits<T>::max()))
        throw std::overflow_error(std::string("overflow converting to ") + what);
    return static_cast<T>(r);
}

template <typename T>
T NarrowInto(int64_t v, const char* what) {
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
        throw std::overflow_error(std::string("overflow converting to ") + what);
    return static_cast<T>(v);
}

}  // namespace

int16_t ToInt16(double v) {
    return RoundInto<int16_t>(v, "16-bit integer");
}

int32_t ToInt32(double v) {
    return RoundInto<int32_t>(v, "32-bit integer");
}

bool FitsInt32(double v) {
    const double r = RoundHalfEven(v);
    // This is the same test as RoundInto, so a true result means ToInt32 does not throw.
    return std::isfinite(r) && r >= std::numeric_limits<int32_t>::min() &&
           r <= std::numeric_limits<int32_t>::max();
}

int16_t NarrowToInt16(int64_t v) {
    return NarrowInto<int16_t>(v, "16-bit integer");
}

int32_t NarrowToInt32(int64_t v) {
    return NarrowInto<int32_t>(v, "32-bit integer");
}

namespace {

template <typename T>
T SaturateInto(double v) {
    // NaN is caught first because every comparison with it is false, and it would otherwise reach
    // the cast.
    if (std::isnan(v)) return 0;
    double r = RoundHalfEven(v);
    if (r <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (r >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(r);
}

}  // namespace

int16_t SaturateToInt16(double v) {
    return SaturateInto<int16_t>(v);
}

int32_t SaturateToInt32(double v) {
    return SaturateInto<int32_t>(v);
}

int32_t SignedWord16(int64_t word) {
    // A negative word works too: -1 keeps its low bits 0xFFFF and gives -1.
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(word) & 0xFFFFu));
}

int32_t NegateSaturated32(int32_t v) {
    return v == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -v;
}

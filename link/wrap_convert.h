#pragma once
// The number conversions of the link library: truncation toward zero with wrap-around into
// the target width, and little-endian access to cached bytes. Every conversion is defined
// for any double: NaN and infinities give 0, huge values wrap like their integer would.
#include <cmath>
#include <cstdint>
#include <cstring>

namespace lumvex {

// Truncates toward zero and reduces modulo 2^bits (bits <= 32), giving 0 .. 2^bits - 1.
inline uint32_t WrapTrunc(double v, int bits) {
    if (!std::isfinite(v)) return 0;
    const double m = std::ldexp(1.0, bits);
    double r = std::fmod(std::trunc(v), m);  // exact for doubles
    if (r < 0) r += m;
    return static_cast<uint32_t>(r);
}

inline uint8_t TruncU8(double v) {
    return static_cast<uint8_t>(WrapTrunc(v, 8));
}
inline uint16_t TruncU16(double v) {
    return static_cast<uint16_t>(WrapTrunc(v, 16));
}
inline int16_t TruncI16(double v) {
    return static_cast<int16_t>(TruncU16(v));
}
inline uint32_t TruncU32(double v) {
    return WrapTrunc(v, 32);
}
inline int32_t TruncI32(double v) {
    return static_cast<int32_t>(TruncU32(v));
}

// A double as a 32-bit float; values beyond the float range become infinities.
inline float ToFloat(double v) {
    if (std::isnan(v)) return std::nanf("");
    if (v > 3.4028234663852886e38) return HUGE_VALF;
    if (v < -3.4028234663852886e38) return -HUGE_VALF;
    return static_cast<float>(v);
}

// Truncates toward zero into a signed 64-bit number, wrapping modulo 2^64.
inline int64_t TruncI64(double v) {
    if (!std::isfinite(v)) return 0;
    const double t = std::trunc(v);
    const double half = std::ldexp(1.0, 63);
    if (t >= -half && t < half) return static_cast<int64_t>(t);
    // Beyond 2^63 doubles are multiples of 2^11, so the reduction below is exact.
    double r = std::fmod(t, 2 * half);
    if (r < 0) r += 2 * half;
    return static_cast<int64_t>(static_cast<uint64_t>(r));
}

// A 64-bit fixed-point value with 32 fraction bits, split as the offset space stores it.
struct FixedPoint {
    uint32_t fraction;
    int32_t whole;
};

inline FixedPoint EncodeFixed(double units) {
    const int64_t n = TruncI64(units * 4294967296.0);
    const uint64_t u = static_cast<uint64_t>(n);
    return {static_cast<uint32_t>(u), static_cast<int32_t>(static_cast<uint32_t>(u >> 32))};
}

// (whole * 2^32 + fraction) / 2^32 taken as one signed 64-bit number.
inline double DecodeFixed(int32_t whole, uint32_t fraction) {
    return static_cast<double>(whole) + static_cast<double>(fraction) / 4294967296.0;
}

template <typename T>
inline T Load(const uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
inline void Store(uint8_t* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

}  // namespace lumvex

#pragma once
// Declarative decoding of the cached readers: each output is a field of a group copy with a
// kind and a factor; a reader is its request flags, its open test, its result and its fields.
#include <initializer_list>

#include "link/link_state.h"

namespace lumvex {

enum class K : uint8_t {
    U8,
    U16,
    U32,
    S16,
    S32,
    F32,
    F64,
    Const,     // the factor itself
    Temp,      // word / 256, minus 256 above 128
    Signed16,  // word, minus 65536 above 32768
    Low16,     // low 16 bits of a dword
    Shr8,      // dword shifted right by 8
};

// No default constructor, so a reader's field list must match its outputs one for one.
struct Field {
    Field(Copy c, uint32_t o, K k, double f = 1.0) : copy(c), off(o), kind(k), factor(f) {}
    Copy copy;
    uint32_t off;
    K kind;
    double factor;
};

inline Field Zero() {
    return {Copy::Base, 0, K::Const, 0.0};
}
inline Field Num(double v) {
    return {Copy::Base, 0, K::Const, v};
}

inline double Value(const Field& f) {
    switch (f.kind) {
        case K::U8:
            return U8(f.copy, f.off) * f.factor;
        case K::U16:
            return U16(f.copy, f.off) * f.factor;
        case K::U32:
            return U32(f.copy, f.off) * f.factor;
        case K::S16:
            return S16(f.copy, f.off) * f.factor;
        case K::S32:
            return S32(f.copy, f.off) * f.factor;
        case K::F32:
            return F32(f.copy, f.off) * f.factor;
        case K::F64:
            return F64(f.copy, f.off) * f.factor;
        case K::Const:
            return f.factor;
        case K::Temp: {
            const double t = U16(f.copy, f.off) * 0.00390625;
            return t > 128 ? t - 256 : t;
        }
        case K::Signed16: {
            const int v = U16(f.copy, f.off);
            return v > 32768 ? v - 65536 : v;
        }
        case K::Low16:
            return (U32(f.copy, f.off) & 0xFFFF) * f.factor;
        case K::Shr8:
            return (U32(f.copy, f.off) >> 8) * f.factor;
    }
    return 0;
}

inline void Put(double* out, double v) {
    *out = v;
}
inline void Put(int32_t* out, double v) {
    *out = TruncI32(v);
}
inline void Put(int16_t* out, double v) {
    *out = TruncI16(v);
}

constexpr Flag kNone = Flag::Count;

struct Reader {
    std::initializer_list<Flag> flags;  // request flags the reader sets
    bool closedGives2 = false;          // returns 2 without effect while the link is closed
    int32_t result = 0;
};

// Sets the reader's flags and writes each output from its field, in order.
template <typename... Out>
int32_t Serve(const Reader& r, const Field (&fields)[sizeof...(Out)], Out*... outs) {
    if (r.closedGives2 && fsConnected == 0) return 2;
    for (Flag f : r.flags) Ask(f);
    const Field* f = fields;
    (Put(outs, Value(*f++)), ...);
    return r.result;
}

// Indicated altitude as the poll computes it, with the given altimeter-setting word.
double IndicatedAltitude(uint16_t setting);

}  // namespace lumvex

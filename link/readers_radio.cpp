// Radio, navigation and autopilot readers: cached values of the last poll.
#include <cmath>
#include <cstring>

#include "link/decode.h"
#include "link/exports.h"

namespace lumvex {
namespace {

using C = Copy;
constexpr double kA = 0.005493298176225006;
constexpr double kInHg = 0.0625 * static_cast<double>(0.000986972008831799f) * 29.92;

// ADF frequency from three BCD digits at m and the digit after the point in the low byte of e.
double Adf(uint32_t m, uint32_t e) {
    const uint16_t ew = U16(C::Radios, e);
    const uint32_t f = (U16(C::Radios, m) * 16u + (ew & 0xFFu)) & 0xFFFFu;
    return (ew & 0x100) ? f + 65536.0 : f;
}

double Lat(uint32_t x) {
    return S32(C::Base3, x) * 0.5 * 1.7996850691729345e-05;
}
double Lon(uint32_t x) {
    const double v = U32(C::Base3, x) * 0.00390625 * 2.1457671599556263e-05;
    return v > 180 ? v - 360 : v;
}
double Course(uint32_t x) {
    return U16(C::Base3, x) * (1.0 / 65536) * 360 + 180;
}
double GlideAngle(uint32_t x) {
    return 360 - U16(C::Base3, x) * (1.0 / 65536) * 360;
}

double ReceiverFlags(int statusBit, int receivedBit) {
    const uint16_t w = U16(C::Radios, 0x3300);
    return ((w & statusBit) ? 128 : 0) + ((w & receivedBit) ? 1 : 0);
}

}  // namespace
}  // namespace lumvex

using namespace lumvex;

extern "C" {

LUMVEX_EXPORT int32_t fsComXpdr(double* com, double* xpdr) {
    return Serve({{Flag::Radios}}, {{C::Radios, 0x034E, K::U16}, {C::Radios, 0x0354, K::U16}}, com,
                 xpdr);
}

LUMVEX_EXPORT int32_t fsComXpdrEx(double* o1, double* o2, double* o3, double* o4) {
    Serve({{Flag::Radios, Flag::Standby}},
          {{C::Radios, 0x034E, K::U16}, {C::Radios, 0x0354, K::U16}, {C::Standby, 0x3118, K::U16}},
          o1, o2, o3);
    *o4 = Adf(0x02D4, 0x02D6);
    return 0;
}

LUMVEX_EXPORT int32_t fsAdf2(double* bearing, double* frequency) {
    Ask(Flag::Radios);
    *bearing = U16(C::Radios, 0x02D8) * kA;
    *frequency = Adf(0x02D4, 0x02D6);
    return 0;
}

LUMVEX_EXPORT int32_t fsNavs(double* o1, double* o2, int32_t* o3, int32_t* o4, double* o5,
                             double* o6, double* o7, double* o8, double* o9, double* o10,
                             int32_t* o11, int32_t* o12, double* o13, double* o14, double* o15,
                             double* o16, double* o17, double* o18) {
    if (fsConnected == 0) return 2;
    const C r = C::Radios;
    Serve({{Flag::Radios}},
          {{r, 0x0350, K::U16},
           {r, 0x0C4B, K::U8},
           {r, 0x0C4E, K::U16},
           {r, 0x0C29, K::U32},
           {r, 0x0C50, K::U16, kA},
           {r, 0x0C48, K::U16},
           {r, 0x0C4C, K::U8}},
          o2, o3, o4, o5, o6, o7, o8);
    Serve({},
          {{r, 0x0352, K::U16},
           {r, 0x0C5B, K::U8},
           {r, 0x0C5E, K::U16},
           {r, 0x0C33, K::U32},
           {r, 0x0C60, K::U16, kA},
           {r, 0x0C6A, K::U16, kA},
           {C::Base, 0x0330, K::U16, kInHg}},
          o10, o11, o12, o13, o14, o16, o18);
    *o1 = ReceiverFlags(2, 64);
    *o9 = ReceiverFlags(4, 4096);
    *o15 = Adf(0x034C, 0x0356);
    int marker = 0;
    if (U16(r, 0x0BAC) != 0) marker = 1;
    if (U16(r, 0x0BAE) != 0) marker = 2;
    if (U16(r, 0x0BB0) != 0) marker = 3;
    *o17 = marker;
    return 0;
}

LUMVEX_EXPORT int32_t fsLoc2(double* o1, double* o2, double* o3, double* o4) {
    if (fsConnected == 0) return 2;
    *o1 = U8(C::Radios, 0x0C6E) * 256 + U8(C::Radios, 0x0C59);
    *o2 = U8(C::Radios, 0x0C6F);
    *o3 = U16(C::Radios, 0x0C48);
    *o4 = U16(C::Radios, 0x3300);
    return 0;
}

// The identifiers are text: their first 8 bytes are copied as they are, never as numbers.
LUMVEX_EXPORT int32_t fsNavIDs(double* nav1, double* nav2, double* adf) {
    Ask(Flag::Radios);
    std::memcpy(nav1, At(C::Radios, 0x3000, 8), 8);
    std::memcpy(nav2, At(C::Radios, 0x301F, 8), 8);
    std::memcpy(adf, At(C::Radios, 0x303E, 8), 8);
    return 0;
}

LUMVEX_EXPORT int32_t fsILS(double* lat, double* lon, double* elev, double* course,
                            double* gsAngle) {
    if (fsConnected == 0) return 2;
    *lat = Lat(0x085C);
    *lon = Lon(0x0864);
    *elev = U32(C::Base3, 0x086C) * 3.281;
    *course = Course(0x0870);
    *gsAngle = GlideAngle(0x0872);
    return 0;
}

LUMVEX_EXPORT int32_t fsILSEx(double* o1, double* o2, double* o3, double* o4, double* o5,
                              double* o6, double* o7) {
    *o1 = Lat(0x085C);
    *o2 = Lon(0x0864);
    *o3 = U32(C::Base3, 0x086C) * 3.281;
    *o4 = Course(0x0870);
    *o5 = GlideAngle(0x0872);
    *o6 = Lat(0x0874);
    *o7 = Lon(0x0878);
    return 0;
}

LUMVEX_EXPORT int32_t fsILS2Ex(double* o1, double* o2, double* o3, double* o4, double* o5,
                               double* o6, double* o7) {
    *o1 = Lat(0x0858);
    *o2 = Lon(0x0860);
    *o3 = U32(C::Base3, 0x0854) * 3.281;
    *o4 = Course(0x0844);
    *o5 = GlideAngle(0x0846);
    *o6 = Lat(0x084C);
    *o7 = Lon(0x0850);
    return 0;
}

LUMVEX_EXPORT int32_t fsStandby(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4, int32_t* o5,
                                int32_t* o6, int32_t* o7, int32_t* o8) {
    const C s = C::Standby;
    return Serve({{Flag::Standby}, true},
                 {{s, 0x3118, K::U16},
                  {s, 0x311A, K::U16},
                  {s, 0x311C, K::U16},
                  {s, 0x311E, K::U16},
                  {s, 0x3120, K::U16},
                  {s, 0x311E, K::U16},
                  {s, 0x3122, K::U8},
                  Zero()},
                 o1, o2, o3, o4, o5, o6, o7, o8);
}

LUMVEX_EXPORT int32_t Vor0(double* o1, double* o2) {
    return Serve({{Flag::Vor0}, true, 55}, {{C::Vor0, 0x5494, K::U16}, {C::Vor0, 0x5496, K::U16}},
                 o1, o2);
}

LUMVEX_EXPORT int32_t Vor0Sim(double* o1, double* o2, double* o3, double* o4, double* o5,
                              double* o6) {
    const C v = C::Vor0;
    return Serve({{Flag::Vor0}, true},
                 {{v, 0x5494, K::U16},
                  {v, 0x5496, K::U16},
                  {v, 0x5498, K::U16},
                  {v, 0x549A, K::U16},
                  {v, 0x549C, K::U16},
                  {v, 0x549E, K::U16}},
                 o1, o2, o3, o4, o5, o6);
}

LUMVEX_EXPORT int32_t fsNavss(double* o1, double* o2, double* o3, double* o4, double* o5,
                              double* o6) {
    return Vor0Sim(o1, o2, o3, o4, o5, o6);
}

LUMVEX_EXPORT int32_t fsAutoPilotRead(double* o1, double* o2, double* o3, double* o4, double* o5,
                                      double* o6, double* o7, double* o8) {
    Ask(Flag::Autopilot);
    const C a = C::Autopilot;
    auto on = [&](uint32_t off) { return U32(a, off) != 0; };
    *o1 = S32(a, 0x07BC);
    *o2 = (on(0x07C8) ? 1 : 0) + (on(0x07D0) ? 2 : 0) + (on(0x07C4) ? 4 : 0) +
          (on(0x07FC) ? 8 : 0) + (on(0x0800) ? 16 : 0) + (on(0x0808) ? 32 : 0) +
          (U16(C::Base2, 0x0366) != 0 ? 64 : 0) + (U32(C::Base7, 0x2EE0) != 0 ? 128 : 0);
    *o3 = U32(a, 0x07CC) * (1.0 / 65536) * 360.088;
    *o4 = std::trunc(U32(a, 0x07D4) * (1.0 / 65536) * 3.2808339595794678);
    const int vs = U16(a, 0x07F2);
    *o5 = vs > 32000 ? vs - 65536 : vs;
    *o6 = (on(0x0810) ? 1 : 0) + (on(0x07DC) ? 2 : 0) + (on(0x07E4) ? 4 : 0) + (on(0x080C) ? 8 : 0);
    *o7 = U16(a, 0x07E2);
    *o8 = U32(a, 0x07E8);
    return 0;
}

}  // extern "C"

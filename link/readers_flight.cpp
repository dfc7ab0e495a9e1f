// Flight, environment and simulator readers: cached values of the last poll.
#include "link/decode.h"
#include "link/exports.h"

namespace lumvex {
namespace {

using C = Copy;
constexpr double kFt = 3.2809998989105225;
constexpr double kInHg = 0.0625 * static_cast<double>(0.000986972008831799f) * 29.92;

// The three cloud layers, numbered from the top: 1 at 0x0EE2, 2 at 0x0ED6, 3 at 0x0ECA.
uint32_t LayerBase(int layer) {
    return 0x0EEE - 12 * static_cast<uint32_t>(layer);
}

// The first layer, from the top, whose base word lies above the height figure; 0 when none.
int MatchingLayer() {
    for (int layer = 1; layer <= 3; ++layer) {
        if (U16(C::Weather, LayerBase(layer)) > heightFigure) return layer;
    }
    return 0;
}

}  // namespace
}  // namespace lumvex

using namespace lumvex;

extern "C" {

LUMVEX_EXPORT int32_t fsGround(double* o1, double* o2) {
    return Serve({}, {{C::Base, 0x0020, K::U32}, {C::Base8, 0x3324, K::U32}}, o1, o2);
}

LUMVEX_EXPORT int32_t fsWind(double* direction, double* speed) {
    Ask(Flag::Weather);
    *direction = U16(C::Weather, 0x0E92);
    uint16_t v = U16(C::Weather, 0x0E90);
    if (v > 60000) {
        v = static_cast<uint16_t>(65535 - v);
        Store<uint16_t>(At(C::Weather, 0x0E90, 2), v);
    }
    *speed = v;
    return 0;
}

LUMVEX_EXPORT int32_t LayerTop(double* top) {
    return Serve({{Flag::Weather}}, {{C::LayerTop, 0x0EEE, K::U16, kFt}}, top);
}

LUMVEX_EXPORT int32_t fsWX(double* o1, double* o2) {
    Ask(Flag::Weather);
    *o1 = 0;
    *o2 = 0;
    if (const int layer = MatchingLayer()) {
        *o1 = U16(C::Weather, LayerBase(layer) + 6);
        *o2 = U16(C::Weather, LayerBase(layer) + 4);
    }
    return 0;
}

LUMVEX_EXPORT int32_t fsWXLayer(double* o1, double* o2, double* o3, int32_t* layerOut) {
    fsWX(o1, o2);
    *o3 = U16(C::Base6, 0x0E8A);
    if (const int layer = MatchingLayer()) *layerOut = layer;
    return 0;
}

LUMVEX_EXPORT int32_t fsWXCheck(double* o1, double* o2, double* o3, int32_t* index) {
    Ask(Flag::Weather);
    if (*index == 0) {
        // The topmost layer's words are not fetched; it reads as zeros.
        *o1 = *o2 = *o3 = 0;
        *index = 1;
    } else if (*index >= 1 && *index <= 3) {
        const uint32_t base = LayerBase(*index);
        *o1 = U16(C::Weather, base + 6);
        *o2 = U16(C::Weather, base + 4);
        *o3 = U16(C::Weather, base);
        *index += 1;
    }
    return 0;
}

LUMVEX_EXPORT int32_t fsReadTime(int32_t* time) {
    return Serve({}, {{C::Base, 0x023B, K::U16}}, time);
}

LUMVEX_EXPORT int32_t fsTime(double* o1, double* o2, double* o3, double* o4) {
    return Serve({},
                 {{C::Base, 0x023B, K::U16},
                  {C::Base, 0x023A, K::U8},
                  {C::Base, 0x0238, K::U16},
                  {C::Base, 0x0246, K::U16}},
                 o1, o2, o3, o4);
}

LUMVEX_EXPORT int32_t fsTemp(double* o1, double* o2, double* o3, double* o4) {
    return Serve({{}, true},
                 {{C::Base7, 0x0E8C, K::Temp}, {C::Base7, 0x11D0, K::Temp}, Zero(), Num(1)}, o1, o2,
                 o3, o4);
}

LUMVEX_EXPORT int32_t fsExtras(double* o1, double* o2, double* o3, double* o4) {
    return Serve({{Flag::Angles}},
                 {{C::Position, 0x0574, K::S32, kFt},
                  {C::Base11, 0x0C1A, K::U16},
                  {C::Angles, 0x11BE, K::U16},
                  {C::Base, 0x0274, K::U16}},
                 o1, o2, o3, o4);
}

LUMVEX_EXPORT int32_t fsExtrasEx(double* o1, double* o2, double* o3, double* o4) {
    return Serve({{Flag::Angles}},
                 {{C::Angles, 0x2E98, K::F64},
                  {C::Angles, 0x2EA8, K::F64},
                  {C::Angles, 0x2EB8, K::F64},
                  Zero()},
                 o1, o2, o3, o4);
}

LUMVEX_EXPORT int32_t fsAngles(double* o1, double* o2, double* o3) {
    return Serve(
        {{Flag::Angles}},
        {{C::Angles, 0x11BE, K::U16}, {C::Angles, 0x2ED0, K::F64}, {C::Angles, 0x2ED8, K::F64}}, o1,
        o2, o3);
}

LUMVEX_EXPORT int32_t fsAnglesEx(double* o1, double* o2, double* o3, double* o4) {
    return Serve({{Flag::Angles}},
                 {{C::Angles, 0x11BE, K::U16},
                  {C::Angles, 0x2ED0, K::F64},
                  {C::Angles, 0x2ED8, K::F64},
                  {C::Angles, 0x11BA, K::U16}},
                 o1, o2, o3, o4);
}

LUMVEX_EXPORT int32_t fsdAngles(double* o1, double* o2, double* o3, double* o4, double* o5,
                                double* o6) {
    return Serve({{Flag::DAngles}},
                 {{C::DAngles, 0x2E98, K::F64},
                  {C::DAngles, 0x2EA0, K::F64},
                  {C::DAngles, 0x2EA8, K::F64},
                  {C::DAngles, 0x2EB0, K::F64},
                  {C::DAngles, 0x2EB8, K::F64},
                  {C::DAngles, 0x2EC0, K::F64}},
                 o1, o2, o3, o4, o5, o6);
}

LUMVEX_EXPORT int32_t fsSlipAoA(double* slip, double* aoa) {
    return Serve({}, {{C::Base2, 0x036E, K::U8}, {C::Switches, 0x3101, K::S32}}, slip, aoa);
}

LUMVEX_EXPORT int32_t fsWeights(double* o1, double* o2, double* o3, double* o4) {
    Ask(Flag::Weights);
    *o1 = F64(C::Weights, 0x30C0);
    *o2 = U32(C::Weights, 0x3BFC) >> 8;
    *o3 = F64(C::Weights, 0x30C0);
    *o4 = 2 * U8(C::Weights, 0x036D) + U8(C::Weights, 0x036C);
    return 0;
}

LUMVEX_EXPORT int32_t fsAccel(double* o1, double* o2, double* o3, double* o4) {
    if (fsConnected == 0) return 2;
    if (U16(C::Base7, 0x3308) == 1) return 1;
    return Serve({{Flag::Accel}},
                 {{C::Accel, 0x3070, K::F64, 3600 * 0.00016458196181698485},
                  {C::Accel, 0x3068, K::F64, 60},
                  {C::Accel, 0x3078, K::F64},
                  {C::Accel, 0x3070, K::F64}},
                 o1, o2, o3, o4);
}

LUMVEX_EXPORT int32_t fsRates(double* o1, double* o2, double* o3) {
    return Serve(
        {{Flag::Rates}, true},
        {{C::Rates, 0x30A8, K::F64}, {C::Rates, 0x30B0, K::F64}, {C::Rates, 0x30B8, K::F64}}, o1,
        o2, o3);
}

LUMVEX_EXPORT int32_t fsAllGears(double* o1, double* o2, double* o3) {
    return Serve(
        {{Flag::Rates}, true},
        {{C::Rates, 0x0BEC, K::U32}, {C::Rates, 0x0BF4, K::U32}, {C::Rates, 0x0BF0, K::U32}}, o1,
        o2, o3);
}

LUMVEX_EXPORT int32_t fsTick(double* tick) {
    return Serve({}, {{C::Base, 0x337E, K::U16}}, tick);
}

LUMVEX_EXPORT int32_t fsTickMenu(double* o1, double* o2) {
    return Serve({}, {{C::Base, 0x337E, K::U16}, {C::Base, 0x3364, K::U16}}, o1, o2);
}

LUMVEX_EXPORT int32_t fsCheckMessage(int32_t* message) {
    return Serve({}, {{C::Base10, 0x3380, K::U32}}, message);
}

LUMVEX_EXPORT int32_t fsCopilotAlt(double* alt, double* baro, double* word) {
    if (fsConnected == 0) return 2;
    const uint16_t setting = U16(C::Base10, 0x552E);
    *alt = IndicatedAltitude(setting);
    *baro = setting * kInHg;
    *word = U16(C::Base10, 0x5532);
    return 0;
}

LUMVEX_EXPORT int32_t fsElectrical(double* o1, double* o2, double* o3, double* o4) {
    return Serve({{Flag::Electrical}}, {{C::Electrical, 0x2834, K::F64}, Zero(), Zero(), Zero()},
                 o1, o2, o3, o4);
}

LUMVEX_EXPORT int32_t fsLEFlaps(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4) {
    return Serve({{Flag::LeFlaps}},
                 {{C::LeFlaps, 0x30E8, K::U16},
                  {C::LeFlaps, 0x30EA, K::U16},
                  {C::LeFlaps, 0x30EC, K::U16},
                  {C::LeFlaps, 0x30EE, K::U16}},
                 o1, o2, o3, o4);
}

LUMVEX_EXPORT int32_t fsGPSData(double* o1, double* o2, double* o3, const double* request,
                                double* o5, double* o6, double* flag) {
    FlagOf(Flag::Gps) = TruncI16(*request);
    *flag = 0;
    if (U32(C::Base7, 0x132C) != 0) {
        FlagOf(Flag::Gps) = 1;
        *flag = 1.0;
    }
    *o1 = U32(C::Gps, 0x6004);
    *o2 = F64(C::Gps, 0x60AC);
    *o3 = F64(C::Gps, 0x60B4);
    *o5 = 0;
    *o6 = F64(C::Gps, 0x6058);
    return 0;
}

LUMVEX_EXPORT int32_t fsxNew(int32_t* o1, double* o2, double* o3) {
    return Serve({{Flag::XNew}, true},
                 {{C::XNew, 0x0B51, K::U8}, {C::XNew, 0x0B54, K::F32}, {C::XNew, 0x0B58, K::F32}},
                 o1, o2, o3);
}

LUMVEX_EXPORT int32_t callActiveSky(int32_t* a, int32_t* b, int16_t* c, int32_t* d, const void*) {
    if (fsConnected == 0) return 12345;
    Serve({{Flag::WeatherProgram}},
          {{C::WeatherProgram, 0x8628, K::U32},
           {C::WeatherProgram, 0x862C, K::U32},
           {C::WeatherProgram, 0x8630, K::U16},
           {C::WeatherProgram, 0x8602, K::U16}},
          a, b, c, d);
    return U8(C::WeatherProgram, 0x8600);
}

LUMVEX_EXPORT int32_t getSimulator(double* o1, double* o2, double* o3, double* o4, double* o5,
                                   double* o6) {
    return Serve({{Flag::Failures, Flag::SystemsPeer}, true, 1},
                 {{C::Failures, 0x3308, K::U16},
                  {C::Failures, 0x3306, K::U16},
                  {C::Failures, 0x3322, K::U16},
                  {C::Failures, 0x6FFE, K::U16},
                  {C::Failures, 0x574A, K::U32},
                  {C::Failures, 0x55EE, K::U16}},
                 o1, o2, o3, o4, o5, o6);
}

LUMVEX_EXPORT int32_t getSimulator2(double* o1, double* o2, double* o3, double* o4, double* o5,
                                    double* o6) {
    return Serve({{Flag::Failures, Flag::SystemsPeer}, true, 1},
                 {{C::Failures, 0x574A, K::U32},
                  {C::Failures, 0x55EE, K::U16},
                  Num(3),
                  Num(4),
                  Num(5),
                  Num(6)},
                 o1, o2, o3, o4, o5, o6);
}

}  // extern "C"

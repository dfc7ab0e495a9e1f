// Engine, fuel, hydraulic and flight-control readers: cached values of the last poll.
#include "link/decode.h"
#include "link/exports.h"

namespace lumvex {
namespace {

using C = Copy;
// Scale factors shared by the readers: 16383 * kT gives 100.0, kN differs from kT only in its last
// digits, and 1000 * kE gives about 52.47.
constexpr double kN = 0.006103888154029846;
constexpr double kT = 0.0061038881767686015;
constexpr double kE = 0.05246589705348015;

// Bit 0x0040 of progMask switches several readers to the GA copies.
bool GaMask() {
    return (progMask & 0x0040) != 0;
}

// The 16-bit word is scaled by 1/256: 1715 gives 6.699.
double PoundsPerGallon() {
    return U16(C::Fuel, 0x0AF4) * 0.00390625;
}
double Level(uint32_t l) {
    return U32(C::Fuel, l) * 0.0011920930123587973;
}
// Weight of the tank whose level is at l and capacity at c (low 16 bits of the capacity).
double TankWeight(uint32_t l, uint32_t c) {
    // A full tank gives capacity times PoundsPerGallon(): capacity 100 at 6.699 gives 669.9, and
    // half the level gives about 334.96.
    return (U32(C::Fuel, c) & 0xFFFF) * PoundsPerGallon() * Level(l) * 0.0001;
}
// Same as TankWeight but keeps all 32 bits of the capacity.
double TankWeight32(uint32_t l, uint32_t c) {
    return U32(C::Fuel, c) * PoundsPerGallon() * Level(l) * 0.0001;
}
double LevelPct(uint32_t l) {
    return Level(l) * 0.01;
}

// The peer program's overrides of engine words, left in the cache until the next fetch.
void ApplyOilOverrides() {
    // Only nonzero peer words replace the cached engine words; a zero leaves the fetched value in
    // place. The targets are the first four words fsOils reads, which is why fsOils applies these
    // before serving.
    static constexpr uint32_t pairs[4][2] = {
        {0x5854, 0x08B8}, {0x5852, 0x08BA}, {0x5858, 0x0950}, {0x5856, 0x0952}};
    for (const auto& p : pairs) {
        const uint16_t peer = U16(C::Overrides, p[0]);
        if (peer != 0) Store<uint16_t>(At(C::EngineBlocks, p[1], 2), peer);
    }
}

}  // namespace
}  // namespace lumvex

using namespace lumvex;

extern "C" {

// Covers levers 2 to 4; the first lever word, 0x088C, sits in the Base3 copy, where fsEnginesFlags
// and the poll's thr1 output read it.
LUMVEX_EXPORT int32_t fsThrottles(double* t2, double* t3, double* t4) {
    return Serve({{Flag::Levers}},
                 {{C::Levers, 0x0924, K::U16, kT},
                  {C::Levers, 0x09BC, K::U16, kT},
                  {C::Levers, 0x0A54, K::U16, kT}},
                 t2, t3, t4);
}

LUMVEX_EXPORT int32_t fsProp(double* o1, double* o2, double* o3, double* o4) {
    return Serve({{Flag::Levers}},
                 {{C::Levers, 0x088E, K::U16, kT},
                  {C::Levers, 0x0926, K::U16, kT},
                  {C::Levers, 0x0890, K::U16, kT},
                  {C::Levers, 0x0928, K::U16, kT}},
                 o1, o2, o3, o4);
}

LUMVEX_EXPORT int32_t fsEngines(double* o1, double* o2, double* o3, double* o4, double* o5,
                                double* o6, double* o7, double* o8, double* o9, double* o10,
                                double* o11, double* o12, double* o13) {
    // Both groups are asked for the next poll, while these values come from the cache the last
    // poll filled.
    Ask(Flag::Engines12);
    Ask(Flag::Fuel);
    // The fuel-flow doubles come from the GA copy when bit 0x0040 is set; the other engine words
    // stay on EngineBlocks.
    const Copy flow = GaMask() ? C::GaEngines : C::EngineBlocks;
    *o1 = U16(C::Engines12, 0x0898) * kN;
    *o2 = U16(C::Engines12, 0x0896) * kN;
    *o3 = U16(C::Engines12, 0x0930) * kN;
    *o4 = U16(C::Engines12, 0x092E) * kN;
    *o5 = TankWeight(0x0B7C, 0x0B80);
    *o6 = LevelPct(0x0B7C);
    *o7 = F64(flow, 0x0918);
    *o8 = U16(C::EngineBlocks, 0x08BE) * kE;
    *o9 = TankWeight(0x0B94, 0x0B98);
    *o10 = LevelPct(0x0B94);
    *o11 = F64(flow, 0x09B0);
    *o12 = U16(C::EngineBlocks, 0x0956) * kE;
    *o13 = Value({C::Base7, 0x11D0, K::Temp});
    return 0;
}

LUMVEX_EXPORT int32_t fsEngines34(double* o1, double* o2, double* o3, double* o4, double* o5,
                                  double* o6, double* o7, double* o8) {
    // In GA mode the second field is the raw 32-bit word with no scale; otherwise it is the 16-bit
    // word times kN.
    const Field n1e4 = GaMask() ? Field{C::EngineType3, 0x0908, K::U32}
                                : Field{C::EngineBlocks, 0x0A60, K::U16, kN};
    return Serve({{Flag::Oils}},
                 {{C::EngineBlocks, 0x09C8, K::U16, kN},
                  n1e4,
                  {C::EngineBlocks, 0x09C6, K::U16, kN},
                  {C::EngineBlocks, 0x0A5E, K::U16, kN},
                  {C::EngineBlocks, 0x0A48, K::F64},
                  {C::EngineBlocks, 0x09EE, K::U16, kE},
                  {C::EngineBlocks, 0x0AE0, K::F64},
                  {C::EngineBlocks, 0x0A86, K::U16, kE}},
                 o1, o2, o3, o4, o5, o6, o7, o8);
}

LUMVEX_EXPORT int32_t fsEnginesRJ(double* o1, double* o2, double* o3, double* o4, double* o5,
                                  double* o6, double* o7, double* o8) {
    // Outputs 4 and 8 come from the RjCopies copy, the rest from RjEngines.
    return Serve({{Flag::RjEngines}},
                 {{C::RjEngines, 0x08E8, K::F64},
                  {C::RjEngines, 0x2038, K::F64},
                  {C::RjEngines, 0x2028, K::F64},
                  {C::RjCopies, 0x37E8, K::F64},
                  {C::RjEngines, 0x0980, K::F64},
                  {C::RjEngines, 0x2138, K::F64},
                  {C::RjEngines, 0x2128, K::F64},
                  {C::RjCopies, 0x3728, K::F64}},
                 o1, o2, o3, o4, o5, o6, o7, o8);
}

LUMVEX_EXPORT int32_t fsEnginesRJ34(double* o1, double* o2, double* o3, double* o4, double* o5,
                                    double* o6, double* o7, double* o8) {
    // Outputs 1, 4, 5 and 8 come from the Rj34Copies copy, the rest from RjEngines34.
    return Serve({{Flag::RjEngines34}},
                 {{C::Rj34Copies, 0x0A18, K::F64},
                  {C::RjEngines34, 0x2238, K::F64},
                  {C::RjEngines34, 0x2228, K::F64},
                  {C::Rj34Copies, 0x37E8, K::F64},
                  {C::Rj34Copies, 0x0AB0, K::F64},
                  {C::RjEngines34, 0x2338, K::F64},
                  {C::RjEngines34, 0x2328, K::F64},
                  {C::Rj34Copies, 0x3728, K::F64}},
                 o1, o2, o3, o4, o5, o6, o7, o8);
}

// Engine e sets bit e when its lever exceeds 16384, bit 4 + e when its reverser word is nonzero,
// and bit 8 + e when its combustion word is 0. With every combustion word nonzero, engine 1 at
// lever 20000 and engine 3 reversing give 1 | 64 = 65. The word output reuses engine 3's
// combustion word.
LUMVEX_EXPORT int32_t fsEnginesFlags(double* mask, double* word, double* flag) {
    Ask(Flag::Levers);
    static constexpr uint32_t levers[4] = {0x088C, 0x0924, 0x09BC, 0x0A54};
    static constexpr uint32_t reversers[4] = {0x08B2, 0x094A, 0x09E2, 0x0A7A};
    static constexpr uint32_t combustion[4] = {0x0890, 0x0928, 0x09C0, 0x0A58};
    int bits = 0;
    for (int e = 0; e < 4; ++e) {
        // Engine 1's lever is read from Base3, the others from Levers.
        const Copy lever = e == 0 ? C::Base3 : C::Levers;
        if (U16(lever, levers[e]) > 16384) bits |= 1 << e;
        if (U16(C::Levers, reversers[e]) != 0) bits |= 16 << e;
        if (U16(C::Levers, combustion[e]) == 0) bits |= 256 << e;
    }
    *mask = bits;
    *word = U16(C::Levers, 0x09C0);
    *flag = U32(C::Levers, 0x0BCC) != 0 ? 1 : 0;
    return 0;
}

LUMVEX_EXPORT int32_t fsStarterFlags(int16_t* o1, int16_t* o2, int16_t* o3) {
    // The engines are 0x98 apart from 0x0890, so engine 2 starts at 0x0928. Bit e of the first
    // output is set for any nonzero first word, while the other two outputs set it only for a
    // value of exactly 1.
    Ask(Flag::Starters);
    int16_t a = 0, b = 0, c = 0;
    for (int e = 0; e < 4; ++e) {
        const uint32_t base = 0x0890 + 0x98 * static_cast<uint32_t>(e);
        if (U16(C::Starters, base) != 0) a = static_cast<int16_t>(a | (1 << e));
        if (U16(C::Starters, base + 2) == 1) b = static_cast<int16_t>(b | (1 << e));
        if (U16(C::Starters, base + 4) == 1) c = static_cast<int16_t>(c | (1 << e));
    }
    *o1 = a;
    *o2 = b;
    *o3 = c;
    return 0;
}

LUMVEX_EXPORT int32_t fsEPR(double* o1, double* o2, double* o3, double* o4) {
    // f is 1.6 / 16384, so a raw 16384 gives 1.6.
    constexpr double f = 6.103515625e-05 * 1.600000023841858;
    return Serve({{Flag::Oils}},
                 {{C::EngineBlocks, 0x08BC, K::U16, f},
                  {C::EngineBlocks, 0x0954, K::U16, f},
                  {C::EngineBlocks, 0x09EC, K::U16, f},
                  {C::EngineBlocks, 0x0A84, K::U16, f}},
                 o1, o2, o3, o4);
}

LUMVEX_EXPORT int32_t fsOils(double* o1, double* o2, double* o3, double* o4, double* o5, double* o6,
                             double* o7, double* o8) {
    // The overrides are applied before the words are served. The first Serve's result is
    // discarded, and the return value comes from the second.
    Ask(Flag::Oils);
    ApplyOilOverrides();
    Serve({},
          {{C::EngineBlocks, 0x08B8, K::Signed16},
           {C::EngineBlocks, 0x08BA, K::U16},
           {C::EngineBlocks, 0x0950, K::Signed16},
           {C::EngineBlocks, 0x0952, K::U16}},
          o1, o2, o3, o4);
    // GA mode takes outputs 5 to 8 from the GA copy, the first two as 16-bit words scaled by
    // 1/1024.
    if (GaMask()) {
        return Serve({},
                     {{C::GaEngines, 0x08C0, K::U16, 0.0009765625},
                      {C::GaEngines, 0x0958, K::U16, 0.0009765625},
                      {C::GaEngines, 0x37F0, K::F64},
                      {C::GaEngines, 0x3730, K::F64}},
                     o5, o6, o7, o8);
    }
    return Serve({},
                 {{C::EngineBlocks, 0x09E8, K::Signed16},
                  {C::EngineBlocks, 0x09EA, K::U16},
                  {C::EngineBlocks, 0x0A80, K::Signed16},
                  {C::EngineBlocks, 0x0A82, K::U16}},
                 o5, o6, o7, o8);
}

LUMVEX_EXPORT int32_t fsOilsExtra(double* o1, double* o2, double* o3, double* o4, double* o5,
                                  double* o6, double* o7, double* o8) {
    return Serve({{Flag::Oils}},
                 {{C::EngineBlocks, 0x08D4, K::U32},
                  {C::EngineBlocks, 0x096C, K::U32},
                  {C::EngineBlocks, 0x0A04, K::U32},
                  {C::EngineBlocks, 0x0A9C, K::U32},
                  {C::EngineBlocks, 0x08D0, K::U16},
                  {C::EngineBlocks, 0x0968, K::U16},
                  {C::EngineBlocks, 0x0A00, K::U16},
                  {C::EngineBlocks, 0x0A98, K::U16}},
                 o1, o2, o3, o4, o5, o6, o7, o8);
}

LUMVEX_EXPORT int32_t fsHydraulics(double* o1, double* o2, double* o3, double* o4, double* o5,
                                   double* o6, double* o7, double* o8) {
    Ask(Flag::Oils);
    // Summed in int, so four words of 65535 cannot overflow. Any nonzero peer word switches all
    // four outputs to the peer copy, zeros included.
    const int peerSum = U16(C::HydPeer, 0x55E0) + U16(C::HydPeer, 0x55E2) +
                        U16(C::HydPeer, 0x55E4) + U16(C::HydPeer, 0x55E6);
    if (peerSum == 0) {
        Serve({},
              {{C::EngineBlocks, 0x08D8, K::U16},
               {C::EngineBlocks, 0x0970, K::U16},
               {C::EngineBlocks, 0x0A08, K::U16},
               {C::EngineBlocks, 0x0AA0, K::U16}},
              o1, o2, o3, o4);
    } else {
        Serve({},
              {{C::HydPeer, 0x55E0, K::U16},
               {C::HydPeer, 0x55E2, K::U16},
               {C::HydPeer, 0x55E4, K::U16},
               {C::HydPeer, 0x55E6, K::U16}},
              o1, o2, o3, o4);
    }
    return Serve({},
                 {{C::EngineBlocks, 0x08DC, K::U16},
                  {C::EngineBlocks, 0x0974, K::U16},
                  {C::EngineBlocks, 0x0A0C, K::U16},
                  {C::EngineBlocks, 0x0AA4, K::U16}},
                 o5, o6, o7, o8);
}

LUMVEX_EXPORT int32_t fsFuelTanks(double* o1, double* o2, double* o3, double* o4) {
    // Capacities are reported as their low 16 bits only, as TankWeight uses them.
    Ask(Flag::Fuel);
    *o1 = PoundsPerGallon();
    *o2 = U32(C::Fuel, 0x0B80) & 0xFFFF;
    *o3 = U32(C::Fuel, 0x0B98) & 0xFFFF;
    *o4 = U32(C::Fuel, 0x0B78) & 0xFFFF;
    return 0;
}

LUMVEX_EXPORT int32_t fsFuelEx(double* o1, double* o2, double* o3, double* o4, double* o5,
                               double* o6) {
    // Each pair of outputs is the summed weight of two tanks and the level percent of the first
    // tank; the fifth adds a tank whose capacity keeps all 32 bits.
    Ask(Flag::Fuel);
    *o1 = TankWeight(0x0B84, 0x0B88) + TankWeight(0x0B8C, 0x0B90);
    *o2 = LevelPct(0x0B84);
    *o3 = TankWeight(0x0B9C, 0x0BA0) + TankWeight(0x0BA4, 0x0BA8);
    *o4 = LevelPct(0x0B9C);
    *o5 = TankWeight(0x0B74, 0x0B78) + TankWeight32(0x1244, 0x1248);
    *o6 = LevelPct(0x0B74);
    return 0;
}

LUMVEX_EXPORT int32_t fsFuelExEx(double* o1, double* o2, double* o3, double* o4, double* o5,
                                 double* o6) {
    // The same tanks as fsFuelEx, each weighed separately.
    Ask(Flag::Fuel);
    *o1 = TankWeight(0x0B84, 0x0B88);
    *o2 = TankWeight(0x0B8C, 0x0B90);
    *o3 = TankWeight(0x0B9C, 0x0BA0);
    *o4 = TankWeight(0x0BA4, 0x0BA8);
    *o5 = TankWeight(0x0B74, 0x0B78);
    *o6 = TankWeight32(0x1244, 0x1248);
    return 0;
}

LUMVEX_EXPORT int32_t fsPropRpm(double* o1, double* o2, double* o3, double* o4) {
    return Serve({{Flag::PropRpm}},
                 {{C::PropRpm, 0x2400, K::F64},
                  {C::PropRpm, 0x2500, K::F64},
                  {C::PropRpm, 0x2600, K::F64},
                  {C::PropRpm, 0x2700, K::F64}},
                 o1, o2, o3, o4);
}

LUMVEX_EXPORT int32_t fsPropRpmPct(double* o1, double* o2, double* o3, double* o4) {
    return Serve({{Flag::PropRpm}},
                 {{C::PropRpm, 0x2408, K::F64},
                  {C::PropRpm, 0x2508, K::F64},
                  {C::PropRpm, 0x2608, K::F64},
                  {C::PropRpm, 0x2708, K::F64}},
                 o1, o2, o3, o4);
}

LUMVEX_EXPORT int32_t fsRealThrottles(double* o1, double* o2, double* o3, double* o4) {
    // Once the link is open, the return value is the cached byte at 0x0888 rather than a status,
    // and the Serve result is discarded.
    if (fsConnected == 0) return 2;
    Serve({{Flag::RealThrottles}},
          {{C::RealThrottles, 0x3330, K::U16},
           {C::RealThrottles, 0x3332, K::U16},
           {C::RealThrottles, 0x3334, K::U16},
           {C::RealThrottles, 0x3336, K::U16}},
          o1, o2, o3, o4);
    return U8(C::RealThrottles, 0x0888);
}

LUMVEX_EXPORT int32_t ExtThrottle(double* o1, double* o2, double* o3, double* o4, double* o5,
                                  double* o6, double* o7, double* o8, double* o9) {
    // Nine words from 0x5910 to 0x5922, with 0x5912 not among them; the return value is the byte
    // at 0x0888, as in fsRealThrottles.
    if (fsConnected == 0) return 2;
    const C r = C::RealThrottles;
    Serve({{Flag::RealThrottles}},
          {{r, 0x5910, K::U16},
           {r, 0x5914, K::U16},
           {r, 0x5916, K::U16},
           {r, 0x5918, K::U16},
           {r, 0x591A, K::U16},
           {r, 0x591C, K::U16},
           {r, 0x591E, K::U16},
           {r, 0x5920, K::U16},
           {r, 0x5922, K::U16}},
          o1, o2, o3, o4, o5, o6, o7, o8, o9);
    return U8(r, 0x0888);
}

LUMVEX_EXPORT int32_t fsControls(double* o1, double* o2, double* o3, double* o4, double* o5,
                                 double* o6, double* o7, double* o8, double* o9, double* o10,
                                 double* o11, double* o12) {
    // The spoiler field takes 0x0BC8 when that word is nonzero, otherwise 0x0BCA.
    const Field spoiler = U16(C::Base4, 0x0BC8) != 0 ? Field{C::Base4, 0x0BC8, K::U16}
                                                     : Field{C::Base4, 0x0BCA, K::U16};
    return Serve({{Flag::Axes}},
                 {{C::Base4, 0x0BE0, K::U16},
                  {C::Axes, 0x0BD0, K::S16},
                  {C::Axes, 0x0BB2, K::S16},
                  {C::Axes, 0x0BB6, K::S16},
                  {C::Axes, 0x0BBA, K::S16},
                  {C::Base4, 0x0BC0, K::S16},
                  {C::Base5, 0x0BF0, K::U32},
                  spoiler,
                  {C::Base, 0x029C, K::U16},
                  {C::PeerWords, 0x5424, K::S32},
                  {C::Base7, 0x2F80, K::U8},
                  {C::PeerWords, 0x5420, K::S32}},
                 o1, o2, o3, o4, o5, o6, o7, o8, o9, o10, o11, o12);
}

LUMVEX_EXPORT int32_t fsControlsIn(double* o1, double* o2, double* o3, double* o4, double* o5,
                                   double* o6, double* o7, double* o8, double* o9, double* o10,
                                   double* o11, double* o12) {
    const C ci = C::ControlsIn;
    return Serve({{Flag::ControlsIn}},
                 {{ci, 0x0BDC, K::U16},
                  {ci, 0x0BD0, K::U16},
                  {C::Axes, 0x0BB2, K::S16},
                  {C::Axes, 0x0BB6, K::S16},
                  {ci, 0x0C0A, K::S16},
                  {C::Base4, 0x0BC0, K::U16},
                  {ci, 0x0BE8, K::U16},
                  {ci, 0x0BC4, K::S16},
                  {ci, 0x0BC6, K::S16},
                  {ci, 0x0C08, K::S16},
                  {ci, 0x0BC8, K::S16},
                  {C::PeerWords, 0x5420, K::S32}},
                 o1, o2, o3, o4, o5, o6, o7, o8, o9, o10, o11, o12);
}

LUMVEX_EXPORT int32_t fsTrimEx(double* o1, double* o2, double* o3, double* o4) {
    return Serve({{Flag::Trim}, true},
                 {{C::Trim, 0x2EC0, K::F64},
                  {C::Trim, 0x2EB0, K::F64},
                  {C::Trim, 0x0C04, K::U16},
                  {C::Trim, 0x0C02, K::U16}},
                 o1, o2, o3, o4);
}

LUMVEX_EXPORT int32_t fsRudderEx(double* o1, double* o2, double* o3, double* o4) {
    return Serve(
        {{Flag::Trim}, true, 4},
        {{C::Trim, 0x0C0A, K::U32}, {C::Trim, 0x573E, K::U16}, {C::Trim, 0x5720, K::U16}, Zero()},
        o1, o2, o3, o4);
}

LUMVEX_EXPORT int32_t fsAxis(double* o1, double* o2, double* o3, double* o4, double* o5) {
    // Each side prefers the peer word at 0x584A or 0x584C and falls back to 0x3328 or 0x332A when
    // that word is 0.
    const Field left =
        U16(C::Axis, 0x584A) != 0 ? Field{C::Axis, 0x584A, K::U16} : Field{C::Axis, 0x3328, K::U16};
    const Field right =
        U16(C::Axis, 0x584C) != 0 ? Field{C::Axis, 0x584C, K::U16} : Field{C::Axis, 0x332A, K::U16};
    // Bit 0x0080 of progMask picks 0x3330 instead of 0x332E for the fifth field.
    const uint32_t fifth = (progMask & 0x0080) ? 0x3330 : 0x332E;
    return Serve({{Flag::Axis}, true},
                 {left,
                  right,
                  {C::Axis, 0x332C, K::U16},
                  {C::Axis, 0x310A, K::U16},
                  {C::Axis, fifth, K::U16}},
                 o1, o2, o3, o4, o5);
}

LUMVEX_EXPORT int32_t fsAxisExtra(double* o1, double* o2) {
    return Serve({{Flag::Oils}, true}, {{C::HydPeer, 0x55E8, K::U16}, {C::HydPeer, 0x55EA, K::U16}},
                 o1, o2);
}

LUMVEX_EXPORT int32_t fsInterOthers(double* o1, double* o2, double* o3, double* o4) {
    // The third and fourth fields are the same Switches word at 0x0D0C.
    return Serve({{Flag::Axis}, true},
                 {{C::Axis, 0x5280, K::U16},
                  {C::Base5, 0x32FC, K::U16},
                  {C::Switches, 0x0D0C, K::U16},
                  {C::Switches, 0x0D0C, K::U16}},
                 o1, o2, o3, o4);
}

LUMVEX_EXPORT int32_t AirbusExtra(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4) {
    return Serve({{Flag::AirbusExtra}},
                 {{C::AirbusExtra, 0x48F0, K::U16},
                  {C::AirbusExtra, 0x48F2, K::U16},
                  {C::AirbusExtra, 0x48F6, K::U16},
                  {C::AirbusExtra, 0x48FC, K::U16}},
                 o1, o2, o3, o4);
}

LUMVEX_EXPORT int32_t AirbusExtraEx(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4,
                                    int32_t* o5) {
    // The same four words as AirbusExtra, plus a 32-bit word at 0x5490.
    return Serve({{Flag::AirbusExtra}},
                 {{C::AirbusExtra, 0x48F0, K::U16},
                  {C::AirbusExtra, 0x48F2, K::U16},
                  {C::AirbusExtra, 0x48F6, K::U16},
                  {C::AirbusExtra, 0x48FC, K::U16},
                  {C::AirbusExtra, 0x5490, K::U32}},
                 o1, o2, o3, o4, o5);
}

LUMVEX_EXPORT int32_t fsOverrides(double* o1, double* o2, double* o3, double* o4, double* o5,
                                  double* o6, double* o7, double* o8, double* o9, double* o10,
                                  double* o11) {
    const C o = C::Overrides;
    return Serve({{Flag::Overrides}},
                 {{o, 0x5800, K::U16},
                  {o, 0x5802, K::U16},
                  {o, 0x5804, K::U16},
                  {o, 0x580A, K::U16},
                  {o, 0x580C, K::U16},
                  {o, 0x5812, K::U16},
                  {o, 0x5814, K::U16},
                  {o, 0x581A, K::U16},
                  {o, 0x581C, K::U16},
                  {o, 0x5822, K::U16},
                  {o, 0x5824, K::U16}},
                 o1, o2, o3, o4, o5, o6, o7, o8, o9, o10, o11);
}

LUMVEX_EXPORT int32_t sysHyd(double* o1, double* o2, double* o3, double* o4) {
    return Serve({{Flag::SysHyd}, true},
                 {{C::SysHyd, 0x56DA, K::U16},
                  {C::SysHyd, 0x56DC, K::U16},
                  {C::SysHyd, 0x56DE, K::U16},
                  {C::SysHyd, 0x56D8, K::U16}},
                 o1, o2, o3, o4);
}

LUMVEX_EXPORT int32_t fsGAStuff(int32_t* bits, int32_t* o2, int32_t* o3, int32_t* o4, int32_t* o5,
                                double* o6, double* o7, double* o8, double* o9, int32_t* o10,
                                int32_t* o11, int32_t* o12, double* o13, int32_t* o14, int32_t* o15,
                                int32_t* o16, double* o17, double* o18, double* o19) {
    if (fsConnected == 0) return 2;
    // Asks for the GA group for the next poll; the values below come from the last poll's cache.
    Ask(Flag::Ga);
    const C g = C::GaEngines;
    struct BitSource {
        Copy copy;
        uint32_t off;
        int bit;
        int32_t value;
    };
    // Each entry tests one bit of a cached byte and adds its value to the mask: a byte of 3 at
    // GaEngines 0x3125 sets both 8 and 256, giving 264.
    static constexpr BitSource sources[] = {{C::Base4, 0x3101, 0, 1},
                                            {C::Base4, 0x3102, 0, 2},
                                            {C::Base4, 0x3103, 0, 4},
                                            {g, 0x3125, 0, 8},
                                            {g, 0x08B2, 0, 16},
                                            {g, 0x028C, 0, 32},
                                            {g, 0x0281, 0, 64},
                                            {g, 0x0280, 0, 128},
                                            {g, 0x3125, 1, 256},
                                            {g, 0x0B6A, 0, 1024},
                                            {g, 0x0B71, 0, 2048},
                                            {g, 0x0B73, 0, 4096},
                                            {C::GaSwitches, 0x3B78, 0, 8192},
                                            {C::GaSwitches, 0x3AB8, 0, 16384}};
    int32_t mask = 0;
    for (const BitSource& s : sources) {
        if ((U8(s.copy, s.off) >> s.bit) & 1) mask |= s.value;
    }
    *bits = mask;
    // The lights value starts at 1, or 3 when bit 0 at 0x0778 is set, then adds 4, 8 and 16 for
    // the other three bits, so all four set gives 31.
    int32_t lights = (U8(C::GaSwitches, 0x0778) & 1) ? 3 : 1;
    if (U8(C::GaSwitches, 0x0784) & 1) lights += 4;
    if (U8(C::GaSwitches, 0x0788) & 1) lights += 8;
    if (U8(C::GaSwitches, 0x0780) & 1) lights += 16;
    *o10 = U16(g, 0x092A) * 256 + U16(g, 0x0892);
    *o12 = lights;
    // o10 and o12 are filled above and left out of this list. o10 packs two words as first * 256 +
    // second, so 2 and 5 give 517.
    Serve({},
          {{C::GaSwitches, 0x0C59, K::U16},
           {C::GaSwitches, 0x0C6C, K::U16},
           {g, 0x08C8, K::U16},
           {g, 0x037C, K::U16},
           {g, 0x0AF8, K::U16},
           {g, 0x2880, K::F64},
           {g, 0x0B18, K::F64},
           {g, 0x0890, K::U16},
           {g, 0x0C3E, K::U16},
           {g, 0x02CC, K::F64},
           {g, 0x0960, K::U16},
           {C::RjEngines, 0x08F4, K::U32},
           {g, 0x0C6C, K::U16},
           {g, 0x3548, K::F64},
           {C::GaAttitude, 0x2EE8, K::F64},
           {C::GaAttitude, 0x2EF0, K::F64}},
          o2, o3, o4, o5, o6, o7, o8, o9, o11, o13, o14, o15, o16, o17, o18, o19);
    return 0;
}

LUMVEX_EXPORT int32_t fsGAStuffEx(double* o1, double* o2, double* o3) {
    // The same three doubles that fsGAStuff gives as its last outputs.
    return Serve({{Flag::Ga}, true},
                 {{C::GaEngines, 0x3548, K::F64},
                  {C::GaAttitude, 0x2EE8, K::F64},
                  {C::GaAttitude, 0x2EF0, K::F64}},
                 o1, o2, o3);
}

LUMVEX_EXPORT int32_t fsGAStuffEx2(double* o1, double* o2, double* o3) {
    // Reads the Trim double at 0x2EC0 that fsTrimEx also serves, while asking for the GA group.
    return Serve({{Flag::Ga}, true},
                 {{C::Trim, 0x2EC0, K::F64},
                  {C::GaAttitude, 0x2EF0, K::F64},
                  {C::GaEngines, 0x3548, K::F64}},
                 o1, o2, o3);
}

}  // extern "C"

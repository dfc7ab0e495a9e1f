// Commands and simulator writers: deferred commands staged for the next poll, and immediate
// commands queued at once for the next exchange.
#include <cmath>

#include "link/exports.h"
#include "link/link_state.h"
#include "link/sim_link.h"
#include "link/staging.h"

namespace lumvex {
namespace {

// Scales each lever word. 100 percent gives 100 × 163.83… = 16383.0002, truncated to 16383.
// fsWriteEngines and fsWriteEngines34 use the same scale for their lever words.
constexpr double kLever = 163.8300018310547;
// Scales the two temperature words of each engine writer; an input of 100 gives 1905.9999…,
// truncated to 1905.
constexpr double kEgt = 19.059999465942383;

// Positions in the offset space: 64-bit fixed point with 32 fraction bits.
FixedPoint EncodeLatitude(double deg) {
    return EncodeFixed(deg * 0.022222222222222223 * 5000875);
}
FixedPoint EncodeLongitude(double deg) {
    return EncodeFixed(deg * 0.011111111111111112 * 1073741824);
}
FixedPoint EncodeAltitude(double feet) {
    return EncodeFixed(feet * 0.304785135876431);
}
// Worked: 90 degrees gives 90 × 268435456 × 0.0444… = 1073741824.
uint32_t EncodeHeading(double deg) {
    return TruncU32(deg * 268435456 * 0.044444444444444446);
}
// Same scale as the heading but with the sign flipped, so a positive pitch or bank becomes a
// negative count.
uint32_t EncodeAttitude(double deg) {
    return TruncU32(deg * 268435456 * -0.044444444444444446);
}

// Writes eight bytes: the fraction dword first, then the signed whole part. The position writers
// lay out latitude, longitude and altitude as three such pairs.
void PutFixed(uint8_t* p, FixedPoint f) {
    Store<uint32_t>(p, f.fraction);
    Store<int32_t>(p + 4, f.whole);
}

// Queues writes for an immediate command: 0 all queued, 1 one refused, 2 link not open.
class Batch {
  public:
    // A refusal sets refused_ for good. Later Adds still pass their writes to the link but report
    // false, and Result stays 1. Callers chain Adds with && where a later write must only follow
    // an accepted one.
    bool Add(uint32_t offset, uint32_t size, const void* data) {
        if (!Link().Write(offset, size, data)) refused_ = true;
        return !refused_;
    }
    template <typename T>
    bool AddValue(uint32_t offset, T value) {
        return Add(offset, sizeof value, &value);
    }
    // Only ever 0 or 1; callers return the 2 for a closed link before any Batch exists.
    int32_t Result() const { return refused_ ? 1 : 0; }

  private:
    bool refused_ = false;
};

// Queues a single dword holding the truncated value, at once rather than staged.
int32_t WriteDword(uint32_t offset, double value) {
    if (fsConnected == 0) return 2;
    Batch b;
    b.AddValue<uint32_t>(offset, TruncU32(value));
    return b.Result();
}

// The value's own type fixes the write length; the write goes out on the next poll rather than
// now.
template <typename T>
void StageValue(Command id, uint32_t offset, T value) {
    StagedCommand& c = StageCommand(id);
    AddWrite(c, offset, sizeof value, &value);
}

// Builds 24 bytes: the raw eight bytes of the first double, then eight 16-bit words. Word 0 puts
// a[2] in the high byte above a[1] (a[2] = 1 and a[1] = 5 give 261). a[3] to a[7] are scaled by
// 256, with a[7] placed before a[6]; a[8] and a[9] go in unscaled. All ten pointers are read.
void StageControls(Command id, uint32_t offset, const double* a[10]) {
    uint8_t block[24];
    std::memcpy(block, a[0], 8);
    const double words[8] = {*a[2] * 256 + *a[1], *a[3] * 256, *a[4] * 256, *a[5] * 256,
                             *a[7] * 256,         *a[6] * 256, *a[8],       *a[9]};
    for (int i = 0; i < 8; ++i) Store<uint16_t>(block + 8 + 2 * i, TruncU16(words[i]));
    StagedCommand& c = StageCommand(id);
    AddWrite(c, offset, sizeof block, block);
}

// Stages both two-byte values under one command id, read straight from the caller's pointers.
void StageWordPair(Command id, uint32_t off1, const int16_t* a1, uint32_t off2, const int16_t* a2) {
    StagedCommand& c = StageCommand(id);
    AddWrite(c, off1, 2, a1);
    AddWrite(c, off2, 2, a2);
}

}  // namespace
}  // namespace lumvex

using namespace lumvex;

extern "C" {

// Returns 0 once the value is staged; the simulator write happens at the next poll, so its outcome
// does not reach this result.
LUMVEX_EXPORT int32_t setAPHdg(const double* degrees) {
    if (fsConnected == 0) return 2;
    StageValue<uint32_t>(Command::ApHdg, 0x07CC,
                         TruncU32(*degrees * 0.0027770988334625494 * 65536));
    return 0;
}

LUMVEX_EXPORT int32_t setAPAlt(const uint32_t* feet) {
    if (fsConnected == 0) return 2;
    // The zero dword and the altitude dword are staged together. Worked: 1000 feet gives 1000 ×
    // 0.3048… × 65536 = 19975408.69, truncated to 19975408.
    StagedCommand& c = StageCommand(Command::ApAlt);
    const uint32_t zero = 0;
    const uint32_t value = TruncU32(*feet * 0.30480054766562403 * 65536);
    AddWrite(c, 0x07D8, 4, &zero);
    AddWrite(c, 0x07D4, 4, &value);
    return 0;
}

LUMVEX_EXPORT int32_t setAPIAS(const double* knots) {
    if (fsConnected == 0) return 2;
    // Knots are truncated into a 16-bit word: 250.7 gives 250.
    StageValue<uint16_t>(Command::ApIas, 0x07E2, TruncU16(*knots));
    return 0;
}

LUMVEX_EXPORT int32_t setAPMach(const double* mach) {
    if (fsConnected == 0) return 2;
    // Mach 0.8 gives 0.8 × 65535 = 52428.
    StageValue<uint32_t>(Command::ApMach, 0x07E8, TruncU32(*mach * 65535.0));
    return 0;
}

LUMVEX_EXPORT int32_t setAPVS(const int16_t* feetPerMinute) {
    if (fsConnected == 0) return 2;
    // A fixed dword of 1 is staged beside the caller's 16-bit rate, which is taken as its raw two
    // bytes.
    StagedCommand& c = StageCommand(Command::ApVs);
    const uint32_t one = 1;
    AddWrite(c, 0x07EC, 4, &one);
    AddWrite(c, 0x07F2, 2, feetPerMinute);
    return 0;
}

LUMVEX_EXPORT int32_t setAPFlags(const uint8_t* flags) {
    if (fsConnected == 0) return 2;
    StageValue<uint8_t>(Command::ApFlags, 0x310A, *flags);
    return 0;
}

LUMVEX_EXPORT int32_t myAPHdgControls(const double* a1, const double* a2, const double* a3,
                                      const double* a4, const double* a5, const double* a6,
                                      const double* a7, const double* a8, const double* a9,
                                      const double* a10) {
    if (fsConnected == 0) return 2;
    // Gathered in argument order so StageControls can index them; every pointer must be valid.
    const double* a[10] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10};
    StageControls(Command::HdgControls, 0x0718, a);
    return 0;
}

LUMVEX_EXPORT int32_t myAPAltControls(const double* a1, const double* a2, const double* a3,
                                      const double* a4, const double* a5, const double* a6,
                                      const double* a7, const double* a8, const double* a9,
                                      const double* a10) {
    if (fsConnected == 0) return 2;
    const double* a[10] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10};
    StageControls(Command::AltControls, 0x0700, a);
    return 0;
}

LUMVEX_EXPORT int32_t fsAPModesSet(const double* m1, const double* m2, const double* m3) {
    if (fsConnected == 0) return 2;
    StagedCommand& c = StageCommand(Command::PeerModes);
    // Each mode is truncated to 16 bits and staged at 0x0500, 0x0502 and 0x0504, the words that
    // fsAPModesRead serves.
    const uint16_t w[3] = {TruncU16(*m1), TruncU16(*m2), TruncU16(*m3)};
    for (int i = 0; i < 3; ++i) AddWrite(c, 0x0500 + 2 * static_cast<uint32_t>(i), 2, &w[i]);
    return 0;
}

LUMVEX_EXPORT int32_t fsN1LimitsSet(const int16_t* w1, const int16_t* w2) {
    StageWordPair(Command::N1Limits, 0x04EC, w1, 0x04EE, w2);
    return 0;
}

LUMVEX_EXPORT int32_t fsThrottleSet(const double* percent) {
    if (fsConnected == 0) return 2;
    // One lever word is staged at four offsets. That word is also the result, so 100 percent
    // returns 16383 rather than 0.
    const uint16_t lever = TruncU16(*percent * kLever);
    StagedCommand& c = StageCommand(Command::Throttle);
    for (uint32_t off : {0x0A54u, 0x09BCu, 0x0924u, 0x088Cu}) AddWrite(c, off, 2, &lever);
    return lever;
}

LUMVEX_EXPORT int32_t setElevAxis(const int16_t* a1, const int16_t* a2) {
    if (fsConnected == 0) return 2;
    StageWordPair(Command::ElevatorPair, 0x0BC0, a1, 0x0BB2, a2);
    return 0;
}

// Only the first value is staged; the second argument is not read.
LUMVEX_EXPORT int32_t setElevAxisEx(const int16_t* a1, const int16_t*) {
    if (fsConnected == 0) return 2;
    StageValue<int16_t>(Command::ElevatorSingle, 0x0BB2, *a1);
    return 0;
}

LUMVEX_EXPORT int32_t setAileAxis(const int16_t* a1, const int16_t* a2) {
    if (fsConnected == 0) return 2;
    StageWordPair(Command::AileronPair, 0x0BB6, a1, 0x0BBA, a2);
    return 0;
}

LUMVEX_EXPORT int32_t setAPAltHold(const double* value) {
    if (fsConnected == 0) return 2;
    // Unlike setAPAlt, the zero dword and the hold value are queued on the link at once rather
    // than staged for the poll.
    Batch b;
    b.AddValue<uint32_t>(0x07D8, 0);
    b.AddValue<uint32_t>(0x07D0, TruncU32(*value));
    return b.Result();
}

LUMVEX_EXPORT int32_t setAPHdgHold(const double* value) {
    return WriteDword(0x07C8, *value);
}

LUMVEX_EXPORT int32_t setAPMaster(const double* value) {
    return WriteDword(0x07BC, *value);
}

LUMVEX_EXPORT int32_t setAPAT(const double* value) {
    // fsKind 1 uses 0x0810 and any other kind 0x080C, which is the offset setAPTOGA uses for kind
    // 1.
    return WriteDword(fsKind == 1 ? 0x0810 : 0x080C, *value);
}

LUMVEX_EXPORT int32_t setAPTOGA(const double* value) {
    return WriteDword(fsKind == 1 ? 0x080C : 0x0808, *value);
}

LUMVEX_EXPORT int32_t setAPATMode(const double* mode) {
    if (fsConnected == 0) return 2;
    const int32_t m = TruncI32(*mode);
    const uint32_t speed = fsKind == 1 ? 0x07DC : 0x07D8;
    const uint32_t mach = fsKind == 1 ? 0x07E4 : 0x07E0;
    Batch b;
    // Mode 1 clears the mach dword and then sets the speed dword; mode 2 does the reverse. Any
    // other mode queues nothing and returns 0.
    if (m == 1) {
        b.AddValue<uint32_t>(mach, 0);
        b.AddValue<uint32_t>(speed, 1);
    } else if (m == 2) {
        b.AddValue<uint32_t>(speed, 0);
        b.AddValue<uint32_t>(mach, 1);
    }
    return b.Result();
}

LUMVEX_EXPORT int32_t setNDCaptain(const double* value) {
    if (fsConnected == 0) return 2;
    Batch b;
    b.AddValue<uint8_t>(0x051E, TruncU8(*value));
    return b.Result();
}

LUMVEX_EXPORT int32_t setNDCopilot(const double* value) {
    if (fsConnected == 0) return 2;
    Batch b;
    b.AddValue<uint8_t>(0x051F, TruncU8(*value));
    return b.Result();
}

LUMVEX_EXPORT int32_t fsModesSet(const double* m1, const double* m2, const double* m3) {
    if (fsConnected == 0) return 2;
    Batch b;
    b.AddValue<uint16_t>(0x0506, TruncU16(*m1));
    b.AddValue<uint16_t>(0x0508, TruncU16(*m2));
    b.AddValue<uint16_t>(0x050A, TruncU16(*m3));
    return b.Result();
}

LUMVEX_EXPORT int32_t fsWriteData(const double* lat, const double* lon, const double* alt,
                                  const double* hdg, const double* pitch, const double* bank,
                                  const double* ias, const double* tas, const double* gs,
                                  const double* vs, const double* ralt, const double* mach,
                                  const double*, const double*) {
    if (fsConnected == 0) return 2;
    // The position is encoded into the cached Position copy and sent from there. A refusal returns
    // 1 before any speed is encoded or cached.
    uint8_t* pos = At(Copy::Position, 0x0560, 36);
    PutFixed(pos, EncodeLatitude(*lat));
    PutFixed(pos + 8, EncodeLongitude(*lon));
    PutFixed(pos + 16, EncodeAltitude(*alt));
    Store<uint32_t>(pos + 24, EncodeAttitude(*pitch));
    Store<uint32_t>(pos + 28, EncodeAttitude(*bank));
    Store<uint32_t>(pos + 32, EncodeHeading(*hdg));
    if (!Link().Write(0x0560, 36, pos)) return 1;

    // Scaled factor by factor: one folded constant truncates to one unit less (100 kt: 12799).
    const auto knotsTo256 = [](double knots) {
        return TruncU32(knots * 1.7999999523162842 * 0.2777777851363761 * 256);
    };
    // Laid out as ground speed at +0, true airspeed at +4 and indicated airspeed at +8, in the
    // cached base copy.
    uint8_t* speeds = At(Copy::Base, 0x02B4, 12);
    Store<uint32_t>(speeds + 8, knotsTo256(*ias));
    Store<uint32_t>(speeds + 4, knotsTo256(*tas));
    Store<uint32_t>(speeds, TruncU32(*gs * 0.0002777777777777778 * 1851.8744855851949 * 65536));
    Batch b;
    b.Add(0x02B4, 10, speeds);
    // Worked: 1000 ft/min gives a vsWord of 1300 and 16.67 per second; Mach 0.5 gives 10240.
    const uint32_t vsWord = TruncU32(*vs * 1.3004799583846414);
    const double vsPerSecond = *vs * 0.016666666666666666;
    const uint16_t machWord = TruncU16(*mach * 20480);
    const uint32_t radio = TruncU32(*ralt * 0.304785135876431 * 65536);
    // Each value is cached before it is queued, so the cached copies hold it even when the link
    // refuses the write.
    Store<uint32_t>(At(Copy::Base, 0x02C8, 4), vsWord);
    Store<double>(At(Copy::Base, 0x31A0, 8), vsPerSecond);
    Store<uint16_t>(At(Copy::Base7, 0x11C6, 2), machWord);
    Store<uint32_t>(At(Copy::Base, 0x31E4, 4), radio);
    b.AddValue(0x02C8, vsWord);
    b.AddValue(0x31A0, vsPerSecond);
    b.AddValue(0x11C6, machWord);
    b.AddValue(0x31E4, radio);
    return b.Result();
}

LUMVEX_EXPORT int32_t fsWritePos(const double* lat, const double* lon, const double* alt,
                                 const double* hdg, const double* ias, const double* mode) {
    if (fsConnected == 0) return 2;
    // Zeroed on each call, so bytes left by an earlier call never go out; on a teleport this makes
    // the eight bytes between altitude and heading zero.
    static uint8_t block[44];
    std::memset(block, 0, sizeof block);
    // With mode 99 the position starts the block and goes out as 36 bytes at 0x0560. The speed,
    // ias truncated and then times 128 (150.9 gives 19200), is queued only if that position write
    // was accepted.
    const bool teleport = *mode == 99.0;
    uint8_t* p = teleport ? block : block + 8;
    PutFixed(p, EncodeLatitude(*lat));
    PutFixed(p + 8, EncodeLongitude(*lon));
    PutFixed(p + 16, EncodeAltitude(*alt));
    Store<uint32_t>(p + 32, EncodeHeading(*hdg));
    Batch b;
    if (teleport) {
        b.Add(0x0560, 36, block) && b.AddValue<uint32_t>(0x02BC, TruncU32(std::trunc(*ias) * 128));
    } else {
        // Otherwise the ias and mode dwords lead and the position shifts by eight. The block goes
        // out as 44 bytes at 0x0558, so the position still lands at 0x0560 and the heading at
        // 0x0580, as on a teleport.
        Store<uint32_t>(block, TruncU32(*ias));
        Store<uint32_t>(block + 4, TruncU32(*mode));
        b.Add(0x0558, 44, block);
    }
    return b.Result();
}

LUMVEX_EXPORT int32_t fsWriteLatLon(const double* lat, const double* lon) {
    if (fsConnected == 0) return 2;
    // Only 16 bytes go out at 0x0560, so the altitude and attitude that follow are not written.
    uint8_t block[16];
    PutFixed(block, EncodeLatitude(*lat));
    PutFixed(block + 8, EncodeLongitude(*lon));
    Batch b;
    b.Add(0x0560, 16, block);
    return b.Result();
}

LUMVEX_EXPORT int32_t fsWriteEngines(const double* a1, const double* a2, const double* a3,
                                     const double* a4, const double*, const double*,
                                     const double* a7, const double* a8, const double*,
                                     const double*, const double* a11, const double* a12,
                                     const double* a13) {
    if (fsConnected == 0) return 2;
    Batch b;
    // Within each engine pair the second lever goes to the lower offset: a2 before a1, and a4
    // before a3.
    b.AddValue<uint16_t>(0x0896, TruncU16(*a2 * kLever));
    b.AddValue<uint16_t>(0x0898, TruncU16(*a1 * kLever));
    b.AddValue<uint16_t>(0x092E, TruncU16(*a4 * kLever));
    b.AddValue<uint16_t>(0x0930, TruncU16(*a3 * kLever));
    // a7 and a11 are sent as their raw eight bytes.
    b.Add(0x0918, 8, a7);
    b.Add(0x09B0, 8, a11);
    b.AddValue<uint16_t>(0x08BE, TruncU16(*a8 * kEgt));
    b.AddValue<uint16_t>(0x0956, TruncU16(*a12 * kEgt));
    const uint16_t tat = TruncU16(*a13 * 256);
    // 15.2 gives 3891. A value that truncates to 0 is neither queued nor cached, so the last
    // temperature stays in place.
    if (tat != 0) {
        b.AddValue(0x11D0, tat);
        Store<uint16_t>(At(Copy::Base7, 0x11D0, 2), tat);
    }
    return b.Result();
}

LUMVEX_EXPORT int32_t fsWriteEngines34(const double* a1, const double* a2, const double* a3,
                                       const double* a4, const double*, const double*,
                                       const double*, const double* a8, const double*,
                                       const double*, const double*, const double* a12,
                                       const double*) {
    if (fsConnected == 0) return 2;
    Batch b;
    b.AddValue<uint16_t>(0x09C6, TruncU16(*a2 * kLever));
    b.AddValue<uint16_t>(0x09C8, TruncU16(*a1 * kLever));
    b.AddValue<uint16_t>(0x0A5E, TruncU16(*a4 * kLever));
    b.AddValue<uint16_t>(0x0A60, TruncU16(*a3 * kLever));
    b.AddValue<uint16_t>(0x09EE, TruncU16(*a8 * kEgt));
    b.AddValue<uint16_t>(0x0A86, TruncU16(*a12 * kEgt));
    return b.Result();
}

// Reads none of its arguments and returns 0 whether or not the link is open, as do the five
// setters after it.
LUMVEX_EXPORT int32_t fsAutoPilotSet(const void*, const void*, const void*, const void*,
                                     const void*, const void*, const void*, const void*) {
    return 0;
}

LUMVEX_EXPORT int32_t setPage(const double*) {
    return 0;
}
LUMVEX_EXPORT int32_t fsAPAltSet(const double*) {
    return 0;
}
LUMVEX_EXPORT int32_t fsAPHdgSet(const double*) {
    return 0;
}
LUMVEX_EXPORT int32_t fsAPSpeedSet(const double*) {
    return 0;
}
LUMVEX_EXPORT int32_t fsAPVSSet(const double*) {
    return 0;
}

// Reports only the connection: 2 when closed, else 0.
LUMVEX_EXPORT int32_t MCPFlow(const void*, const void*) {
    return fsConnected == 0 ? 2 : 0;
}

// When connected, 16 is written through out; otherwise out is left untouched.
LUMVEX_EXPORT int32_t gaTest(int32_t* out) {
    if (fsConnected == 0) return 2;
    *out = 16;
    return 0;
}

}  // extern "C"

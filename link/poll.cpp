// The per-frame poll: one exchange carrying every asked-for value group, the staged transfers
// and the deferred commands; decodes the flight data from the value cache.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "link/decode.h"
#include "link/exports.h"
#include "link/link_state.h"
#include "link/sim_link.h"
#include "link/staging.h"

namespace lumvex {

// Shared by the exported staging calls and the poll; each flag and request is cleared as the poll
// queues it.
Staging staging;

namespace {

// An unset or empty variable, non-numeric text, trailing characters or a value outside 0..1000 all
// give 5: "20" gives 20, while "20ms" gives 5.
int ReadPauseSetting() {
    const char* text = std::getenv("LUMVEX_POLL_PAUSE_MS");
    if (!text || !*text) return 5;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (*end != '\0' || v < 0 || v > 1000) return 5;
    return static_cast<int>(v);
}

// A setting of 0 skips the sleep entirely.
void Pause() {
    if (pollPauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pollPauseMs));
}

constexpr double kFeetPerMetre = 3.2809998989105225;

// The staged double is truncated to the staged width. The offset is cleared even when the size
// matched no case, so a bad stage is dropped rather than retried.
void QueueGenericWrite() {
    if (staging.genOffset == 0) return;
    const double v = staging.genValue;
    uint8_t bytes[8] = {};
    uint32_t size = 0;
    switch (staging.genSize) {
        case 1:
            bytes[0] = TruncU8(v);
            size = 1;
            break;
        case 2:
            Store<uint16_t>(bytes, TruncU16(v));
            size = 2;
            break;
        case 4:
            Store<uint32_t>(bytes, TruncU32(v));
            size = 4;
            break;
        case 8:
            Store<double>(bytes, v);
            size = 8;
            break;
        default:
            break;
    }
    if (size) Link().Write(staging.genOffset, size, bytes);
    staging.genOffset = 0;
}

// Each flag is cleared before its transfer is queued, so a refused read or write is not retried.
// Every slot's fetched is reset each poll, so a page is reported for one poll only, and inFlight
// is set only when the link accepted the read. Within one poll the remote push is queued before
// the pop.
void QueueBlockTransfers() {
    SimLink& link = Link();
    if (staging.popLocks) {
        staging.popLocks = 0;
        link.Read(0x5F00, 64, staging.locks);
    }
    if (staging.pushRemote) {
        staging.pushRemote = 0;
        link.Write(0x5C00, 700, staging.remoteOut);
    }
    if (staging.popRemote) {
        staging.popRemote = 0;
        link.Read(0x5C00, 700, staging.remoteIn);
    }
    for (PageSlot& slot : staging.slots) {
        slot.fetched = 0;
        slot.inFlight = 0;
        if (slot.requested != 0) {
            if (link.Read(slot.requested, 256, slot.page)) slot.inFlight = slot.requested;
            slot.requested = 0;
        }
    }
    if (staging.readNetDir) {
        staging.readNetDir = 0;
        link.Read(0x5B00, 128, staging.netDirIn);
    }
    if (staging.writeNetDir) {
        staging.writeNetDir = 0;
        link.Write(0x5B00, 128, staging.netDirOut);
    }
}

// The writes of each pending command go in order; a non-null from is read instead of the inline
// data.
void QueueCommands() {
    SimLink& link = Link();
    for (StagedCommand& c : staging.commands) {
        if (!c.pending) continue;
        c.pending = false;
        for (int i = 0; i < c.count; ++i) {
            const StagedWrite& w = c.writes[i];
            link.Write(w.offset, w.size, w.from ? w.from : w.data);
        }
    }
}

// Makes the poll's exchange; on success the queue is emptied and slots report their pages.
bool Exchange() {
    // On failure fsConnected drops to 0, so the calls that check it return 44 or 2 until the link
    // is open again. Only after success are in-flight pages promoted to fetched.
    Pause();
    if (!Link().Process()) {
        // The reconnection empties the queue, so these pages will not arrive.
        for (PageSlot& slot : staging.slots) slot.inFlight = 0;
        fsConnected = 0;
        return false;
    }
    fsConnected = 1;
    Pause();
    Link().Begin();
    for (PageSlot& slot : staging.slots) {
        if (slot.inFlight == 0) continue;
        slot.fetched = slot.inFlight;
        slot.inFlight = 0;
    }
    return true;
}

struct Altitude {
    double a0 = 0;  // altitude before correction
    double correction = 0;
    double a1 = 0;         // corrected altitude
    double shown = 0;      // output 3
    double fallbackA = 0;  // altitude the height figure starts from
};

double RawAltitude() {
    return DecodeFixed(S32(Copy::Position, 0x0574), U32(Copy::Position, 0x0570)) * kFeetPerMetre;
}

// The correction is applied only when the Base6 word is nonzero: with that word at 1013 and
// setting 1023, (1013 - 1023) * -1.845 adds 18.45. A raw altitude of 100000 or more falls back to
// the high word alone. A corrected altitude of 100000 or more is shown from Base8 0x3324, with
// fallbackA as that value minus the correction. When uncorrected values are allowed, a set byte at
// Base6 0x0B66 shows the raw altitude.
Altitude ComputeAltitude(uint16_t setting, bool allowUncorrected) {
    Altitude a;
    a.a0 = RawAltitude();
    if (a.a0 >= 100000) a.a0 = S32(Copy::Position, 0x0574) * kFeetPerMetre;
    const uint16_t ref = U16(Copy::Base6, 0x0EC6);
    if (ref != 0)
        a.correction = (static_cast<int>(ref) - static_cast<int>(setting)) * -1.8450000286102295;
    a.a1 = a.a0 + a.correction;
    a.fallbackA = a.a0;
    if (a.a1 < 100000) {
        a.shown = a.a1;
    } else {
        a.shown = S32(Copy::Base8, 0x3324);
        a.fallbackA = S32(Copy::Base8, 0x3324) - a.correction;
    }
    if (allowUncorrected && U8(Copy::Base6, 0x0B66) != 0) a.shown = RawAltitude();
    return a;
}

// The scaled word lies in (-360, 0]; adding 360 and then taking 360 off anything above 180 maps it
// into (-180, 180]: -10 stays -10, while -200 becomes 160.
double MagVarInverted() {
    double m = U16(Copy::Base, 0x02A0) * -0.005493298172950745;
    if (m < 180) m += 360;
    if (m > 180) m -= 360;
    return m;
}

// Treats the word as a fraction of a full turn and negates it: 0x40000000 is 90 and gives -90,
// while 0xC0000000 gives -270 and wraps to 90.
double Attitude(uint32_t off) {
    double v = -(U32(Copy::Position, off) * 360.0 / 4294967296.0);
    if (v < -180) v += 360;
    return v;
}

// The two factors multiply to about 2, so the result is about the raw word divided by 128: 25600
// gives about 200.
double Airspeed(uint32_t off) {
    return U32(Copy::Base, off) * (1.0 / 256) * 3.5999999046325684 * 0.5555555702727522;
}

// When the Bridge word at 0x5BC2 is nonzero, the value at 0x5BCC divided by 10 in integers is
// used. Otherwise the ground height is taken from the altitude, and a result equal to the altitude
// being shown counts as 0, as when the ground word is 0 and no correction applies. The figure is
// then scaled and truncated to 16 bits.
void ComputeHeightFigure(const Altitude& alt, bool uncorrectedShown) {
    double r;
    if (U16(Copy::Bridge, 0x5BC2) != 0) {
        r = U32(Copy::Bridge, 0x5BCC) / 10u;
    } else {
        const double ground = S32(Copy::Base, 0x0020) * 0.00390625 * kFeetPerMetre;
        r = alt.fallbackA - ground;
        if (r == (uncorrectedShown ? alt.shown : alt.a1)) r = 0;
    }
    heightFigure = TruncU16(r * 0.00390625 * kFeetPerMetre);
}

// Writes the thirteen flight-data outputs; the reduced poll drops some limits.
void WriteFlightData(double* const out[13], bool reduced) {
    const Altitude alt = ComputeAltitude(U16(Copy::Base, 0x0330), !reduced);
    ComputeHeightFigure(alt, !reduced && U8(Copy::Base6, 0x0B66) != 0);
    const double magVar = MagVarInverted();
    *out[0] = DecodeFixed(S32(Copy::Position, 0x0564), U32(Copy::Position, 0x0560)) *
              8.998425275576774e-06;
    *out[1] = DecodeFixed(S32(Copy::Position, 0x056C), U32(Copy::Position, 0x0568)) *
              8.381903171539307e-08;
    *out[2] = alt.shown;
    *out[3] = U32(Copy::Position, 0x0580) * 360.0 / 4294967296.0 + magVar;
    *out[4] = Attitude(0x0578);
    *out[5] = Attitude(0x057C);
    double ias = Airspeed(0x02BC);
    if (!reduced && ias > 10000) ias = 0;
    *out[6] = ias;
    *out[7] = Airspeed(0x02B8);
    if (reduced) {
        // The reduced vertical speed wraps like a 16-bit word: a raw 40000 becomes 40000 - 65536 =
        // -25536 before scaling.
        int64_t vs = S32(Copy::Base, 0x02C8);
        if (vs > 32000) vs -= 65536;
        *out[8] = static_cast<double>(vs) * (1.0 / 256) * 196.85999393463135;
    } else {
        *out[8] = std::clamp(F64(Copy::Base, 0x31A0) * 60, -15000.0, 15000.0);
    }
    // Only the upper 16 bits of the word are used.
    double radio = (U32(Copy::Base, 0x31E4) >> 16) * kFeetPerMetre;
    if (!reduced && radio > 150000) radio = 0;
    *out[9] = radio;
    *out[10] = U16(Copy::Base7, 0x11C6) * 4.88328938372888e-05;
    *out[11] = U16(Copy::Base3, 0x088C) * 0.0061038881767686015;
    *out[12] = magVar;
}

}  // namespace

// Read once during static initialisation; changing the variable later has no effect.
int pollPauseMs = ReadPauseSetting();

// Ignores the raw-altitude switch at Base6 0x0B66, unlike the full poll.
double IndicatedAltitude(uint16_t setting) {
    return ComputeAltitude(setting, false).shown;
}

}  // namespace lumvex

using namespace lumvex;

extern "C" {

// Order matters: the staged transfers and group reads are queued before the deferred commands, and
// the axis words only after them. Returns 44 when the link is closed and 1 when the exchange
// fails, leaving every output untouched.
LUMVEX_EXPORT int32_t fsReadData(double* lat, double* lon, double* alt, double* hdg, double* pitch,
                                 double* bank, double* ias, double* tas, double* vs, double* ralt,
                                 double* mach, double* thr1, double* magVarNeg) {
    if (fsConnected == 0) return 44;
    QueueGenericWrite();
    QueueBlockTransfers();
    QueueGroups();
    QueueCommands();
    if (progMask & 0x0002) QueueAxisAfterCommands();
    if (!Exchange()) return 1;
    double* const out[13] = {lat, lon, alt,  hdg,  pitch, bank,     ias,
                             tas, vs,  ralt, mach, thr1,  magVarNeg};
    WriteFlightData(out, false);
    return 0;
}

// Queues no staged transfers, generic write or commands; those stay staged until the next
// fsReadData.
LUMVEX_EXPORT int32_t fsReadDataMin(double* lat, double* lon, double* alt, double* hdg,
                                    double* pitch, double* bank, double* ias, double* tas,
                                    double* vs, double* ralt, double* mach, double* thr1,
                                    double* magVarNeg) {
    if (fsConnected == 0) return 44;
    QueueReducedReads();
    if (!Exchange()) return 1;
    double* const out[13] = {lat, lon, alt,  hdg,  pitch, bank,     ias,
                             tas, vs,  ralt, mach, thr1,  magVarNeg};
    WriteFlightData(out, true);
    return 0;
}

// The Panel values are read from the last poll's cache, while Ask only requests them for the next
// one. A sum above 32 reports 0, so 40 + 2 gives 0 while 1 + 2 + 8 gives 11. The mask is truncated
// to 16 bits into progMask.
LUMVEX_EXPORT int32_t fsProgSet(const double* mask, double* stateFlags, double* groundSpeed) {
    if (fsConnected == 0) return 2;
    Ask(Flag::Panel);
    int sum = U16(Copy::Panel, 0x05DC);
    if (U16(Copy::Panel, 0x0264) != 0) sum += 2;
    if (U8(Copy::Panel, 0x3541) != 0) sum += 8;
    *stateFlags = sum > 32 ? 0 : sum;
    *groundSpeed = U32(Copy::Base, 0x02B4) * (1.0 / 65536) * 0.0005399934000840228 * 3600;
    progMask = TruncU16(*mask);
    return 0;
}

// The peer word comes from the same cached Panel copy; the rest is fsProgSet.
LUMVEX_EXPORT int32_t fsProgSetEx(const double* mask, double* stateFlags, double* groundSpeed,
                                  double* peerWord) {
    if (fsConnected == 0) return 2;
    *peerWord = U16(Copy::Panel, 0x556A);
    return fsProgSet(mask, stateFlags, groundSpeed);
}

}  // extern "C"

// Companion-program data: the peer blocks at 0x04E0 and 0x5400 and the area from 0x5460,
// with the writes that companion exports stage for the next poll.
#include <cstring>

#include "link/decode.h"
#include "link/exports.h"
#include "link/staging.h"

namespace lumvex {
namespace {

using C = Copy;
// The float constant widened to double, so it carries only float precision into fsStbyGauges.
constexpr double kBaroUnit = static_cast<double>(0.000986972008831799f);

// A 16-bit field of a copy; Peer places it in PeerBlock, which most readers below use.
Field Word(Copy c, uint32_t off) {
    return {c, off, K::U16};
}
Field Peer(uint32_t off) {
    return Word(C::PeerBlock, off);
}

// Stages a block held in a value-cache copy, so its reader returns the staged values.
void StageFromCopy(Command id, Copy copy, uint32_t offset, const double* const* values, int n) {
    // The doubles go into the cached copy first, eight bytes each, and the staged write takes its
    // bytes from there. qoSetFix stages 24 bytes at 0x5460 and setTEVRWaypoint 32 bytes at 0x5860,
    // the same offsets that qoGetFix and getTEVRWaypoint read.
    uint8_t* bytes = At(copy, offset, 8 * static_cast<uint32_t>(n));
    for (int i = 0; i < n; ++i) std::memcpy(bytes + 8 * i, values[i], 8);
    StagedCommand& c = StageCommand(id);
    AddWriteFrom(c, offset, 8 * static_cast<uint32_t>(n), bytes);
}

}  // namespace
}  // namespace lumvex

using namespace lumvex;

extern "C" {

// The outputs do not follow offset order: alt from 0x04E4, vs 0x04E6, spd 0x04E0, mach 0x04E8 and
// hdg 0x04E2.
LUMVEX_EXPORT int32_t fsMCPModes(double* alt, double* vs, double* spd, double* mach, double* hdg) {
    return Serve({}, {Peer(0x04E4), Peer(0x04E6), Peer(0x04E0), Peer(0x04E8), Peer(0x04E2)}, alt,
                 vs, spd, mach, hdg);
}

// The last two words are the ones fsN1LimitsSet stages at 0x04EC and 0x04EE.
LUMVEX_EXPORT int32_t fsThrust(int32_t* t1, int32_t* t2, int32_t* t3) {
    return Serve({}, {Peer(0x04EA), Peer(0x04EC), Peer(0x04EE)}, t1, t2, t3);
}

LUMVEX_EXPORT int32_t fsPanelRead(double* w1, double* w2, double* w3, double* w4, double* w5,
                                  double* w6, double* w7, double* w8) {
    return Serve({{}, true},
                 {Peer(0x04F0), Peer(0x04F2), Peer(0x04F4), Peer(0x04F6), Peer(0x04F8),
                  Peer(0x04FA), Peer(0x04FC), Peer(0x04FE)},
                 w1, w2, w3, w4, w5, w6, w7, w8);
}

LUMVEX_EXPORT int32_t fsAPModesRead(double* o1, double* o2, double* o3) {
    // Reads back the three words that fsAPModesSet stages.
    return Serve({{}, true}, {Peer(0x0500), Peer(0x0502), Peer(0x0504)}, o1, o2, o3);
}

LUMVEX_EXPORT int32_t fsModesRead(double* o1, double* o2, double* o3) {
    // Reads the three words that fsModesSet queues.
    return Serve({}, {Peer(0x0506), Peer(0x0508), Peer(0x050A)}, o1, o2, o3);
}

LUMVEX_EXPORT int32_t fsEnginesWarn(int32_t* o1, int32_t* o2, int32_t* o3) {
    return Serve({}, {Peer(0x0506), Peer(0x0508), Peer(0x050A)}, o1, o2, o3);
}

LUMVEX_EXPORT int32_t fsMCPSwitch(double* o1) {
    return Serve({{}, true}, {Peer(0x050A)}, o1);
}

// Reads the cached words directly without Serve and always returns 0; count is both input and
// output.
LUMVEX_EXPORT int32_t fsCheck(int32_t* state, int32_t* count, int32_t* word) {
    *state = U16(C::PeerBlock, 0x0510);
    int32_t engines = U16(C::Base, 0x0AEC);
    // Worked: with count 11, engine word 2 and byte 3, count becomes 2 + 30 = 32; with count 5 it
    // becomes 2.
    if (*count > 10) engines += 10 * U8(C::Base, 0x0609);
    *count = engines;
    *word = U16(C::PeerBlock, 0x0514);
    return 0;
}

LUMVEX_EXPORT int32_t fsCDUData(int32_t* o1, int32_t* o2) {
    return Serve({}, {Peer(0x0514), Peer(0x0512)}, o1, o2);
}

LUMVEX_EXPORT int32_t fsCDUExtras(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4) {
    return Serve({}, {Peer(0x0516), Peer(0x0518), Peer(0x051A), Peer(0x052C)}, o1, o2, o3, o4);
}

LUMVEX_EXPORT int32_t fsMCPFlags(int32_t* flags) {
    return Serve({}, {Peer(0x051C)}, flags);
}

LUMVEX_EXPORT int32_t fsCDUModes(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4, int32_t* o5,
                                 int32_t* o6) {
    return Serve(
        {}, {Peer(0x0520), Peer(0x0522), Peer(0x0524), Peer(0x0526), Peer(0x0528), Peer(0x052A)},
        o1, o2, o3, o4, o5, o6);
}

LUMVEX_EXPORT int32_t fsCDUPath(int32_t* path) {
    return Serve({}, {Peer(0x052E)}, path);
}

LUMVEX_EXPORT int32_t qoVersions(double* v1, double* v2, double* v3) {
    const C w = C::PeerWords;
    // Only Serve's 2 is passed on. Otherwise the result is the cached word plus 100 (5 gives 105),
    // so a connected result is at least 100 and never equals 2.
    if (Serve({{}, true}, {Word(w, 0x5400), Word(w, 0x5402), Word(w, 0x5404)}, v1, v2, v3) == 2) {
        return 2;
    }
    return U16(C::Base7, 0x3308) + 100;
}

LUMVEX_EXPORT int32_t fsMCPInputs(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4, int32_t* o5) {
    const C w = C::PeerWords;
    return Serve(
        {{}, true},
        {Word(w, 0x5406), Word(w, 0x5408), Word(w, 0x540A), Word(w, 0x540C), Word(w, 0x540E)}, o1,
        o2, o3, o4, o5);
}

LUMVEX_EXPORT int32_t fsMCPFlips(int32_t* f1, int32_t* f2, int32_t* f3, int32_t* f4) {
    const C w = C::PeerWords;
    return Serve(
        {{}, true},
        {{w, 0x5410, K::U32}, {w, 0x5414, K::U32}, {w, 0x5418, K::U32}, {w, 0x541C, K::U32}}, f1,
        f2, f3, f4);
}

LUMVEX_EXPORT int32_t qoKeyIn(double* key, double* w2, double* cmd) {
    const C w = C::PeerWords;
    return Serve({{}, true}, {Word(w, 0x542A), Word(w, 0x542C), Word(w, 0x542E)}, key, w2, cmd);
}

LUMVEX_EXPORT int32_t fsRemoteCDU(double* o1, double* o2, double* o3, double* o4, double* o5,
                                  double* o6, double* o7, double* o8) {
    const C r = C::RemoteCdu;
    // Two words and five doubles come from the RemoteCdu copy; the eighth output is taken from
    // PeerWords instead.
    return Serve({{}, true},
                 {Word(r, 0x5430),
                  Word(r, 0x5432),
                  {r, 0x5434, K::F64},
                  {r, 0x543D, K::F64},
                  {r, 0x5446, K::F64},
                  {r, 0x544E, K::F64},
                  {r, 0x5456, K::F64},
                  Word(C::PeerWords, 0x5428)},
                 o1, o2, o3, o4, o5, o6, o7, o8);
}

LUMVEX_EXPORT int32_t qoGetFix(double* o1, double* o2, double* o3) {
    return Serve({{Flag::Fix}, true},
                 {{C::Fix, 0x5460, K::F64}, {C::Fix, 0x5468, K::F64}, {C::Fix, 0x5470, K::F64}}, o1,
                 o2, o3);
}

LUMVEX_EXPORT int32_t qoSetFix(const double* v1, const double* v2, const double* v3) {
    if (fsConnected == 0) return 2;
    const double* values[3] = {v1, v2, v3};
    StageFromCopy(Command::Fix, C::Fix, 0x5460, values, 3);
    return 0;
}

LUMVEX_EXPORT int32_t MCPFlowRead(double* o1, double* o2) {
    return Serve({{Flag::McpFlow}, true},
                 {{C::McpFlow, 0x5480, K::F64}, {C::McpFlow, 0x5488, K::F64}}, o1, o2);
}

LUMVEX_EXPORT int32_t qoSelex(double* o1, double* o2, double* o3) {
    // The one dword is handed to all three outputs.
    const Field f{C::Selex, 0x547A, K::U32};
    return Serve({{Flag::Selex}, true}, {f, f, f}, o1, o2, o3);
}

LUMVEX_EXPORT int32_t qoCDUValues(int32_t* c1, int32_t* c2, int32_t* c3, int32_t* c4, int32_t* c5,
                                  int32_t* c6) {
    const C s = C::CduSpeeds;
    // This reader and fsQOSpeeds both ask for the CduSpeeds block; between them they read the
    // words from 0x5508 to 0x551E.
    return Serve({{Flag::CduSpeeds}, true},
                 {Word(s, 0x550A), Word(s, 0x550C), Word(s, 0x5508), Word(s, 0x550E),
                  Word(s, 0x551C), Word(s, 0x551E)},
                 c1, c2, c3, c4, c5, c6);
}

LUMVEX_EXPORT int32_t fsQOSpeeds(int32_t* s1, int32_t* s2, int32_t* s3, int32_t* s4, int32_t* s5,
                                 int32_t* s6) {
    const C s = C::CduSpeeds;
    return Serve({{Flag::CduSpeeds}, true},
                 {Word(s, 0x5510), Word(s, 0x5512), Word(s, 0x5514), Word(s, 0x5516),
                  Word(s, 0x5518), Word(s, 0x551A)},
                 s1, s2, s3, s4, s5, s6);
}

LUMVEX_EXPORT int32_t fsPanelReadEx(double* w1, double* w2, double* w3, double* w4, double* w5,
                                    double* w6, double* w7, double* w8) {
    const C b = C::Base10;
    return Serve({{}, true},
                 {Word(b, 0x5520), Word(b, 0x5522), Word(b, 0x5524), Word(b, 0x5526),
                  Word(b, 0x5528), Word(b, 0x552A), Word(b, 0x552C), Word(b, 0x552E)},
                 w1, w2, w3, w4, w5, w6, w7, w8);
}

LUMVEX_EXPORT int32_t qoMip(double* o1, double* o2, double* o3, double* o4) {
    const C m = C::Mip;
    return Serve({{Flag::Mip, Flag::Fbw}},
                 {Word(m, 0x5530), Word(m, 0x56F7), Word(m, 0x6DCE), Word(m, 0x5544)}, o1, o2, o3,
                 o4);
}

LUMVEX_EXPORT int32_t qoMipFBW(double* o1, double* o2, double* o3, double* o4) {
    const C m = C::Mip;
    // Serve's result is dropped. The call returns the MipStatus word at 0x5535, the offset whose
    // Mip copy fills the first output.
    Serve({{Flag::Mip, Flag::Fbw, Flag::Failures}},
          {Word(m, 0x5535), Word(m, 0x56F7), Word(m, 0x5718), Word(m, 0x5544)}, o1, o2, o3, o4);
    return U16(C::MipStatus, 0x5535);
}

LUMVEX_EXPORT int32_t qoTempQNH(int32_t* o1, int32_t* o2) {
    return Serve({{Flag::TempQnh}}, {Word(C::TempQnh, 0x5536), Word(C::TempQnh, 0x5538)}, o1, o2);
}

LUMVEX_EXPORT int32_t fsStbyGauges(double* o1, double* o2) {
    // Asks for the block and then reads whatever the cache holds now, returning 1 whether or not
    // connected. Worked: word 16 gives 16 × 0.0625 × 0.000987 × 29.92 ≈ 0.0295 inHg for both
    // outputs.
    Ask(Flag::StbyBaro);
    // Factor by factor: a folded constant differs in the last bit for some words.
    const double inHg = U16(C::StbyBaro, 0x553E) * 0.0625 * kBaroUnit * 29.92;
    *o1 = inHg;
    *o2 = inHg;
    return 1;
}

LUMVEX_EXPORT int32_t fsStandAlone(double* s1, double* s2, double* s3, double* s4) {
    const C b = C::Base9;
    return Serve({{}, true}, {Word(b, 0x5550), Word(b, 0x5552), Word(b, 0x5554), Word(b, 0x5556)},
                 s1, s2, s3, s4);
}

LUMVEX_EXPORT int32_t qoSoundsData(double* o1, double* o2, double* o3, double* o4, double* o5,
                                   double* o6) {
    const C p = C::Panel;
    // The five fields fill o1 and o3 to o6. o2 is then set from byte 0x556D, where any nonzero
    // value gives 1. Serve's result is dropped and 0 returned.
    Serve(
        {{Flag::Panel}},
        {Word(p, 0x5562), Word(p, 0x5560), Word(p, 0x5564), {p, 0x5568, K::U8}, {p, 0x3122, K::U8}},
        o1, o3, o4, o5, o6);
    *o2 = U8(p, 0x556D) != 0 ? 1 : 0;
    return 0;
}

LUMVEX_EXPORT int32_t qoSystemsData(double* s1, double* s2, double* s3) {
    const C s = C::SystemsPeer;
    return Serve({{Flag::SystemsPeer}, false, 5},
                 {Word(s, 0x5570), Word(s, 0x5572), Word(s, 0x5574)}, s1, s2, s3);
}

LUMVEX_EXPORT int32_t qoInstData(double* i1, double* i2, double* i3) {
    const C s = C::InstPeer;
    return Serve({{Flag::InstPeer}}, {Word(s, 0x5580), Word(s, 0x5582), Word(s, 0x5584)}, i1, i2,
                 i3);
}

LUMVEX_EXPORT int32_t qoBrakes(double* o1, double* o2, double* o3, double* o4, double* o5,
                               double* o6, double* o7) {
    const C p = C::Panel;
    return Serve({{Flag::Panel}, true},
                 {{p, 0x55B0, K::U8},
                  {p, 0x55B1, K::U8},
                  Word(p, 0x55B2),
                  Word(p, 0x55B4),
                  Word(p, 0x55B6),
                  Word(p, 0x55B8),
                  Word(p, 0x55BA)},
                 o1, o2, o3, o4, o5, o6, o7);
}

LUMVEX_EXPORT int32_t qoFailFlags(double* o1, double* o2, double* o3, double* o4) {
    const C f = C::Failures;
    return Serve(
        {{Flag::Failures}, true},
        {{f, 0x55D0, K::S32}, {f, 0x55D4, K::S32}, {f, 0x55D8, K::S32}, {f, 0x55DC, K::S32}}, o1,
        o2, o3, o4);
}

LUMVEX_EXPORT int32_t qoDimmer(int32_t* d1, int32_t* d2, int32_t* d3, int32_t* d4, int32_t* d5,
                               int32_t* d6) {
    const C d = C::Dimmer;
    return Serve({{Flag::Dimmer}},
                 {{d, 0x55F0, K::U8},
                  {d, 0x55F1, K::U8},
                  {d, 0x55F2, K::U8},
                  {d, 0x55F3, K::U8},
                  {d, 0x55F4, K::U8},
                  {d, 0x55F5, K::U8}},
                 d1, d2, d3, d4, d5, d6);
}

LUMVEX_EXPORT int32_t qoDimmer2(int32_t* d1, int32_t* d2, int32_t* d3, int32_t* d4, int32_t* d5,
                                int32_t* d6) {
    const C d = C::Dimmer;
    return Serve({{Flag::Dimmer}},
                 {{d, 0x55F6, K::U8},
                  {d, 0x55F7, K::U8},
                  {d, 0x55F8, K::U8},
                  {d, 0x55F9, K::U8},
                  {d, 0x55FA, K::U8},
                  {d, 0x55F5, K::U8}},
                 d1, d2, d3, d4, d5, d6);
}

LUMVEX_EXPORT int32_t qoFailures(double* o1, double* o2, double* o3, double* o4, double* o5) {
    const C f = C::Failures;
    return Serve(
        {{Flag::Failures}, true},
        {{f, 0x574A, K::U32}, Word(f, 0x574E), Word(f, 0x55EE), Num(4), {f, 0x5749, K::U8}}, o1, o2,
        o3, o4, o5);
}

LUMVEX_EXPORT int32_t getTEVRWaypoint(double* o1, double* o2, double* o3, double* o4) {
    const C f = C::Failures;
    return Serve(
        {{Flag::TevrBlocks}, true},
        {{f, 0x5860, K::F64}, {f, 0x5868, K::F64}, {f, 0x5870, K::F64}, {f, 0x5878, K::F64}}, o1,
        o2, o3, o4);
}

// Stages four doubles through the Failures copy at 0x5860, so getTEVRWaypoint returns them at
// once.
LUMVEX_EXPORT int32_t setTEVRWaypoint(const double* v1, const double* v2, const double* v3,
                                      const double* v4) {
    if (fsConnected == 0) return 2;
    const double* values[4] = {v1, v2, v3, v4};
    StageFromCopy(Command::Waypoint, C::Failures, 0x5860, values, 4);
    return 0;
}

LUMVEX_EXPORT int32_t getTEVRSettings(double* o1, double* o2, double* o3, double* o4) {
    const C f = C::Failures;
    return Serve(
        {{Flag::TevrBlocks}, true},
        {{f, 0x5880, K::F64}, {f, 0x5888, K::F64}, {f, 0x5890, K::F64}, {f, 0x5898, K::F64}}, o1,
        o2, o3, o4);
}

LUMVEX_EXPORT int32_t getTEVRFlags(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4) {
    const C f = C::Failures;
    return Serve(
        {{Flag::TevrBlocks}, true},
        {{f, 0x58A0, K::U32}, {f, 0x58A4, K::U32}, {f, 0x58A8, K::U32}, {f, 0x58AC, K::U32}}, o1,
        o2, o3, o4);
}

LUMVEX_EXPORT int32_t qoAutopilot(double* o1, double* o2, double* o3, double* o4) {
    const C f = C::Failures;
    return Serve(
        {{Flag::TevrBlocks}, true},
        {{f, 0x58B0, K::F64}, {f, 0x58B8, K::F64}, {f, 0x58B0, K::F64}, {f, 0x58B8, K::F64}}, o1,
        o2, o3, o4);
}

LUMVEX_EXPORT int32_t qoFDValues(double* o1, double* o2, double* o3) {
    const C f = C::FdValues;
    return Serve({{Flag::FdValues}, true},
                 {{f, 0x58B0, K::F64}, {f, 0x58B8, K::F64}, {f, 0x58B8, K::F64}}, o1, o2, o3);
}

LUMVEX_EXPORT int32_t qoFBW(double* value) {
    return Serve({{Flag::Fbw}, true}, {Word(C::Fbw, 0x58FC)}, value);
}

LUMVEX_EXPORT int32_t qoACP(uint8_t* block32) {
    Ask(Flag::Acp);
    // Copies 32 bytes from the Acp copy at 0x38E0, so the caller's buffer must hold 32. Returns 1
    // with no check of the connection.
    std::memcpy(block32, At(C::Acp, 0x38E0, 32), 32);
    return 1;
}

LUMVEX_EXPORT int32_t qoSimOverride(const double* code, const double* a, const double* b,
                                    const double* c, const double* d, const double* e,
                                    const double* f) {
    if (fsConnected == 0) return 2;
    // Fills 37 bytes directly in the staging area rather than through StageCommand. a, b and c go
    // in as raw doubles at 0, 8 and 16; d, e and f as floats at 24, 28 and 32; the code byte goes
    // at 36. Ask is called only once the block is complete.
    uint8_t* block = staging.simOverride;
    std::memcpy(block, a, 8);
    std::memcpy(block + 8, b, 8);
    std::memcpy(block + 16, c, 8);
    Store<float>(block + 24, ToFloat(*d));
    Store<float>(block + 28, ToFloat(*e));
    Store<float>(block + 32, ToFloat(*f));
    block[36] = TruncU8(*code);
    Ask(Flag::SimOverride);
    return 0;
}

}  // extern "C"

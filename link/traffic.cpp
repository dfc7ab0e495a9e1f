// Traffic table, one record per call served one exchange late, and the other-simulator bridge.
#include <cstring>

#include "link/decode.h"
#include "link/exports.h"
#include "link/link_state.h"
#include "link/sim_link.h"

namespace lumvex {
namespace {

using C = Copy;

uint8_t traffic[40];       // the record last asked for by getTCAS
uint8_t closeTraffic[52];  // the record last asked for by getTCASclose

// Queues a size-byte read at 0xF080 plus the caller's slot value into buffer, then decodes buffer
// at once. Since Read only queues, the fields come from the reply of an earlier exchange. Example:
// slot 40 asks for offset 0xF0A8. It returns 0 even when the link refuses the read.
int32_t ServeSlot(uint8_t* buffer, uint32_t size, const int32_t* slot, int32_t* id, double* a,
                  double* b, double* c, int32_t* w1, int32_t* w2, int32_t* w3) {
    if (fsConnected == 0) return 2;
    Link().Read(0xF080 + static_cast<uint32_t>(*slot), size, buffer);
    *id = Load<int32_t>(buffer);
    *a = Load<float>(buffer + 4);
    *b = Load<float>(buffer + 8);
    *c = Load<float>(buffer + 12);
    *w1 = Load<uint16_t>(buffer + 16);
    *w2 = Load<uint16_t>(buffer + 18);
    *w3 = Load<int16_t>(buffer + 20);
    return 0;
}

}  // namespace

// After this, decoded fields and the label read as zeros until a reply fills the buffers.
void ClearTrafficBuffers() {
    std::memset(traffic, 0, sizeof traffic);
    std::memset(closeTraffic, 0, sizeof closeTraffic);
}

}  // namespace lumvex

using namespace lumvex;

extern "C" {

// The TcasHeader copy is filled only while progMask bit 0x0001 is set.
LUMVEX_EXPORT int32_t getTCASHeader(int32_t* count, int32_t* word) {
    return Serve({{}, true}, {{C::TcasHeader, 0xF004, K::U16}, {C::TcasHeader, 0x5520, K::U16}},
                 count, word);
}

LUMVEX_EXPORT int32_t getTCAS(const int32_t* slot, int32_t* id, double* a, double* b, double* c,
                              int32_t* w1, int32_t* w2, int32_t* w3) {
    return ServeSlot(traffic, sizeof traffic, slot, id, a, b, c, w1, w2, w3);
}

LUMVEX_EXPORT int32_t getTCASclose(const int32_t* slot, int32_t* id, double* a, double* b,
                                   double* c, int32_t* w1, int32_t* w2, int32_t* w3) {
    return ServeSlot(closeTraffic, sizeof closeTraffic, slot, id, a, b, c, w1, w2, w3);
}

// The label sits at byte 22 of the getTCAS record. Up to 18 bytes are copied, stopping at the
// first zero, and a terminator is always written, so label19 needs room for 19 bytes.
LUMVEX_EXPORT int32_t getTCASLabel(char* label19) {
    const uint8_t* label = traffic + 22;
    size_t n = 0;
    while (n < 18 && label[n] != 0) ++n;
    std::memcpy(label19, label, n);
    label19[n] = 0;
    return 0;
}

// 0x5BC2 is the same Bridge word whose nonzero value lets the BridgeAi group be queued.
LUMVEX_EXPORT int32_t fsExtendXP(double* running, double* o2, double* o3) {
    return Serve(
        {{Flag::Bridge}, true},
        {{C::Bridge, 0x5BC2, K::U16}, {C::Bridge, 0x5BCC, K::U32}, {C::Bridge, 0x5BC8, K::U32}},
        running, o2, o3);
}

LUMVEX_EXPORT int32_t xpAutopilot(double* o1, double* o2) {
    return Serve({{}, true}, {{C::Bridge, 0x5BA0, K::U32}, {C::Bridge, 0x5BB8, K::U16}}, o1, o2);
}

LUMVEX_EXPORT int32_t xpAI(double* o1, double* o2, double* o3, double* o4, double* o5, double* o6,
                           double* o7, double* o8, double* o9, double* o10, double* o11,
                           double* o12, double* o13, double* o14, double* o15, double* o16,
                           double* o17, double* o18, double* o19, double* o20, double* o21,
                           double* o22, double* o23, double* o24) {
    // Reads eight 16-byte records from the 128-byte BridgeAi copy and sends the first three int32
    // values of each to consecutive outputs. Example: k 2, j 1 reads 0x7034 into o8. While that
    // group is not queued, the values are whatever was cached last.
    if (fsConnected == 0) return 2;
    double* out[24] = {o1,  o2,  o3,  o4,  o5,  o6,  o7,  o8,  o9,  o10, o11, o12,
                       o13, o14, o15, o16, o17, o18, o19, o20, o21, o22, o23, o24};
    for (uint32_t k = 0; k < 8; ++k) {
        for (uint32_t j = 0; j < 3; ++j)
            *out[3 * k + j] = S32(C::BridgeAi, 0x7010 + 16 * k + 4 * j);
    }
    return 0;
}

}  // extern "C"

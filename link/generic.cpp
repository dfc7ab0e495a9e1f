// Generic offset access: immediate readers, queued writers and the transfers that the next
// poll makes.
#include <cstring>

#include "link/exports.h"
#include "link/link_state.h"
#include "link/sim_link.h"
#include "link/staging.h"

namespace lumvex {
namespace {

// Scratch of the immediate reads; replies of a failed exchange may land here later.
uint8_t scratch8[8];
// Four-byte landing area shared by fsReadL and the first offset of fsReadIL; its bytes are copied
// out only when the exchange returns 0.
uint8_t scratch4[4];
// Kept apart from scratch4 so that the two reads fsReadIL queues into one exchange land in
// different places.
uint8_t scratch4b[4];
uint8_t scratchKB[1024];

// Takes the caller's signed offset bit for bit, so -1 becomes 0xFFFFFFFF rather than being
// rejected.
uint32_t Off(const int32_t* off) {
    return static_cast<uint32_t>(*off);
}

// Makes one exchange for the reads just queued; empties the queue when it succeeds.
int32_t ExchangeNow() {
    // A failed exchange returns 1 without touching fsConnected, unlike the poll's exchange, so the
    // immediate readers keep trying on later calls.
    if (!Link().Process()) return 1;
    Link().Begin();
    return 0;
}

// Returns 2 when the link is not open, 1 when the read is refused or the exchange fails, and 0
// when scratch holds the reply; callers copy scratch out only on 0.
int32_t ReadNow(uint32_t offset, uint32_t size, uint8_t* scratch) {
    if (fsConnected == 0) return 2;
    if (!Link().Read(offset, size, scratch)) return 1;
    return ExchangeNow();
}

// A queued write: 0 queued, 1 refused, 2 link not open.
int32_t WriteNow(const int32_t* off, uint32_t size, const void* data) {
    // Nothing is exchanged here: the write waits in the link's queue until the next exchange,
    // whether a poll or an immediate read.
    if (fsConnected == 0) return 2;
    return Link().Write(Off(off), size, data) ? 0 : 1;
}

// Works one poll late: the request is kept for the next poll to queue, while fetched and page
// report what the previous poll brought back. A first call asking for 0x1000 returns fetched 0,
// and after a successful poll the next call returns fetched 0x1000 with that page. A requested
// value of 0 queues nothing, and each call replaces any request not yet queued.
int32_t PageSlotCall(int slot, const int32_t* requested, int32_t* fetched, uint8_t* page) {
    if (fsConnected == 0) return 2;
    PageSlot& s = staging.slots[slot];
    s.requested = static_cast<uint32_t>(*requested);
    *fetched = static_cast<int32_t>(s.fetched);
    // The whole page is copied even when fetched is 0, so the bytes mean something only when
    // fetched matches the offset asked for.
    std::memcpy(page, s.page, sizeof s.page);
    return 0;
}

}  // namespace
}  // namespace lumvex

using namespace lumvex;

extern "C" {

// Asks for two bytes but hands back only the first, so the result is always 0..255.
LUMVEX_EXPORT int32_t fsReadB(const int32_t* off, int32_t* out) {
    const int32_t r = ReadNow(Off(off), 2, scratch8);
    if (r == 0) *out = scratch8[0];
    return r;
}

// Read as unsigned: 0xFFFF comes back as 65535, not -1.
LUMVEX_EXPORT int32_t fsReadI(const int32_t* off, int32_t* out) {
    const int32_t r = ReadNow(Off(off), 2, scratch8);
    if (r == 0) *out = Load<uint16_t>(scratch8);
    return r;
}

LUMVEX_EXPORT int32_t fsReadL(const int32_t* off, int32_t* out) {
    const int32_t r = ReadNow(Off(off), 4, scratch4);
    if (r == 0) *out = Load<int32_t>(scratch4);
    return r;
}

// Both reads ride one exchange, so the two values come from the same moment. If either read is
// refused the function returns 1 without exchanging, and the outputs are written only when both
// replies arrived.
LUMVEX_EXPORT int32_t fsReadIL(const int32_t* off1, int32_t* out1, const int32_t* off2,
                               int32_t* out2) {
    if (fsConnected == 0) return 2;
    if (!Link().Read(Off(off1), 4, scratch4) || !Link().Read(Off(off2), 4, scratch4b)) return 1;
    const int32_t r = ExchangeNow();
    if (r == 0) {
        *out1 = Load<int32_t>(scratch4);
        *out2 = Load<int32_t>(scratch4b);
    }
    return r;
}

LUMVEX_EXPORT int32_t fsReadD(const int32_t* off, double* out) {
    const int32_t r = ReadNow(Off(off), 8, scratch8);
    if (r == 0) std::memcpy(out, scratch8, sizeof scratch8);  // the bytes as they are
    return r;
}

LUMVEX_EXPORT int32_t fsReadKB(const int32_t* off, uint8_t* block1024) {
    const int32_t r = ReadNow(Off(off), 1024, scratchKB);
    if (r == 0) std::memcpy(block1024, scratchKB, sizeof scratchKB);
    return r;
}

// The argument is ignored. The four bytes at 0x02C8 go straight into the Base copy of the value
// cache, the word the reduced poll turns into vertical speed.
LUMVEX_EXPORT int32_t fsRequest(const void*) {
    return ReadNow(0x02C8, 4, At(Copy::Base, 0x02C8, 4));
}

LUMVEX_EXPORT int32_t fsWriteB(const int32_t* off, const uint8_t* value) {
    return WriteNow(off, 1, value);
}

LUMVEX_EXPORT int32_t fsWriteI(const int32_t* off, const int32_t* value) {
    // Only the low 16 bits are written: 70000 (0x11170) is sent as 0x1170, that is 4464.
    const uint16_t low = static_cast<uint16_t>(static_cast<uint32_t>(*value));
    return WriteNow(off, 2, &low);
}

LUMVEX_EXPORT int32_t fsWriteL(const int32_t* off, const int32_t* value) {
    return WriteNow(off, 4, value);
}

LUMVEX_EXPORT int32_t fsWriteF(const int32_t* off, const double* value) {
    // The double is narrowed by ToFloat, and the four bytes of the resulting float are queued.
    const float f = ToFloat(*value);
    return WriteNow(off, 4, &f);
}

LUMVEX_EXPORT int32_t fsWriteD(const int32_t* off, const double* value) {
    return WriteNow(off, 8, value);
}

// Fixed-size block writers: the caller's buffer must hold at least the named number of bytes.
LUMVEX_EXPORT int32_t fsWrite100(const int32_t* off, const uint8_t* block100) {
    return WriteNow(off, 100, block100);
}

LUMVEX_EXPORT int32_t fsWrite101(const int32_t* off, const uint8_t* block101) {
    return WriteNow(off, 101, block101);
}

LUMVEX_EXPORT int32_t fsWrite120(const int32_t* off, const uint8_t* block120) {
    return WriteNow(off, 120, block120);
}

LUMVEX_EXPORT int32_t fsWriteKB(const int32_t* off, const uint8_t* block1024) {
    return WriteNow(off, 1024, block1024);
}

// Stages a single write that the next fsReadData converts and queues; a second call before then
// replaces the first. Offset 0 means nothing is staged, so a write to offset 0 is never sent, and
// a size other than 1, 2, 4 or 8 is dropped at the poll.
LUMVEX_EXPORT int32_t fsGenWrite(const int32_t* off, const int32_t* size, const double* value) {
    if (fsConnected == 0) return 2;
    staging.genOffset = Off(off);
    staging.genSize = *size;
    staging.genValue = *value;
    return 0;
}

// Slots 0 to 4 are independent, so up to five pages can be asked for in one poll.
LUMVEX_EXPORT int32_t fsRead256(const int32_t* requested, int32_t* fetched, uint8_t* page256) {
    return PageSlotCall(0, requested, fetched, page256);
}

LUMVEX_EXPORT int32_t fsRead256bis(const int32_t* requested, int32_t* fetched, uint8_t* page256) {
    return PageSlotCall(1, requested, fetched, page256);
}

LUMVEX_EXPORT int32_t fsRead256tris(const int32_t* requested, int32_t* fetched, uint8_t* page256) {
    return PageSlotCall(2, requested, fetched, page256);
}

LUMVEX_EXPORT int32_t fsRead56256(const int32_t* requested, int32_t* fetched, uint8_t* page256) {
    return PageSlotCall(3, requested, fetched, page256);
}

LUMVEX_EXPORT int32_t fsRead57256(const int32_t* requested, int32_t* fetched, uint8_t* page256) {
    return PageSlotCall(4, requested, fetched, page256);
}

// Returns the 128 bytes the last read brought and, for any nonzero request, asks the next
// fsReadData to read 0x5B00 again.
LUMVEX_EXPORT int32_t fsReadNetDir(const int16_t* request, uint8_t* block128) {
    if (fsConnected == 0) return 2;
    staging.readNetDir = *request;
    std::memcpy(block128, staging.netDirIn, sizeof staging.netDirIn);
    return 0;
}

// The block is copied into staging now, so the caller may reuse its buffer before the poll sends
// it.
LUMVEX_EXPORT int32_t fsWriteNetDir(const uint8_t* block128) {
    if (fsConnected == 0) return 2;
    std::memcpy(staging.netDirOut, block128, sizeof staging.netDirOut);
    staging.writeNetDir = 1;
    return 0;
}

// Copied into staging now; at the poll this write is queued before any PopRemote read of the same
// 700 bytes.
LUMVEX_EXPORT int32_t PushRemote(const uint8_t* block700) {
    if (fsConnected == 0) return 2;
    std::memcpy(staging.remoteOut, block700, sizeof staging.remoteOut);
    staging.pushRemote = 1;
    return 0;
}

// Gives back what the previous poll read, then asks the next poll for a fresh read.
LUMVEX_EXPORT int32_t PopRemote(uint8_t* block700) {
    if (fsConnected == 0) return 2;
    std::memcpy(block700, staging.remoteIn, sizeof staging.remoteIn);
    staging.popRemote = 1;
    return 0;
}

// Hands back the first 60 bytes of the lock block the last poll read, and asks for the next one.
LUMVEX_EXPORT int32_t PopLocks(uint8_t* block60) {
    if (fsConnected == 0) return 2;
    std::memcpy(block60, staging.locks, 60);
    staging.popLocks = 1;
    return 0;
}

}  // extern "C"

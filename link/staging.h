#pragma once
// Library-owned storage of the transfers that the next poll makes for other exports: the
// pending generic write, block transfers, page slots and the deferred commands.
#include <cstdint>
#include <cstring>

namespace lumvex {

struct PageSlot {
    uint32_t requested = 0;
    uint32_t fetched = 0;   // reported to the caller
    uint32_t inFlight = 0;  // offset queued by the last poll, reported once that poll succeeds
    uint8_t page[256] = {};
};

struct StagedWrite {
    uint32_t offset = 0;
    uint32_t size = 0;
    const uint8_t* from = nullptr;  // data kept elsewhere (a value-cache copy), else data
    uint8_t data[32] = {};
};

// Deferred commands, in the order the poll sends them.
enum class Command : uint8_t {
    ApHdg,
    HdgControls,
    AltControls,
    N1Limits,
    Waypoint,
    Fix,
    Throttle,
    ApFlags,
    ApVs,
    ApIas,
    ApMach,
    ApAlt,
    AileronPair,
    ElevatorPair,
    ElevatorSingle,
    PeerModes,
    Count
};

struct StagedCommand {
    bool pending = false;
    uint8_t count = 0;
    StagedWrite writes[4];
};

struct Staging {
    // Pending generic write (offset 0: none).
    uint32_t genOffset = 0;
    int32_t genSize = 0;
    double genValue = 0;

    int32_t popLocks = 0;
    uint8_t locks[64] = {};
    int32_t pushRemote = 0;
    uint8_t remoteOut[700] = {};
    int32_t popRemote = 0;
    uint8_t remoteIn[700] = {};
    PageSlot slots[5];
    int16_t readNetDir = 0;
    uint8_t netDirIn[128] = {};
    int32_t writeNetDir = 0;
    uint8_t netDirOut[128] = {};

    uint8_t simOverride[37] = {};
    StagedCommand commands[static_cast<int>(Command::Count)];
};

extern Staging staging;

// Starts a deferred command, replacing one staged earlier.
inline StagedCommand& StageCommand(Command id) {
    StagedCommand& c = staging.commands[static_cast<int>(id)];
    c.pending = true;
    c.count = 0;
    return c;
}

inline void AddWrite(StagedCommand& c, uint32_t offset, uint32_t size, const void* data) {
    StagedWrite& w = c.writes[c.count++];
    w.offset = offset;
    w.size = size;
    w.from = nullptr;
    std::memcpy(w.data, data, size);
}

inline void AddWriteFrom(StagedCommand& c, uint32_t offset, uint32_t size, const uint8_t* from) {
    StagedWrite& w = c.writes[c.count++];
    w.offset = offset;
    w.size = size;
    w.from = from;
}

}  // namespace lumvex

// The request block of the poll: every value group, its condition and its reads, in the order
// the poll queues them. The value cache is laid out from this table at load.
#include <algorithm>
#include <memory>
#include <vector>

#include "link/link_state.h"
#include "link/sim_link.h"
#include "link/staging.h"

namespace lumvex {

// Exports such as ServeSlot check this first and return 2 without touching the link while it is 0.
int16_t fsConnected = 0;
int16_t fsKind = 0;
int8_t titleChar = 0;
// Tested through Mask and the group conditions. Bit 0x0020 set drops every group marked full in
// Wanted. Bits 0x0001, 0x0002, 0x0004, 0x0040, 0x0080 and 0x0200 gate single groups. 0x0080 also
// picks which Axis word QueueAxisAfterCommands reads.
uint16_t progMask = 0;
uint16_t heightFigure = 0;
// One request flag per Flag value. Every group that uses kNoFlag (Flag::Count) is Rule::Always,
// and Wanted returns before FlagOf for those, so no slot is looked up at that index.
int32_t flags[static_cast<int>(Flag::Count)] = {};

namespace {

// How a group's request flag is treated by the poll.
enum class Rule : uint8_t {
    Always,         // no flag
    OneShot,        // fetched when set, cleared as queued
    Standing,       // fetched when set, never cleared
    // The flag is left as it is, so a later group sharing the same flag can still see 1 in this
    // same poll.
    EqualOne,       // fetched when exactly 1
    EqualOneClear,  // fetched when exactly 1, then cleared
};

// One transfer of size bytes at offset in the simulator block. A copy of kOwn means the reply
// lands in the group's own copy. Any other copy routes this one read elsewhere, for example the
// Position part of the PeerBlock group.
struct ReadDef {
    uint32_t offset;
    uint32_t size;
    Copy copy;
};

// One row of the poll table, tested by Wanted on every poll. When writeFrom is set, each ReadDef
// only supplies an offset and size for a write taken from that pointer. Such groups get no cache
// segment.
struct Group {
    Flag flag;
    Rule rule;
    bool full;       // only in the full block (mask bit 0x0020 clear)
    bool (*when)();  // further condition, or null
    Copy copy;       // where the reads go unless a read names another copy
    // Queued in this order. The same offset may be listed twice; both entries share one cache
    // segment.
    std::vector<ReadDef> reads;
    const uint8_t* writeFrom = nullptr;  // a staged write instead of reads
};

// Copy::Count is used as a marker, never as an index. Both TheCache and QueueGroups replace it
// with the group's copy before any lookup.
constexpr Copy kOwn = Copy::Count;
constexpr Flag kNoFlag = Flag::Count;

// True when any of the given bits is set, so Mask(0x0001 | 0x0200) holds if either one is.
bool Mask(uint16_t bits) {
    return (progMask & bits) != 0;
}

// The table is built once on first call. Its order is the queue order, and several conditions
// depend on it.
const std::vector<Group>& Groups() {
    using C = Copy;
    using F = Flag;
    using R = Rule;
    // Conditions are evaluated while queuing, before this poll's replies arrive. So U8(Base,
    // 0x0609) and U16(Bridge, 0x5BC2) see values from the last completed exchange. Oils is shared:
    // with Oils at 1, the Standing HydPeer group, the three EqualOne groups (if their conditions
    // hold) and finally the EqualOneClear group are all queued, and that last group sets Oils to
    // 0. On the next poll none of them run. With Oils at 2, only HydPeer is fetched. The RemoteCdu
    // condition holds when bit 0x0020 or 0x0004 is set.
    static const std::vector<Group> groups = {
        {F::Fix, R::OneShot, false, nullptr, C::Fix, {{0x5460, 24, kOwn}}},
        {F::Fbw, R::OneShot, false, nullptr, C::Fbw, {{0x58FC, 2, kOwn}}},
        {F::FdValues,
         R::OneShot,
         false,
         nullptr,
         C::FdValues,
         {{0x58B0, 8, kOwn}, {0x58B8, 8, kOwn}}},
        {F::WeatherProgram,
         R::OneShot,
         false,
         nullptr,
         C::WeatherProgram,
         {{0x8600, 1, kOwn},
          {0x8602, 2, kOwn},
          {0x8628, 4, kOwn},
          {0x862C, 4, kOwn},
          {0x8630, 2, kOwn}}},
        {F::Failures,
         R::OneShot,
         false,
         nullptr,
         C::Failures,
         {{0x5749, 1, kOwn},
          {0x574A, 4, kOwn},
          {0x574E, 2, kOwn},
          {0x55D0, 16, kOwn},
          {0x3308, 2, kOwn},
          {0x3306, 4, kOwn},
          {0x3322, 2, kOwn},
          {0x6FFE, 2, kOwn},
          {0x55EE, 2, kOwn},
          {0x5860, 32, kOwn},
          {0x5880, 32, kOwn},
          {0x58A0, 32, kOwn}}},
        {F::SimOverride,
         R::OneShot,
         false,
         nullptr,
         kOwn,
         {{0x11000, 37, kOwn}},
         staging.simOverride},
        {F::TevrBlocks,
         R::OneShot,
         false,
         nullptr,
         C::Failures,
         {{0x5860, 32, kOwn}, {0x5880, 32, kOwn}, {0x58A0, 32, kOwn}}},
        {F::Panel,
         R::OneShot,
         false,
         nullptr,
         C::Panel,
         {{0x55B0, 12, kOwn},
          {0x3122, 1, kOwn},
          {0x5560, 16, kOwn},
          {0x05DC, 2, kOwn},
          {0x3541, 1, kOwn},
          {0x0264, 2, kOwn},
          {0x0262, 2, kOwn}}},
        {F::SystemsPeer, R::OneShot, false, nullptr, C::SystemsPeer, {{0x5570, 6, kOwn}}},
        {F::InstPeer, R::OneShot, false, nullptr, C::InstPeer, {{0x5580, 6, kOwn}}},
        {F::Dimmer, R::OneShot, false, nullptr, C::Dimmer, {{0x55F0, 11, kOwn}}},
        {kNoFlag, R::Always, false, nullptr, C::PeerWords, {{0x5400, 48, kOwn}}},
        {kNoFlag,
         R::Always,
         true,
         nullptr,
         C::Base,
         {{0x0020, 4, kOwn},
          {0x31E4, 4, kOwn},
          {0x023B, 2, kOwn},
          {0x0238, 2, kOwn},
          {0x023A, 1, kOwn},
          {0x0246, 2, kOwn},
          {0x0240, 2, kOwn},
          {0x0274, 2, kOwn},
          {0x029C, 2, kOwn},
          {0x02A0, 2, kOwn},
          {0x0AEC, 2, kOwn},
          {0x0609, 1, kOwn},
          {0x337E, 2, kOwn},
          {0x3364, 2, kOwn},
          {0x02B4, 12, kOwn},
          {0x02C8, 4, kOwn},
          {0x31A0, 8, kOwn},
          {0x0330, 2, kOwn}}},
        {F::Weights,
         R::Standing,
         true,
         nullptr,
         C::Weights,
         {{0x30C0, 8, kOwn}, {0x3BFC, 4, kOwn}, {0x036C, 1, kOwn}, {0x036D, 1, kOwn}}},
        {F::DAngles, R::OneShot, true, nullptr, C::DAngles, {{0x2E98, 48, kOwn}}},
        {F::AirbusExtra,
         R::Standing,
         true,
         nullptr,
         C::AirbusExtra,
         {{0x48F0, 16, kOwn}, {0x5490, 4, kOwn}}},
        {F::TempQnh, R::OneShot, true, nullptr, C::TempQnh, {{0x5536, 4, kOwn}}},
        {F::Mip,
         R::OneShot,
         true,
         nullptr,
         C::Mip,
         {{0x5530, 2, kOwn},
          {0x5535, 2, kOwn},
          {0x5544, 2, kOwn},
          {0x56F7, 2, kOwn},
          {0x6DCE, 2, kOwn},
          {0x5718, 2, kOwn}}},
        {kNoFlag, R::Always, true, nullptr, C::MipStatus, {{0x5535, 2, kOwn}}},
        {F::StbyBaro, R::OneShot, true, nullptr, C::StbyBaro, {{0x553E, 2, kOwn}}},
        {F::Acp, R::OneShot, true, nullptr, C::Acp, {{0x38E0, 32, kOwn}}},
        {kNoFlag, R::Always, true, nullptr, C::Base2, {{0x0366, 2, kOwn}, {0x036E, 1, kOwn}}},
        {kNoFlag,
         R::Always,
         false,
         nullptr,
         C::PeerBlock,
         {{0x04E0, 80, kOwn}, {0x0560, 36, C::Position}}},
        {F::Autopilot, R::OneShot, true, nullptr, C::Autopilot, {{0x07BC, 88, kOwn}}},
        {kNoFlag, R::Always, true, nullptr, C::Base3, {{0x0844, 56, kOwn}, {0x088C, 2, kOwn}}},
        {F::Levers,
         R::OneShot,
         true,
         nullptr,
         C::Levers,
         {{0x0924, 2, kOwn},
          {0x09BC, 2, kOwn},
          {0x0A54, 2, kOwn},
          {0x08B2, 2, kOwn},
          {0x094A, 2, kOwn},
          {0x09E2, 2, kOwn},
          {0x0A7A, 2, kOwn},
          {0x0890, 2, kOwn},
          {0x0928, 2, kOwn},
          {0x09C0, 2, kOwn},
          {0x0A58, 2, kOwn},
          {0x0BCC, 4, kOwn},
          {0x088E, 2, kOwn},
          {0x0926, 2, kOwn},
          {0x0890, 2, kOwn},
          {0x0928, 2, kOwn}}},
        {F::Engines12,
         R::Standing,
         true,
         nullptr,
         C::Engines12,
         {{0x0898, 2, kOwn}, {0x0930, 2, kOwn}, {0x0896, 2, kOwn}, {0x092E, 2, kOwn}}},
        {F::Oils, R::Standing, true, nullptr, C::HydPeer, {{0x55E0, 12, kOwn}}},
        {F::SysHyd, R::Standing, true, nullptr, C::SysHyd, {{0x56D8, 8, kOwn}}},
        {F::Overrides,
         R::OneShot,
         true,
         nullptr,
         C::Overrides,
         {{0x5800, 41, kOwn}, {0x5852, 8, kOwn}}},
        {F::Starters,
         R::OneShot,
         true,
         nullptr,
         C::Starters,
         {{0x0890, 6, kOwn}, {0x0928, 6, kOwn}, {0x09C0, 6, kOwn}, {0x0A58, 6, kOwn}}},
        {F::RealThrottles,
         R::OneShot,
         true,
         nullptr,
         C::RealThrottles,
         {{0x3330, 8, kOwn}, {0x5910, 20, kOwn}, {0x0888, 1, kOwn}}},
        {F::Rates, R::OneShot, true, nullptr, C::Rates, {{0x0BEC, 12, kOwn}, {0x30A8, 24, kOwn}}},
        {F::McpFlow, R::OneShot, true, nullptr, C::McpFlow, {{0x5480, 8, kOwn}, {0x5488, 8, kOwn}}},
        {F::Electrical, R::OneShot, true, nullptr, C::Electrical, {{0x2834, 8, kOwn}}},
        {F::LeFlaps, R::OneShot, true, nullptr, C::LeFlaps, {{0x30E8, 8, kOwn}}},
        {F::Gps,
         R::OneShot,
         true,
         nullptr,
         C::Gps,
         {{0x6004, 4, kOwn}, {0x60AC, 8, kOwn}, {0x60B4, 8, kOwn}, {0x6058, 8, kOwn}}},
        {kNoFlag,
         R::Always,
         true,
         [] { return Mask(0x0001 | 0x0200); },
         C::EngineBlocks,
         {{0x08B8, 38, kOwn}}},
        {F::PropRpm,
         R::Standing,
         true,
         nullptr,
         C::PropRpm,
         {{0x2400, 8, kOwn},
          {0x2500, 8, kOwn},
          {0x2600, 8, kOwn},
          {0x2700, 8, kOwn},
          {0x2408, 8, kOwn},
          {0x2508, 8, kOwn},
          {0x2608, 8, kOwn},
          {0x2708, 8, kOwn}}},
        {F::RjEngines,
         R::Standing,
         true,
         [] { return Mask(0x0001); },
         C::RjEngines,
         {{0x2028, 24, kOwn}, {0x2128, 24, kOwn}, {0x08E8, 20, kOwn}, {0x0980, 20, kOwn}}},
        {F::RjEngines34,
         R::Standing,
         true,
         [] { return Mask(0x0001) && FlagOf(Flag::RjEngines) != 0; },
         C::RjEngines34,
         {{0x2228, 24, kOwn}, {0x2328, 24, kOwn}}},
        {F::Oils,
         R::EqualOne,
         true,
         [] { return Mask(0x0001); },
         C::EngineBlocks,
         {{0x08B8, 38, kOwn}, {0x0950, 38, kOwn}}},
        {F::Oils,
         R::EqualOne,
         true,
         [] { return Mask(0x0001) && FlagOf(Flag::RjEngines34) != 0; },
         C::Rj34Copies,
         {{0x0A18, 20, kOwn}, {0x0AB0, 20, kOwn}, {0x37E8, 8, kOwn}, {0x3728, 8, kOwn}}},
        {F::Oils,
         R::EqualOne,
         true,
         [] { return Mask(0x0001); },
         C::RjCopies,
         {{0x37E8, 8, kOwn}, {0x3728, 8, kOwn}}},
        {F::Oils,
         R::EqualOneClear,
         true,
         [] { return Mask(0x0001); },
         C::EngineBlocks,
         {{0x09E8, 38, kOwn},
          {0x0A80, 38, kOwn},
          {0x09C6, 2, kOwn},
          {0x09C8, 2, kOwn},
          {0x0A5E, 2, kOwn},
          {0x0A60, 2, kOwn},
          {0x0918, 8, kOwn},
          {0x09B0, 8, kOwn},
          {0x0A48, 8, kOwn},
          {0x0AE0, 8, kOwn}}},
        {kNoFlag,
         R::Always,
         true,
         [] { return U8(Copy::Base, 0x0609) == 3; },
         C::EngineType3,
         {{0x0908, 4, kOwn}}},
        {F::Fuel,
         R::Standing,
         true,
         nullptr,
         C::Fuel,
         {{0x0AF4, 2, kOwn}, {0x0B74, 56, kOwn}, {0x1244, 4, kOwn}, {0x1248, 4, kOwn}}},
        {F::Axes,
         R::Standing,
         true,
         nullptr,
         C::Axes,
         {{0x0BB2, 2, kOwn}, {0x0BB6, 2, kOwn}, {0x0BBA, 2, kOwn}, {0x0BD0, 2, kOwn}}},
        {kNoFlag,
         R::Always,
         true,
         nullptr,
         C::Base4,
         {{0x0BC8, 2, kOwn},
          {0x0BCA, 2, kOwn},
          {0x0BC0, 2, kOwn},
          {0x0BE0, 2, kOwn},
          {0x3101, 7, kOwn}}},
        {F::ControlsIn,
         R::Standing,
         true,
         nullptr,
         C::ControlsIn,
         {{0x0BC4, 2, kOwn},
          {0x0BC6, 2, kOwn},
          {0x0C08, 2, kOwn},
          {0x0C0A, 2, kOwn},
          {0x0BC8, 2, kOwn},
          {0x0BDC, 2, kOwn},
          {0x0BD0, 2, kOwn},
          {0x0BE8, 2, kOwn}}},
        {kNoFlag, R::Always, true, nullptr, C::Base5, {{0x0BF0, 4, kOwn}, {0x32FC, 2, kOwn}}},
        {F::Ga,
         R::EqualOne,
         true,
         nullptr,
         C::GaSwitches,
         {{0x0C59, 2, kOwn},
          {0x0C6C, 2, kOwn},
          {0x3AB8, 4, kOwn},
          {0x3B78, 4, kOwn},
          {0x0778, 48, kOwn},
          {0x060C, 2, kOwn}}},
        {F::Selex, R::EqualOne, true, nullptr, C::Selex, {{0x547A, 4, kOwn}}},
        {kNoFlag,
         R::Always,
         true,
         [] { return Mask(0x0040); },
         C::GaEngines,
         {{0x08C8, 2, kOwn}, {0x0960, 2, kOwn}, {0x08C0, 2, kOwn}, {0x0958, 2, kOwn},
          {0x0918, 8, kOwn}, {0x09B0, 8, kOwn}, {0x037C, 2, kOwn}, {0x0B18, 8, kOwn},
          {0x0AF8, 2, kOwn}, {0x2880, 8, kOwn}, {0x0B6A, 1, kOwn}, {0x0B71, 1, kOwn},
          {0x0B73, 1, kOwn}, {0x02CC, 8, kOwn}, {0x37F0, 8, kOwn}, {0x3730, 8, kOwn},
          {0x0892, 2, kOwn}, {0x092A, 2, kOwn}, {0x0890, 2, kOwn}, {0x0C3E, 2, kOwn},
          {0x0C6C, 2, kOwn}, {0x08B2, 2, kOwn}, {0x3125, 2, kOwn}, {0x028C, 1, kOwn},
          {0x0281, 1, kOwn}, {0x0280, 1, kOwn}, {0x3548, 8, kOwn}}},
        {F::Ga, R::Standing, true, nullptr, C::GaAttitude, {{0x2EE8, 8, kOwn}, {0x2EF0, 8, kOwn}}},
        {F::XNew, R::Standing, true, nullptr, C::XNew, {{0x0B50, 16, kOwn}}},
        {F::Standby,
         R::Standing,
         true,
         nullptr,
         C::Standby,
         {{0x311E, 2, kOwn}, {0x3120, 2, kOwn}, {0x3118, 16, kOwn}}},
        {F::Radios,
         R::Standing,
         true,
         nullptr,
         C::Radios,
         {{0x3300, 2, kOwn},
          {0x0C48, 26, kOwn},
          {0x0C29, 4, kOwn},
          {0x0C33, 4, kOwn},
          {0x02D4, 2, kOwn},
          {0x02D6, 2, kOwn},
          {0x02D8, 2, kOwn},
          {0x034C, 12, kOwn},
          {0x0C6A, 2, kOwn},
          {0x0C6E, 1, kOwn},
          {0x0C6F, 1, kOwn},
          {0x0BAC, 6, kOwn},
          {0x3000, 8, kOwn},
          {0x301F, 8, kOwn},
          {0x303E, 8, kOwn}}},
        {F::Vor0, R::OneShot, true, nullptr, C::Vor0, {{0x5494, 12, kOwn}}},
        {kNoFlag,
         R::Always,
         true,
         nullptr,
         C::Base6,
         {{0x0EC6, 2, kOwn}, {0x0B66, 1, kOwn}, {0x0E8A, 2, kOwn}}},
        {F::Weather,
         R::Standing,
         true,
         nullptr,
         C::Weather,
         {{0x0E90, 2, kOwn}, {0x0E92, 2, kOwn}, {0x0ECA, 34, kOwn}, {0x0EEE, 2, C::LayerTop}}},
        {F::Angles,
         R::OneShot,
         true,
         nullptr,
         C::Angles,
         {{0x11BA, 2, kOwn},
          {0x11BE, 2, kOwn},
          {0x2ED0, 8, kOwn},
          {0x2ED8, 8, kOwn},
          {0x2E98, 8, kOwn},
          {0x2EA8, 8, kOwn},
          {0x2EB8, 8, kOwn}}},
        {kNoFlag,
         R::Always,
         true,
         nullptr,
         C::Base7,
         {{0x11C6, 2, kOwn},
          {0x0E8C, 2, kOwn},
          {0x11D0, 2, kOwn},
          {0x1278, 2, kOwn},
          {0x132C, 4, kOwn},
          {0x2EE0, 4, kOwn},
          {0x2F80, 1, kOwn},
          {0x3308, 2, kOwn}}},
        {F::Accel, R::Standing, true, nullptr, C::Accel, {{0x3060, 32, kOwn}}},
        {kNoFlag, R::Always, true, nullptr, C::Base8, {{0x3324, 4, kOwn}}},
        {F::Bridge, R::Standing, true, nullptr, C::Bridge, {{0x5BA0, 48, kOwn}}},
        {kNoFlag, R::Always, true, nullptr, C::Base9, {{0x5550, 8, kOwn}}},
        {F::Axis,
         R::Standing,
         true,
         nullptr,
         C::Axis,
         {{0x3328, 2, kOwn},
          {0x332A, 2, kOwn},
          {0x332C, 2, kOwn},
          {0x584A, 2, kOwn},
          {0x584C, 2, kOwn},
          {0x5280, 2, kOwn}}},
        {F::Axis, R::Standing, true, [] { return Mask(0x0080); }, C::Axis, {{0x3330, 2, kOwn}}},
        {F::Axis, R::Standing, true, [] { return !Mask(0x0080); }, C::Axis, {{0x332E, 2, kOwn}}},
        {F::Axis, R::Standing, true, nullptr, C::Axis, {{0x310A, 2, kOwn}}},
        {F::Trim,
         R::EqualOne,
         true,
         nullptr,
         C::Trim,
         {{0x2EC0, 8, kOwn},
          {0x2EB0, 8, kOwn},
          {0x0C04, 2, kOwn},
          {0x0C02, 2, kOwn},
          {0x0C0A, 4, kOwn},
          {0x5720, 2, kOwn},
          {0x573E, 2, kOwn}}},
        {kNoFlag,
         R::Always,
         true,
         [] { return Mask(0x0001 | 0x0002 | 0x0040); },
         C::Switches,
         {{0x3101, 4, kOwn}, {0x0D0C, 2, kOwn}}},
        {kNoFlag, R::Always, true, nullptr, C::Base10, {{0x3380, 4, kOwn}, {0x5520, 20, kOwn}}},
        {kNoFlag,
         R::Always,
         false,
         [] { return (!Mask(0x0020) && Mask(0x0004)) || Mask(0x0020); },
         C::RemoteCdu,
         {{0x5430, 2, kOwn},
          {0x5432, 2, kOwn},
          {0x5434, 8, kOwn},
          {0x543D, 8, kOwn},
          {0x5446, 8, kOwn},
          {0x544E, 8, kOwn},
          {0x5456, 8, kOwn}}},
        {kNoFlag,
         R::Always,
         false,
         [] { return U16(Copy::Bridge, 0x5BC2) != 0; },
         C::BridgeAi,
         {{0x7010, 128, kOwn}}},
        {kNoFlag, R::Always, false, nullptr, C::Base11, {{0x0C1A, 2, kOwn}}},
        {F::CduSpeeds, R::Standing, false, nullptr, C::CduSpeeds, {{0x5508, 24, kOwn}}},
        {kNoFlag,
         R::Always,
         false,
         [] { return Mask(0x0001); },
         C::TcasHeader,
         {{0x5520, 2, kOwn}, {0xF004, 2, kOwn}}},
    };
    return groups;
}

// One cached copy of one read: (copy, offset, size) and where its bytes live.
struct Segment {
    Copy copy;
    uint32_t offset;
    uint32_t size;
    // Points into Cache::arena. It is set only after every segment is known, because the arena's
    // size is the sum of all segment sizes.
    uint8_t* bytes;
};

// segments is indexed by Copy value. Within each list, segments keep first-seen table order.
struct Cache {
    std::vector<Segment> segments[static_cast<int>(Copy::Count)];
    std::unique_ptr<uint8_t[]> arena;
    uint8_t spare[256] = {};  // answers a lookup that no copy covers
};

// Exact match on offset and size, not containment, and a linear scan of that copy's list. It
// returns null when no read in the table has this triple. Dest, QueueReducedReads and
// QueueAxisAfterCommands dereference the result, so they rely on the triple being listed.
Segment* Find(Cache& cache, Copy copy, uint32_t offset, uint32_t size) {
    for (Segment& s : cache.segments[static_cast<int>(copy)]) {
        if (s.offset == offset && s.size == size) return &s;
    }
    return nullptr;
}

// Laid out once, on first use. The first pass collects unique segments and adds up their sizes.
// The arena is allocated once that total is known. The second pass hands out consecutive ranges,
// copy by copy in enum order. Example: the Levers group lists 16 reads (15 of 2 bytes, one of 4,
// 34 bytes), but 0x0890 and 0x0928 appear twice. That gives 14 segments and 30 bytes.
Cache& TheCache() {
    static Cache cache = [] {
        Cache c;
        size_t total = 0;
        auto add = [&](Copy copy, uint32_t off, uint32_t size) {
            if (Find(c, copy, off, size)) return;
            c.segments[static_cast<int>(copy)].push_back({copy, off, size, nullptr});
            total += size;
        };
        for (const Group& g : Groups()) {
            // The write-from group carries kOwn as its copy, so it must be skipped here to keep
            // Copy::Count from being used as an index.
            if (g.writeFrom) continue;
            for (const ReadDef& r : g.reads)
                add(r.copy == kOwn ? g.copy : r.copy, r.offset, r.size);
        }
        // make_unique of an array value-initialises the bytes, so every copy reads as zeros until
        // its first reply arrives.
        c.arena = std::make_unique<uint8_t[]>(total);
        size_t pos = 0;
        for (auto& list : c.segments) {
            for (Segment& s : list) {
                s.bytes = c.arena.get() + pos;
                pos += s.size;
            }
        }
        // Moving the unique_ptr keeps the same heap block, so the bytes pointers set above stay
        // valid in the returned cache.
        return c;
    }();
    return cache;
}

// Gives the reply destination for one queued read. The triple is always taken from the table, so
// Find has a match.
uint8_t* Dest(Copy copy, uint32_t offset, uint32_t size) {
    return Find(TheCache(), copy, offset, size)->bytes;
}

// The checks run in order: the full/mask test, then the condition, then the flag. A OneShot flag
// is therefore cleared only when the group is actually queued. For example, DAngles stays
// requested while bit 0x0020 is set and is fetched once that bit clears.
bool Wanted(const Group& g) {
    if (g.full && Mask(0x0020)) return false;
    if (g.when && !g.when()) return false;
    if (g.rule == Rule::Always) return true;
    // A reference, so the clearing rules below write back into the shared flag.
    int32_t& f = FlagOf(g.flag);
    switch (g.rule) {
        case Rule::OneShot:
            if (f == 0) return false;
            f = 0;
            return true;
        case Rule::Standing:
            return f != 0;
        case Rule::EqualOne:
            return f == 1;
        case Rule::EqualOneClear:
            if (f != 1) return false;
            f = 0;
            return true;
        case Rule::Always:
            break;
    }
    return true;
}

}  // namespace

// Containment lookup: it returns the first segment of that copy, in table order, that holds the
// whole width-byte range. Example: At(Bridge, 0x5BC2, 2) lands in the 48-byte segment at 0x5BA0,
// 0x22 bytes in.
uint8_t* At(Copy copy, uint32_t offset, uint32_t width) {
    Cache& cache = TheCache();
    for (Segment& s : cache.segments[static_cast<int>(copy)]) {
        if (offset >= s.offset && offset + width <= s.offset + s.size) {
            return s.bytes + (offset - s.offset);
        }
    }
    // When no segment covers the range, the shared spare is zeroed again on each miss, so an
    // uncovered value reads as 0.
    std::fill(std::begin(cache.spare), std::end(cache.spare), 0);
    return cache.spare;
}

// Walks the table once, asking Wanted about each group. A write-from group turns each of its
// ReadDefs into a write, so SimOverride sends its 37 staged bytes to 0x11000. Every other group
// queues reads into its cache slots. Replies are copied there only when Link().Process runs.
void QueueGroups() {
    SimLink& link = Link();
    for (const Group& g : Groups()) {
        if (!Wanted(g)) continue;
        for (const ReadDef& r : g.reads) {
            if (g.writeFrom) {
                link.Write(r.offset, r.size, g.writeFrom);
            } else {
                const Copy c = r.copy == kOwn ? g.copy : r.copy;
                link.Read(r.offset, r.size, Dest(c, r.offset, r.size));
            }
        }
    }
}

}  // namespace lumvex

namespace lumvex {

// A fixed subset of the table's reads, queued without Wanted, so no flag is tested or cleared
// except that Fuel is read whenever its flag is nonzero. The EngineType3 test repeats that group's
// condition. The Position read follows PeerBlock as in the table.
void QueueReducedReads() {
    SimLink& link = Link();
    auto read = [&](Copy c, uint32_t off, uint32_t size) {
        link.Read(off, size, Find(TheCache(), c, off, size)->bytes);
    };
    for (uint32_t off : {0x0020u, 0x31E4u}) read(Copy::Base, off, 4);
    read(Copy::Base, 0x029C, 2);
    read(Copy::Base, 0x02A0, 2);
    read(Copy::Base, 0x02B4, 12);
    read(Copy::Base, 0x02C8, 4);
    read(Copy::Base, 0x0330, 2);
    read(Copy::PeerBlock, 0x04E0, 80);
    read(Copy::Position, 0x0560, 36);
    read(Copy::Base, 0x337E, 2);
    read(Copy::Base, 0x3364, 2);
    if (U8(Copy::Base, 0x0609) == 3) read(Copy::EngineType3, 0x0908, 4);
    if (FlagOf(Flag::Fuel) != 0) {
        read(Copy::Fuel, 0x0AF4, 2);
        read(Copy::Fuel, 0x0B74, 56);
        read(Copy::Fuel, 0x1244, 4);
        read(Copy::Fuel, 0x1248, 4);
    }
    read(Copy::Base7, 0x11C6, 2);
    read(Copy::Base7, 0x11D0, 2);
    read(Copy::Base8, 0x3324, 4);
    read(Copy::PeerWords, 0x5400, 48);
    read(Copy::Base10, 0x5520, 20);
}

// Re-reads three Axis words on their own. The 0x0080 choice between 0x3330 and 0x332E matches the
// two conditional Axis groups in the table.
void QueueAxisAfterCommands() {
    SimLink& link = Link();
    auto read = [&](uint32_t off) {
        link.Read(off, 2, Find(TheCache(), Copy::Axis, off, 2)->bytes);
    };
    read(0x332C);
    read((progMask & 0x0080) ? 0x3330 : 0x332E);
    read(0x310A);
}

}  // namespace lumvex

#pragma once
// Process-wide state of the link library: connection flags, the program mask, the request
// flags of the value groups and the value cache that the poll fills.
#include <cstdint>

#include "link/wrap_convert.h"

namespace lumvex {

extern int16_t fsConnected;
extern int16_t fsKind;
extern int8_t titleChar;
extern uint16_t progMask;
extern uint16_t heightFigure;  // computed by every successful poll for the cloud-layer readers

// Request flags of the value groups; a reader sets its flag, the poll reads the flags.
enum class Flag : uint8_t {
    Fix,
    Fbw,
    FdValues,
    WeatherProgram,
    Failures,
    SimOverride,
    TevrBlocks,
    Panel,
    SystemsPeer,
    InstPeer,
    Dimmer,
    Weights,
    DAngles,
    AirbusExtra,
    TempQnh,
    Mip,
    StbyBaro,
    Acp,
    Autopilot,
    Levers,
    Engines12,
    Oils,
    SysHyd,
    Overrides,
    Starters,
    RealThrottles,
    Rates,
    McpFlow,
    Electrical,
    LeFlaps,
    Gps,
    PropRpm,
    RjEngines,
    RjEngines34,
    Fuel,
    Axes,
    ControlsIn,
    Ga,
    Selex,
    XNew,
    Standby,
    Radios,
    Vor0,
    Weather,
    Angles,
    Accel,
    Bridge,
    Axis,
    Trim,
    CduSpeeds,
    Count
};
extern int32_t flags[static_cast<int>(Flag::Count)];
inline int32_t& FlagOf(Flag f) {
    return flags[static_cast<int>(f)];
}
inline void Ask(Flag f) {
    FlagOf(f) = 1;
}

// Copies of the value cache: the bytes one group (or a named part of it) fetched.
enum class Copy : uint8_t {
    Fix,
    Fbw,
    FdValues,
    WeatherProgram,
    Failures,
    Panel,
    SystemsPeer,
    InstPeer,
    Dimmer,
    PeerWords,
    Base,
    Weights,
    DAngles,
    AirbusExtra,
    TempQnh,
    Mip,
    MipStatus,
    StbyBaro,
    Acp,
    Base2,
    PeerBlock,
    Position,
    Autopilot,
    Base3,
    Levers,
    Engines12,
    HydPeer,
    SysHyd,
    Overrides,
    Starters,
    RealThrottles,
    Rates,
    McpFlow,
    Electrical,
    LeFlaps,
    Gps,
    EngineBlocks,
    PropRpm,
    RjEngines,
    RjEngines34,
    Rj34Copies,
    RjCopies,
    EngineType3,
    Fuel,
    Axes,
    Base4,
    ControlsIn,
    Base5,
    GaSwitches,
    Selex,
    GaEngines,
    GaAttitude,
    XNew,
    Standby,
    Radios,
    Vor0,
    Base6,
    Weather,
    LayerTop,
    Angles,
    Base7,
    Accel,
    Base8,
    Bridge,
    Base9,
    Axis,
    Trim,
    Switches,
    Base10,
    RemoteCdu,
    BridgeAi,
    Base11,
    CduSpeeds,
    TcasHeader,
    Count
};

// Cached bytes of a copy covering [offset, offset + width); never null.
uint8_t* At(Copy copy, uint32_t offset, uint32_t width);

inline uint8_t U8(Copy c, uint32_t off) {
    return *At(c, off, 1);
}
inline uint16_t U16(Copy c, uint32_t off) {
    return Load<uint16_t>(At(c, off, 2));
}
inline uint32_t U32(Copy c, uint32_t off) {
    return Load<uint32_t>(At(c, off, 4));
}
inline int16_t S16(Copy c, uint32_t off) {
    return Load<int16_t>(At(c, off, 2));
}
inline int32_t S32(Copy c, uint32_t off) {
    return Load<int32_t>(At(c, off, 4));
}
inline float F32(Copy c, uint32_t off) {
    return Load<float>(At(c, off, 4));
}
inline double F64(Copy c, uint32_t off) {
    return Load<double>(At(c, off, 8));
}

// Queues the reads of every value group whose condition holds, in table order.
void QueueGroups();
// Empties the traffic and close-traffic buffers: a reopened link serves nothing stale.
void ClearTrafficBuffers();
// Queues the fixed reads of the reduced poll.
void QueueReducedReads();
// Queues the axis words that mask bit 0x0002 asks for after the deferred commands.
void QueueAxisAfterCommands();

// Pause before and after the poll's exchange, in milliseconds (LUMVEX_POLL_PAUSE_MS, default 5).
extern int pollPauseMs;

}  // namespace lumvex

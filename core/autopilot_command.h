#pragma once
// The autopilot companion's command word and the commands the warnings and displays send it.
#include <cstdint>

inline constexpr int32_t kApCommandOffset = 0x04F2;
inline constexpr int32_t kApDisconnect = 99;    // disconnect the autopilot
inline constexpr int32_t kAthrDisconnect = 20;  // disconnect the auto-thrust

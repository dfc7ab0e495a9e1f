#pragma once
// Cockpit switches and ECAM control-panel keys and lights that the ECAM frame polls and
// answers with simulator writes.
#include <cstdint>

inline constexpr int32_t kEcpKeysOffset = 0x5545;     // CLR/STS key code, 1 byte
inline constexpr int32_t kRudderTrimOffset = 0x2EC0;  // rudder trim, 8-byte float
inline constexpr int32_t kEcpLightsOffset = 0x5535;   // control-panel light bits, 1 byte

// CLR/STS keys and the rudder trim switches, while the systems companion runs.
void PollEcpKeysAndRudderTrim();
// Master switches while the aircraft is unpowered, and the control-panel lights.
void MasterSwitchesAndEcpLights();
// The control-panel light byte of the current failure and status state.
int16_t EcpLightByte();

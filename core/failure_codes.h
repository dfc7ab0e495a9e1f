#pragma once
// The failure codes of the systems companion (seven digits: the ATA chapter, then the
// failure), named once here and used by name everywhere. Keep each chapter sorted by code.
#include <cstdint>

// 21 air conditioning and pressurisation

inline constexpr int32_t kFailExcessCabAlt = 2100040;
inline constexpr int32_t kFailExcessCabAltSys1 = 2100170;

// 22 auto flight

inline constexpr int32_t kFailAthrOff = 2200053;

// 24 electrical power

inline constexpr int32_t kFailGen1Fault = 2400011;
inline constexpr int32_t kFailGen2Fault = 2400012;
inline constexpr int32_t kFailApuGenFault = 2400020;
inline constexpr int32_t kFailElecEmerConfig = 2400030;
inline constexpr int32_t kFailAcBus1Fault = 2400090;
inline constexpr int32_t kFailAcBus1EssFault = 2400100;

// 26 fire protection

// 27 flight controls

// 28 fuel

// 29 hydraulic power

// 30 ice and rain protection

// 31 indicating and recording

inline constexpr int32_t kFailStatusOneShot = 3100033;
inline constexpr int32_t kFailSdac12Fault = 3100043;

// 32 landing gear

// 34 navigation

// 36 pneumatic

// 49 auxiliary power unit

inline constexpr int32_t kFailApuAutoShutdown = 4900030;
inline constexpr int32_t kFailApuLowOil = 4900033;

// 70-80 engines

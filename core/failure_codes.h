#pragma once
// The failure codes of the systems companion (seven digits: the ATA chapter, then the
// failure), named once here and used by name everywhere. Keep each chapter sorted by code.
#include <cstdint>

// 21 air conditioning and pressurisation

inline constexpr int32_t kFailExcessCabAlt = 2100040;
inline constexpr int32_t kFailExcessCabAltSys1 = 2100170;

// 22 auto flight
constexpr int32_t kFailAp1Off = 2200011;         // AUTO FLT AP OFF, autopilot 1
constexpr int32_t kFailAp2Off = 2200012;         // AUTO FLT AP OFF, autopilot 2
constexpr int32_t kFailAp1Disconnect = 2200051;  // AUTO FLT AP OFF, autopilot 1 (warning)
constexpr int32_t kFailAp2Disconnect = 2200052;  // AUTO FLT AP OFF, autopilot 2 (warning)
constexpr int32_t kFailFac1Fault = 2200191;      // AUTO FLT FAC 1 FAULT
constexpr int32_t kFailFac2Fault = 2200192;      // AUTO FLT FAC 2 FAULT
constexpr int32_t kFailFac12Fault = 2200193;     // both FACs lost in flight

// 23 communications
constexpr int32_t kFailAcarsFault = 2300020;  // COM ACARS FAULT

inline constexpr int32_t kFailAthrOff = 2200053;

// 24 electrical power
constexpr int32_t kFailEmerConfig = 2400030;  // ELEC EMER CONFIG

inline constexpr int32_t kFailGen1Fault = 2400011;
inline constexpr int32_t kFailGen2Fault = 2400012;
inline constexpr int32_t kFailApuGenFault = 2400020;
inline constexpr int32_t kFailElecEmerConfig = 2400030;
inline constexpr int32_t kFailAcBus1Fault = 2400090;
inline constexpr int32_t kFailAcBus1EssFault = 2400100;

// 26 fire protection
constexpr int32_t kFailAvionicsSmoke = 2600020;  // AVIONICS SMOKE
constexpr int32_t kFailAftCargoSmoke = 2600031;  // SMOKE AFT CARGO SMOKE
constexpr int32_t kFailFwdCargoSmoke = 2600032;  // SMOKE FWD CARGO SMOKE

// 27 flight controls

// 28 fuel
constexpr int32_t kFailFuelXFeedValveFault = 2800070;  // FUEL X FEED VALVE FAULT

// 29 hydraulic power
constexpr int32_t kFailHydGbSysLoPr = 2900102;  // HYD G RSVR LO LVL, then G+B SYS LO PR

// 30 ice and rain protection

// 31 indicating and recording
constexpr int32_t kFailFwc12Fault = 3100033;  // FWC 1+2 FAULT

inline constexpr int32_t kFailStatusOneShot = 3100033;
inline constexpr int32_t kFailSdac12Fault = 3100043;

// 32 landing gear

// 34 navigation
// The ADR faults 3400090 to 3400099: the code divided by 10 (a family, not a code).
constexpr int32_t kFailAdrFamily = 340009;

// 36 pneumatic

// 49 auxiliary power unit

inline constexpr int32_t kFailApuAutoShutdown = 4900030;
inline constexpr int32_t kFailApuLowOil = 4900033;

// 70-80 engines

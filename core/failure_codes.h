#pragma once
// The failure codes of the systems companion (seven digits: the ATA chapter, then the
// failure), named once here and used by name everywhere. Keep each chapter sorted by code.
#include <cstdint>

// 21 air conditioning and pressurisation
inline constexpr int32_t kFailExcessCabAlt = 2100040;
inline constexpr int32_t kFailExcessCabAltSys1 = 2100170;

// 22 auto flight
inline constexpr int32_t kFailAp1Off = 2200011;         // AUTO FLT AP OFF, autopilot 1
inline constexpr int32_t kFailAp2Off = 2200012;         // AUTO FLT AP OFF, autopilot 2
inline constexpr int32_t kFailAp1Disconnect = 2200051;  // AUTO FLT AP OFF, autopilot 1 (warning)
inline constexpr int32_t kFailAp2Disconnect = 2200052;  // AUTO FLT AP OFF, autopilot 2 (warning)
inline constexpr int32_t kFailAthrOff = 2200053;
inline constexpr int32_t kFailFac1Fault = 2200191;   // AUTO FLT FAC 1 FAULT
inline constexpr int32_t kFailFac2Fault = 2200192;   // AUTO FLT FAC 2 FAULT
inline constexpr int32_t kFailFac12Fault = 2200193;  // both FACs lost in flight

// 23 communications
inline constexpr int32_t kFailAcarsFault = 2300020;  // COM ACARS FAULT

// 24 electrical power
inline constexpr int32_t kFailGen1Fault = 2400011;
inline constexpr int32_t kFailGen2Fault = 2400012;
inline constexpr int32_t kFailApuGenFault = 2400020;
inline constexpr int32_t kFailElecEmerConfig = 2400030;  // ELEC EMER CONFIG
inline constexpr int32_t kFailAcBus1Fault = 2400090;
inline constexpr int32_t kFailAcBus1EssFault = 2400100;

// 26 fire protection
inline constexpr int32_t kFailAvionicsSmoke = 2600020;  // AVIONICS SMOKE
inline constexpr int32_t kFailAftCargoSmoke = 2600031;  // SMOKE AFT CARGO SMOKE
inline constexpr int32_t kFailFwdCargoSmoke = 2600032;  // SMOKE FWD CARGO SMOKE

// 27 flight controls
inline constexpr int32_t kFailElac1Fault = 2700011;
inline constexpr int32_t kFailElac2Fault = 2700012;
inline constexpr int32_t kFailElac12Fault = 2700013;
inline constexpr int32_t kFailSec1Fault = 2700021;
inline constexpr int32_t kFailSec2Fault = 2700022;
inline constexpr int32_t kFailSec3Fault = 2700023;
inline constexpr int32_t kFailSec123Fault = 2700024;
inline constexpr int32_t kFailSlatsJammed = 2700043;
inline constexpr int32_t kFailFlapsJammed = 2700063;
inline constexpr int32_t kFailFlapsSlatsFault = 2700080;

// 28 fuel
inline constexpr int32_t kFailFuelXFeedValveFault = 2800070;  // FUEL X FEED VALVE FAULT

// 29 hydraulic power
inline constexpr int32_t kFailHydYellowRsvrOvht = 2900033;  // HYD Y RSVR OVHT
inline constexpr int32_t kFailHydGreenYellowLoPress = 2900101;
inline constexpr int32_t kFailHydGreenBlueLoPress = 2900102;

// 30 ice and rain protection

// 31 indicating and recording
inline constexpr int32_t kFailFwc12Fault = 3100033;  // FWC 1+2 FAULT
inline constexpr int32_t kFailSdac12Fault = 3100043;

// 34 navigation
// The ADR faults 3400090 to 3400099: the code divided by 10 (a family, not a code).
inline constexpr int32_t kFailAdrFamily = 340009;

// 49 auxiliary power unit
inline constexpr int32_t kFailApuAutoShutdown = 4900030;
inline constexpr int32_t kFailApuLowOil = 4900033;

// 70-80 engines
inline constexpr int32_t kFailEng1OilPress = 7010241;
inline constexpr int32_t kFailEng2OilPress = 7010242;
inline constexpr int32_t kFailEng1OilTemp = 7010251;
inline constexpr int32_t kFailEng2OilTemp = 7010252;
inline constexpr int32_t kFailEng1OilQty = 7010261;
inline constexpr int32_t kFailEng2OilQty = 7010262;

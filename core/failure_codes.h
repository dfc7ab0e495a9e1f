#pragma once
// The failure codes of the systems companion (seven digits: the ATA chapter, then the
// failure), named once here and used by name everywhere. Keep each chapter sorted by code.
#include <cstdint>

// 21 air conditioning and pressurisation
inline constexpr int32_t kFailCabPrSys1Fault = 2100011;
inline constexpr int32_t kFailCabPrSys2Fault = 2100012;
inline constexpr int32_t kFailCabPrSys12Fault = 2100013;

// 22 auto flight
inline constexpr int32_t kFailAthrOffThrustLocked1 = 2200020;
inline constexpr int32_t kFailAthrOffThrustLocked2 = 2200030;
inline constexpr int32_t kFailAthrOffGpsPrimaryLost = 2200053;
inline constexpr int32_t kFailFcu12Fault = 2200113;
inline constexpr int32_t kFailSpeedLimitsLost = 2200193;

// 24 electrical power
inline constexpr int32_t kFailElecEmerConfig = 2400030;
inline constexpr int32_t kFailIdg1Overheat = 2400071;
inline constexpr int32_t kFailIdg2Overheat = 2400072;
inline constexpr int32_t kFailAcBus1Fault = 2400090;
inline constexpr int32_t kFailAcBus2Fault = 2400100;

// 26 fire protection

// 27 flight controls
inline constexpr int32_t kFailSec123Fault = 2700024;
inline constexpr int32_t kFailFlapsFault = 2700063;
inline constexpr int32_t kFailFlapsLocked = 2700070;

// 28 fuel

// 29 hydraulic power
inline constexpr int32_t kFailGreenYellowHydLost = 2900101;
inline constexpr int32_t kFailGreenBlueHydLost = 2900102;

// 30 ice and rain protection

// 31 indicating and recording
inline constexpr int32_t kFailDmc1Fault = 3100011;
inline constexpr int32_t kFailDmc2Fault = 3100012;
inline constexpr int32_t kFailFwc1Fault = 3100031;
inline constexpr int32_t kFailFwc2Fault = 3100032;
inline constexpr int32_t kFailFwc12Fault = 3100033;
inline constexpr int32_t kFailSdac12Fault = 3100043;

// 32 landing gear

// 34 navigation
inline constexpr int32_t kFailAttDiscrepancyCapt = 3400041;
inline constexpr int32_t kFailAttDiscrepancyFo = 3400042;
inline constexpr int32_t kFailHdgDiscrepancyCapt = 3400051;
inline constexpr int32_t kFailHdgDiscrepancyFo = 3400052;
inline constexpr int32_t kFailAdr1Fault = 3400061;
inline constexpr int32_t kFailAdr2Fault = 3400062;
inline constexpr int32_t kFailAdr13Fault = 3400066;
inline constexpr int32_t kFailAdr23Fault = 3400067;
inline constexpr int32_t kFailAirspeedUnreliable1 = 3400091;
inline constexpr int32_t kFailAirspeedUnreliable2 = 3400092;
inline constexpr int32_t kFailAirspeedUnreliable3 = 3400093;
inline constexpr int32_t kFailRa12Fault = 3400213;

// 36 pneumatic

// 49 auxiliary power unit
inline constexpr int32_t kFailApuFireA = 4900010;
inline constexpr int32_t kFailApuFireB = 4900020;

// 70-80 engines
inline constexpr int32_t kFailEng1Shutdown = 7000011;
inline constexpr int32_t kFailEng2Shutdown = 7000012;
inline constexpr int32_t kFailEng1Fail = 7000021;
inline constexpr int32_t kFailEng2Fail = 7000022;
inline constexpr int32_t kFailEng1FireA = 7000031;
inline constexpr int32_t kFailEng2FireA = 7000032;
inline constexpr int32_t kFailEng1FireB = 7000041;
inline constexpr int32_t kFailEng2FireB = 7000042;
inline constexpr int32_t kFailEng1FireC = 7000051;
inline constexpr int32_t kFailEng2FireC = 7000052;
inline constexpr int32_t kFailEng1CompressorStall = 7000091;
inline constexpr int32_t kFailEng2CompressorStall = 7000092;
inline constexpr int32_t kFailEng1StartFault = 7000101;
inline constexpr int32_t kFailEng2StartFault = 7000102;
inline constexpr int32_t kFailEng1StartTailpipeFire = 7000111;
inline constexpr int32_t kFailEng2StartTailpipeFire = 7000112;
inline constexpr int32_t kFailEng2StartNoFuel = 7000120;
inline constexpr int32_t kFailEng1N1Forced = 7010271;
inline constexpr int32_t kFailEng2N1Forced = 7010272;
inline constexpr int32_t kFailEng1N2Forced = 7010281;
inline constexpr int32_t kFailEng2N2Forced = 7010282;
inline constexpr int32_t kFailEng1EgtForced = 7010291;
inline constexpr int32_t kFailEng2EgtForced = 7010292;

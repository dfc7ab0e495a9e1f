#pragma once
// The failure codes of the systems companion (seven digits: the ATA chapter, then the
// failure), named once here and used by name everywhere. Keep each chapter sorted by code.
#include <cstdint>

// 21 air conditioning and pressurisation
inline constexpr int32_t kFailCabPrSys1Fault = 2100011;
inline constexpr int32_t kFailCabPrSys2Fault = 2100012;
inline constexpr int32_t kFailCabPrSys12Fault = 2100013;
inline constexpr int32_t kFailCabPrLdgElevFault = 2100030;
inline constexpr int32_t kFailExcessCabAlt = 2100040;
inline constexpr int32_t kFailExcessCabAltRapidDecomp = 2100050;
inline constexpr int32_t kFailPack1Overheat = 2100081;           // pack 1 overheat
inline constexpr int32_t kFailPack2Overheat = 2100082;           // pack 2 overheat
inline constexpr int32_t kFailExcessCabAltSys12Fault = 2100170;  // with CAB PR SYS 1+2 FAULT

// 22 auto flight
// The AP and A/THR disconnect codes 2200050 to 2200059: the code divided by 10 (a family).
inline constexpr int32_t kFailApAthrOffFamily = 220005;
inline constexpr int32_t kFailAp1Fault = 2200011;  // AP OFF, INOP SYS "AP 1"
inline constexpr int32_t kFailAp2Fault = 2200012;  // AP OFF, INOP SYS "AP 2"
inline constexpr int32_t kFailAthrOffThrustLocked1 = 2200020;
inline constexpr int32_t kFailAthrInop1 = 2200029;  // STATUS as 2200020, no procedure
inline constexpr int32_t kFailAthrOffThrustLocked2 = 2200030;
inline constexpr int32_t kFailAthrInop2 = 2200039;      // STATUS as 2200030, no procedure
inline constexpr int32_t kFailAp1Disconnect = 2200051;  // AUTO FLT AP OFF, autopilot 1 (warning)
inline constexpr int32_t kFailAp2Disconnect = 2200052;  // AUTO FLT AP OFF, autopilot 2 (warning)
inline constexpr int32_t kFailAthrOff = 2200053;
inline constexpr int32_t kFailFcu1Fault = 2200111;  // AUTO FLT FCU 1 FAULT
inline constexpr int32_t kFailFcu2Fault = 2200112;  // AUTO FLT FCU 2 FAULT
inline constexpr int32_t kFailFcu12Fault = 2200113;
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
inline constexpr int32_t kFailIdg1Overheat = 2400071;
inline constexpr int32_t kFailIdg2Overheat = 2400072;
inline constexpr int32_t kFailAcBus1Fault = 2400090;
inline constexpr int32_t kFailAcBus2Fault = 2400100;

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
inline constexpr int32_t kFailSec123Fault = 2700024;  // the three SEC faults page by page
inline constexpr int32_t kFailSlatSys1Fault = 2700041;
inline constexpr int32_t kFailSlatSys2Fault = 2700042;
inline constexpr int32_t kFailSlatsFault = 2700043;
inline constexpr int32_t kFailSlatsLocked = 2700050;
inline constexpr int32_t kFailFlapSys1Fault = 2700061;
inline constexpr int32_t kFailFlapSys2Fault = 2700062;
inline constexpr int32_t kFailFlapsFault = 2700063;
inline constexpr int32_t kFailFlapsLocked = 2700070;
inline constexpr int32_t kFailFlapsSlatsFault = 2700080;

// 28 fuel
inline constexpr int32_t kFailFuelLTk1LoPr = 2800011;  // tank pump low pressure
inline constexpr int32_t kFailFuelLTk2LoPr = 2800012;
inline constexpr int32_t kFailFuelRTk1LoPr = 2800013;
inline constexpr int32_t kFailFuelRTk2LoPr = 2800014;
inline constexpr int32_t kFailFuelXFeedValveFault = 2800070;  // FUEL X FEED VALVE FAULT

// 29 hydraulic power
inline constexpr int32_t kFailHydGreenRsvrOvht = 2900031;  // reservoir overheat, green
inline constexpr int32_t kFailHydBlueRsvrOvht = 2900032;
inline constexpr int32_t kFailHydYellowRsvrOvht = 2900033;  // HYD Y RSVR OVHT
inline constexpr int32_t kFailHydGreenYellowLoPress = 2900101;
inline constexpr int32_t kFailHydGreenBlueLoPress = 2900102;

// 30 ice and rain protection

// 31 indicating and recording
inline constexpr int32_t kFailDmc1Fault = 3100011;
inline constexpr int32_t kFailDmc2Fault = 3100012;
inline constexpr int32_t kFailDmc3Fault = 3100020;
inline constexpr int32_t kFailFwc1Fault = 3100031;
inline constexpr int32_t kFailFwc2Fault = 3100032;
inline constexpr int32_t kFailFwc12Fault = 3100033;  // FWC 1+2 FAULT
inline constexpr int32_t kFailSdac1Fault = 3100041;
inline constexpr int32_t kFailSdac2Fault = 3100042;
inline constexpr int32_t kFailSdac12Fault = 3100043;

// 32 landing gear
// The gear control faults 3200010 to 3200019: the code divided by 10 (a family, not a code).
inline constexpr int32_t kFailGearCtlFamily = 320001;
inline constexpr int32_t kFailGearLeftMain = 3200011;
inline constexpr int32_t kFailGearRightMain = 3200012;
inline constexpr int32_t kFailGearNose = 3200013;

// 34 navigation
// The ADR faults 3400090 to 3400099: the code divided by 10 (a family, not a code).
inline constexpr int32_t kFailAdrFamily = 340009;
inline constexpr int32_t kFailIr1Fault = 3400011;
inline constexpr int32_t kFailIr2Fault = 3400012;
inline constexpr int32_t kFailIr3Fault = 3400013;
inline constexpr int32_t kFailIr12Fault = 3400015;
inline constexpr int32_t kFailAttDiscrepancyCapt = 3400041;
inline constexpr int32_t kFailAttDiscrepancyFo = 3400042;
inline constexpr int32_t kFailHdgDiscrepancyCapt = 3400051;
inline constexpr int32_t kFailHdgDiscrepancyFo = 3400052;
inline constexpr int32_t kFailAdr1Fault = 3400061;
inline constexpr int32_t kFailAdr2Fault = 3400062;
inline constexpr int32_t kFailAdr3Fault = 3400063;
inline constexpr int32_t kFailAdr12Fault = 3400065;
inline constexpr int32_t kFailAdr13Fault = 3400066;
inline constexpr int32_t kFailAdr23Fault = 3400067;
inline constexpr int32_t kFailAdr123Fault = 3400068;
inline constexpr int32_t kFailAirspeedUnreliable1 = 3400091;
inline constexpr int32_t kFailAirspeedUnreliable2 = 3400092;
inline constexpr int32_t kFailAirspeedUnreliable3 = 3400093;
inline constexpr int32_t kFailRa1Fault = 3400211;
inline constexpr int32_t kFailRa2Fault = 3400212;
inline constexpr int32_t kFailRa12Fault = 3400213;

// 35 oxygen
inline constexpr int32_t kFailCrewOxyPressFall = 3500010;  // crew oxygen bottle leaks

// 36 pneumatic
inline constexpr int32_t kFailEng1BleedLeak = 3600031;
inline constexpr int32_t kFailEng2BleedLeak = 3600032;
inline constexpr int32_t kFailLeftWingLeak = 3600041;
inline constexpr int32_t kFailRightWingLeak = 3600042;

// 49 auxiliary power unit
inline constexpr int32_t kFailApuFireA = 4900010;
inline constexpr int32_t kFailApuFireB = 4900020;
inline constexpr int32_t kFailApuAutoShutdown = 4900030;
inline constexpr int32_t kFailApuLowOil = 4900033;

// 70-80 engines
// The engine 1 FADEC faults 7000160 to 7000169: the code divided by 10 (a family).
inline constexpr int32_t kFailEng1FadecFamily = 700016;
inline constexpr int32_t kFailEng1FailWindmill = 7000011;  // ENG 1 FAIL, N2 windmills
inline constexpr int32_t kFailEng2FailWindmill = 7000012;
inline constexpr int32_t kFailAllEngFlameOut = 7000013;
inline constexpr int32_t kFailEng1FailSeized = 7000021;  // ENG 1 FAIL, N2 at 0
inline constexpr int32_t kFailEng2FailSeized = 7000022;
inline constexpr int32_t kFailEng1FireA = 7000031;
inline constexpr int32_t kFailEng2FireA = 7000032;
inline constexpr int32_t kFailEng1FireB = 7000041;
inline constexpr int32_t kFailEng2FireB = 7000042;
inline constexpr int32_t kFailEng1FireC = 7000051;
inline constexpr int32_t kFailEng2FireC = 7000052;
inline constexpr int32_t kFailEng1CompressorStall = 7000091;
inline constexpr int32_t kFailEng2CompressorStall = 7000092;
inline constexpr int32_t kFailEng1StartStall = 7000101;  // ENG STALL or HUNG START
inline constexpr int32_t kFailEng2StartStall = 7000102;
inline constexpr int32_t kFailEng1StartEgtOverlimit = 7000111;
inline constexpr int32_t kFailEng2StartEgtOverlimit = 7000112;
inline constexpr int32_t kFailEng2StartIgnitionFault = 7000120;
inline constexpr int32_t kFailEng1StartValve = 7000131;
inline constexpr int32_t kFailEng2StartValve = 7000132;
inline constexpr int32_t kFailEng1Reverser = 7000171;
inline constexpr int32_t kFailEng2Reverser = 7000172;
inline constexpr int32_t kFailEng1OilFilterClog = 7000230;
inline constexpr int32_t kFailEng1OilPress = 7010241;
inline constexpr int32_t kFailEng2OilPress = 7010242;
inline constexpr int32_t kFailEng1OilTemp = 7010251;
inline constexpr int32_t kFailEng2OilTemp = 7010252;
inline constexpr int32_t kFailEng1OilQty = 7010261;
inline constexpr int32_t kFailEng2OilQty = 7010262;
inline constexpr int32_t kFailEng1N1Forced = 7010271;
inline constexpr int32_t kFailEng2N1Forced = 7010272;
inline constexpr int32_t kFailEng1N2Forced = 7010281;
inline constexpr int32_t kFailEng2N2Forced = 7010282;
inline constexpr int32_t kFailEng1EgtForced = 7010291;
inline constexpr int32_t kFailEng2EgtForced = 7010292;
inline constexpr int32_t kFailEng1VibHigh = 7010300;  // vibration raised by AtaMode
inline constexpr int32_t kFailEng2VibHigh = 7010310;

// The failure numbers of the systems companion ("FailureCode"): a short numbering set
// beside the ATA code, for the failures that have no procedure of their own code.
inline constexpr int32_t kFailNumAirspeedLost = 10;  // the IAS decays toward 0
inline constexpr int32_t kFailNumFlapsLocked = 20;
inline constexpr int32_t kFailNumFwc1Fault = 31;
inline constexpr int32_t kFailNumFwc2Fault = 32;
inline constexpr int32_t kFailNumEng1Stall = 81;
inline constexpr int32_t kFailNumEng2Stall = 82;
inline constexpr int32_t kFailNumEng1EprModeFault = 91;  // after the AC ESS BUS loss
inline constexpr int32_t kFailNumAcBus2Fault = 92;       // engines in EPR mode, bus tie open
inline constexpr int32_t kFailNumEng1OilTempHigh = 111;  // raw oil temperature forced to 18500
inline constexpr int32_t kFailNumEng2OilTempHigh = 112;
inline constexpr int32_t kFailNumCabPrSys1Fault = 120;
inline constexpr int32_t kFailNumCabPrSys2Fault = 121;
inline constexpr int32_t kFailNumCabPrSys12Fault = 122;

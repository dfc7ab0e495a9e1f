#pragma once
// The failure codes of the systems companion (seven digits: the ATA chapter, then the
// failure), named once here and used by name everywhere. Keep each chapter sorted by code.
#include <cstdint>

// 21 air conditioning and pressurisation

// 22 auto flight
constexpr int32_t kFailFobCornerMark = 2200053;

// 24 electrical power
constexpr int32_t kFailFobInvalid = 2400030;
constexpr int32_t kFailVibrationInvalid = 2400100;

// 26 fire protection

// 27 flight controls
constexpr int32_t kFailSlatsJammed = 2700043;
constexpr int32_t kFailFlapsJammed = 2700063;
constexpr int32_t kFailFlapsSlatsFault = 2700080;

// 28 fuel

// 29 hydraulic power
constexpr int32_t kFailHydGreenYellowLoPress = 2900101;
constexpr int32_t kFailHydGreenBlueLoPress = 2900102;

// 30 ice and rain protection

// 31 indicating and recording
constexpr int32_t kFailWarningComputers = 3100033;

// 32 landing gear

// 34 navigation

// 36 pneumatic

// 49 auxiliary power unit

// 70-80 engines
constexpr int32_t kFailEng1Failure = 7000011;
constexpr int32_t kFailEng2Failure = 7000012;
constexpr int32_t kFailEng1N2Invalid = 7000021;
constexpr int32_t kFailEng2N2Invalid = 7000022;
constexpr int32_t kFailEng1StartFault = 7000111;
constexpr int32_t kFailEng2StartFault = 7000112;
constexpr int32_t kFailEng1StartValve = 7000131;
constexpr int32_t kFailEng2StartValve = 7000132;
constexpr int32_t kFailEng1Reverser = 7000171;
constexpr int32_t kFailEng2Reverser = 7000172;
constexpr int32_t kFailEng1OilFilterClog = 7000230;
constexpr int32_t kFailEng1OilPress = 7010241;
constexpr int32_t kFailEng2OilPress = 7010242;
constexpr int32_t kFailEng1OilTemp = 7010251;
constexpr int32_t kFailEng2OilTemp = 7010252;
constexpr int32_t kFailEng1OilQty = 7010261;
constexpr int32_t kFailEng2OilQty = 7010262;

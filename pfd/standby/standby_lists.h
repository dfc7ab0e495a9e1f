#pragma once
// The standby instruments' fixed symbols: RMI card and index marks, glass effect,
// altimeter dial and the airspeed indicator.
// Each builder draws the contents of its numbered list (gl/list_numbers.h) and is
// registered from its own file; the rebuild (gl/relist.h) opens and closes the list.

void BuildRmiCard();        // 4003
void BuildRmiIndexMarks();  // 4004
void BuildGlassEffect();    // 8201

void BuildStbyAltimeterDial();  // 700

void BuildStbySpeedPointer();  // 702
void BuildStbySpeedHub();      // 710
void BuildStbySpeedDial();     // 711

// Lists the standby instruments compile themselves on first use; the rebuild empties
// 6000..6099 and 7700..7799 so they are compiled again.
namespace StbyList {
inline constexpr unsigned BallAircraftSymbol = 6033;
inline constexpr unsigned BallBezel = 6013;     // bezel and fixed bank scale
inline constexpr unsigned BallSkyIndex = 6014;  // compiled with 6015 and 6016
inline constexpr unsigned BallCornerMasks = 6015;
inline constexpr unsigned BallGroundIndex = 6016;
inline constexpr unsigned BallShadow = 8113;  // compiled on every call
inline constexpr unsigned IsisHeadingScale = 7700;
inline constexpr unsigned IsisSkyGround = 7701;  // compiled with 7702
inline constexpr unsigned IsisPitchScale = 7702;
inline constexpr unsigned IsisAltitudeScale = 7703;
inline constexpr unsigned IsisSpeedScale = 7704;
}  // namespace StbyList

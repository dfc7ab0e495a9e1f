#pragma once
// Navigation and air-data maths shared by every display: distances, courses and
// destinations on the earth, angle normalisation, airspeed conversion, EPR and the
// UTC clock text. Angles are degrees, distances nautical miles (60 per degree of arc).
#include <cstdint>
#include <string>

// Degrees per radian of the navigation helpers.
inline constexpr double kNavDegPerRad = 57.295778;
// Pi of the navigation helpers.
inline constexpr double kNavPi = 3.14159265;
// Pi of the degree trigonometry helpers.
inline constexpr double kTrigPi = 3.14159265342;

double MySin(double deg);
double MyCos(double deg);
double MyTan(double deg);

// True for a position on the earth: both finite, latitude within +-90, longitude within +-180.
bool OnEarth(double lat, double lon);

// Great-circle distance; 0 for identical points or where it cannot be computed.
double CalcDistance(double lat1, double lon1, double lat2, double lon2);
// Rhumb-line course from point 1 to point 2, above 0 up to 360; takes the short way
// across the 180-degree meridian. 90 for identical points, 360 when it cannot be computed.
double CalcBearing(double lat1, double lon1, double lat2, double lon2);
// Moves (lat, lon) dist nautical miles along the rhumb line of course brg.
void PosFromBrgDist(double& lat, double& lon, double brg, double dist);

// Angle into (0, 360] for angles in (-360, 720].
double Norm360(double a);
// Signed difference h1 - h2 in [-180, 180]; positive when h1 lies clockwise of h2.
float HdgDiff(float h1, float h2);
// Whole-degree difference; its magnitude is the smaller angle between a and b, negative
// exactly when the raw difference of the normalised angles exceeds 180.
double AngleDiff(double a, double b);
// Floored remainder; the result has the sign of y.
double FMod(double x, double y);
// Angle of the vector (ix, iy) in radians, above -pi up to pi; 0 for the null vector.
double aTan2(double iy, double ix);

// A radio frequency word in BCD: its hexadecimal digits read as a decimal number
// (0x1310 gives 1310). NAV receivers tune (d + 10000) / 100 MHz.
int32_t BcdDigits(int32_t word);
double NavFrequencyFromBcd(double word);

// True for a range the ND can show: 5, 10, 20, ... 640 NM.
bool ValidNdRange(double range);

// Calibrated airspeed (kt) at a pressure altitude (ft) to true airspeed (kt), standard
// atmosphere; 0 where it cannot be computed.
double CalcIASTAS(double cIas, double pAlt);
// Engine pressure ratio shown for an N1 in percent.
double makeEPR(double xN1);
// "hh:mm" of the UTC clock for seconds of the day plus CduData.ClockOffset; empty for 0.
// An offset above a day is reset to 0 in CduData.
std::string ZuluMake(double vi);

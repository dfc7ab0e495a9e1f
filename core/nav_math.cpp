/*
 * Stateless helpers over degrees and nautical miles, except ZuluMake, which reads and may reset
 * CduData.ClockOffset. Distance uses the spherical law of cosines, while course and destination
 * follow the rhumb line through MercatorY. Results that are not finite become 0 through OrZero, or
 * a fixed answer.
 */
#include "core/nav_math.h"

#include <cmath>
#include <cstdio>

#include "core/convert.h"
#include "core/state/cdu_data.h"

namespace {

constexpr double R = kNavDegPerRad;
constexpr double kPi = kNavPi;

// A value that could not be computed counts as 0, as the callers expect.
double OrZero(double v) {
    return std::isfinite(v) ? v : 0.0;
}

// Rhumb-line latitude term ln tan(45 + lat / 2) of the Mercator projection.
double MercatorY(double latDeg) {
    return std::log(std::tan(latDeg / R * 0.5 + 45.0 / R));
}

}  // namespace

double MySin(double deg) {
    return std::sin(deg * kTrigPi / 180.0);
}
double MyCos(double deg) {
    return std::cos(deg * kTrigPi / 180.0);
}
double MyTan(double deg) {
    return std::tan(deg * kTrigPi / 180.0);
}

// Adds one turn and takes off at most two: -90 gives 270, 0 gives 360 and 700 gives 340.
double Norm360(double a) {
    double r = a + 360.0;
    if (r > 360.0) r -= 360.0;
    if (r > 360.0) r -= 360.0;
    return r;
}

float HdgDiff(float h1, float h2) {
    double d = Norm360(h1) - Norm360(h2);
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return static_cast<float>(d);
}

double AngleDiff(double a, double b) {
    // Rounds to whole degrees first: 10.4 and 350 give |10 - 350| = 340, which becomes -20.
    double A = Norm360(std::fmod(RoundHalfEven(a + 360.0), 360.0));
    double B = Norm360(std::fmod(RoundHalfEven(b + 360.0), 360.0));
    double d = std::fabs(A - B);
    if (d > 180.0) d -= 360.0;
    return d;
}

double FMod(double x, double y) {
    // Floors the quotient, so -30 with 360 gives 330 where std::fmod gives -30.
    return x - std::floor(x / y) * y;
}

double aTan2(double iy, double ix) {
    if (ix > 0) return std::atan(iy / ix);
    if (ix < 0) return iy >= 0 ? std::atan(iy / ix) + kPi : std::atan(iy / ix) - kPi;
    if (iy > 0) return kPi / 2;
    if (iy < 0) return -kPi / 2;
    return 0.0;
}

bool OnEarth(double lat, double lon) {
    return std::fabs(lat) <= 90 && std::fabs(lon) <= 180;  // false for NaN as well
}

double CalcDistance(double lat1, double lon1, double lat2, double lon2) {
    if (lat1 == lat2 && lon1 == lon2) return 0.0;
    lat2 += 0.00000001;
    double la1 = lat1 / R, lo1 = lon1 / R, la2 = lat2 / R, lo2 = lon2 / R;
    double x = std::sin(la1) * std::sin(la2) + std::cos(la2) * std::cos(la1) * std::cos(lo2 - lo1);
    if (x + 1.0 == 2.0) return 0.0;
    double rest = 1.0 - x * x;
    if (!(rest > 0.0)) return 0.0;  // rounding above 1, or antipodal points
    // pi/2 - atan(x / sqrt(1 - x*x)) is acos(x), the central angle; times R gives degrees and
    // times 60 gives nautical miles, so points one degree of arc apart are 60 NM apart.
    return OrZero((kPi / 2 - std::atan(x / std::sqrt(rest))) * 60.0 * R);
}

double CalcBearing(double lat1, double lon1, double lat2, double lon2) {
    if (lat1 == lat2 && lon1 == lon2) return 90.0;
    double dLon = lon2 - lon1;
    // The short way round: a difference beyond 180 degrees crosses the 180-degree meridian.
    if (dLon > 180.0) dLon -= 360.0;
    if (dLon < -180.0) dLon += 360.0;
    double dPsi =
        std::log(std::tan(lat2 / R / 2 + kPi / 4)) - std::log(std::tan(lat1 / R / 2 + kPi / 4));
    if (!std::isfinite(dPsi) || !std::isfinite(dLon)) return 360.0;
    // aTan2(east, north) measures from north towards east: a step of 1 degree east with dPsi 0
    // gives pi/2, so course 90.
    double course = aTan2(dLon / R, dPsi) * R;
    if (!std::isfinite(course)) return 360.0;
    while (course <= 0.0) course += 360.0;
    while (course > 360.0) course -= 360.0;
    return course;
}

void PosFromBrgDist(double& lat, double& lon, double brg, double dist) {
    double theta = (360.0 - Norm360(brg)) / R;
    double lat2 = OrZero(lat + std::cos(theta) * dist / 60.0);
    double dPsi = OrZero(MercatorY(lat2) - MercatorY(lat));
    double lon2 = OrZero(lon - std::tan(theta) * dPsi * R);
    for (int i = 0; i < 2; ++i) {
        if (lon2 > 180.0) lon2 -= 360.0;
        if (lon2 < -180.0) lon2 += 360.0;
    }
    lat = lat2;
    lon = lon2;
}

double CalcIASTAS(double cIas, double pAlt) {
    // Standard atmosphere: qc is the impact pressure from CAS and p the static pressure (inHg), m
    // the Mach number from their ratio, ts the temperature after dividing by 1 + 0.16 m^2, and a
    // the speed of sound in knots.
    double t = 15.0 - pAlt * 0.0019812;
    double ratio = cIas / 661.4786;
    double qc = OrZero(29.92126 * (std::pow(1.0 + 0.2 * ratio * ratio, 3.5) - 1.0));
    double p = OrZero(29.92126 * std::pow(1.0 - 0.0000068755856 * pAlt, 5.2558797));
    double m = OrZero(std::sqrt(5.0 * (std::pow(qc / p + 1.0, 2.0 / 7.0) - 1.0)));
    double ts = OrZero((t + 273.15) / (1.0 + 0.2 * 0.8 * m * m) - 273.15);
    double a = OrZero(38.967854 * std::sqrt(ts + 273.15));
    return OrZero(a * m);
}

double makeEPR(double xN1) {
    // The divisor is 23.633 up to 25 percent N1 and grows by 75 for each 130 percent beyond it.
    // Ratios from 0.6 up to 1 show as 1.0, so N1 20 gives 0.846 and is shown as 1.0.
    double r = xN1 > 25.0 ? xN1 / ((xN1 - 25.0) / 130.0 * 75.0 + 23.633) : xN1 / 23.633;
    return (r >= 0.6 && r < 1.0) ? 1.0 : r;
}

std::string ZuluMake(double vi) {
    if (vi == 0.0) return {};
    if (CduData.ClockOffset > 86400.0) CduData.ClockOffset = 0.0;
    double t = CduData.ClockOffset + vi;
    for (int i = 0; i < 3; ++i)
        if (t > 86400.0) t -= 86400.0;
    if (t < 0.0) t += 86400.0;
    double m = t / 60.0;
    double h = std::floor(m / 60.0);
    m -= h * 60.0;
    char text[32];
    std::snprintf(text, sizeof text, "%02.0f:%02.0f", h, std::floor(m));
    return text;
}

int32_t BcdDigits(int32_t word) {
    int32_t value = 0;
    int32_t scale = 1;
    // Each 4-bit group is one decimal digit counted from the right: 0x1310 gives 0 + 1*10 + 3*100
    // + 1*1000 = 1310.
    for (uint32_t w = static_cast<uint32_t>(word); w != 0; w >>= 4, scale *= 10)
        value += static_cast<int32_t>(w & 0xF) * scale;
    return value;
}

double NavFrequencyFromBcd(double word) {
    return (BcdDigits(static_cast<int32_t>(word) & 0xFFFF) + 10000) / 100.0;
}

bool ValidNdRange(double range) {
    for (double r : {5.0, 10.0, 20.0, 40.0, 80.0, 160.0, 320.0, 640.0})
        if (range == r) return true;
    return false;
}

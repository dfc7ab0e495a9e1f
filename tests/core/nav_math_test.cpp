/*
 * Checks the navigation math against values worked out independently: great-circle distance (60
 * per degree of meridian), rhumb-line bearing in degrees with due north given as 360, the end
 * point of a rhumb-line leg, angle helpers, air-data conversions and the zulu clock text. Each
 * table row holds inputs, an expected value and, where given, a tolerance, and the loops stream a
 * label so a failure names its row. The clock test writes the shared CduData and resets it at both
 * ends.
 */
#include "core/nav_math.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/state/cdu_data.h"

namespace {

// Two positions in degrees, the expected result and the allowed error; a tolerance of 0 demands
// the exact value.
struct TwoPoints {
    const char* what;
    double lat1, lon1, lat2, lon2;
    double expected;
    double tolerance;
};

// Great-circle distances worked out independently with the haversine formula (python3).
TEST(NavMath, GreatCircleDistanceBetweenAirports) {
    const TwoPoints cases[] = {
        {"EDDF-LFPG", 50.0333, 8.5706, 49.0097, 2.5478, 242.41697, 0.01},
        {"EGLL-KJFK", 51.4700, -0.4543, 40.6413, -73.7781, 2989.35113, 0.01},
        {"RJAA-PANC across 180", 35.7647, 140.3864, 61.1743, -149.9983, 2975.14036, 0.01},
        {"NZAA-NFFN across 180", -37.0082, 174.7850, -17.7554, 177.4434, 1163.67087, 0.01},
        {"one degree of meridian", 50, 8, 51, 8, 60.0, 0.00001},
        {"a hair apart", 50, 8, 50, 8.0000001, 0.0, 0.0},
        {"same point", 50, 8, 50, 8, 0.0, 0.0},
    };
    // The "a hair apart" row asks for exactly 0, so points 1e-7 degree apart must give no distance
    // at all.
    for (const auto& c : cases)
        EXPECT_NEAR(CalcDistance(c.lat1, c.lon1, c.lat2, c.lon2), c.expected, c.tolerance)
            << c.what;
}

// Rhumb-line courses worked out independently (python3, Mercator formula).
TEST(NavMath, RhumbBearingTakesTheShortWayAcrossTheDateLine) {
    // Crossing 180 takes the short way: from 179.5 to -179.5 at one latitude is 90 (one degree
    // east), not 270. Due north comes back as 360, and the same point gives exactly 90.
    const TwoPoints cases[] = {
        {"east across 180", 10, 179.5, 10, -179.5, 90.0, 1e-5},
        {"west across 180", 10, -179.5, 10, 179.5, 270.0, 1e-5},
        {"north-east across 180", 60, 179, 61, -179, 44.55996, 0.001},
        {"south-east across 180", -17.7554, 177.4434, -18.0, -179.0, 94.13317, 0.001},
        {"north-east", 50, 8, 51, 8.5, 17.64187, 0.001},
        {"south-east", 50, 8, 49, 8.5, 162.01, 0.01},
        {"over the zero meridian", 50, -1, 51, 0.5, 43.65351, 0.001},
        {"north-west", 50, 1, 51, 0, 327.54175, 0.001},
        {"due north is 360", 50, 8, 51, 8, 360.0, 1e-9},
        {"due south", 51, 8, 50, 8, 180.0, 1e-5},
        {"due east", 50, 8, 50, 9, 90.0, 1e-5},
        {"due west", 50, 9, 50, 8, 270.0, 1e-5},
        {"same point", 50, 8, 50, 8, 90.0, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CalcBearing(c.lat1, c.lon1, c.lat2, c.lon2), c.expected, c.tolerance) << c.what;
}

TEST(NavMath, DestinationAlongARhumbLine) {
    // Start position, bearing, distance, and the expected end position.
    struct Case {
        double lat, lon, brg, dist, lat2, lon2;
    } cases[] = {
        {50, 8, 90, 60, 50.0000001, 9.5557},
        {50, 8, 0, 60, 51, 8},
        {50, 179.5, 90, 60, 50.0, -178.9443},  // 60 / cos 50 degrees of longitude
        {-10, -179.8, 270, 30, -10.0, 179.6923},
    };
    for (const auto& c : cases) {
        // Copies are passed because PosFromBrgDist writes the new position back into its first two
        // arguments.
        double lat = c.lat, lon = c.lon;
        PosFromBrgDist(lat, lon, c.brg, c.dist);
        EXPECT_NEAR(lat, c.lat2, 0.0001) << c.brg;
        EXPECT_NEAR(lon, c.lon2, 0.0001) << c.brg;
    }
}

TEST(NavMath, AngleHelpers) {
    // Norm360 gives 360 for 0, 270 for -90 and 360 for 720, and takes off at most two turns, so
    // 725 stays above 360 at 365.
    EXPECT_EQ(Norm360(0), 360);
    EXPECT_EQ(Norm360(-90), 270);
    EXPECT_EQ(Norm360(720), 360);
    EXPECT_EQ(Norm360(725), 365);  // only two turns are taken off
    EXPECT_EQ(HdgDiff(10, 350), 20);
    EXPECT_EQ(HdgDiff(350, 10), -20);
    // Rows are {first, second, expected}; the results are whole numbers, so 9.5 and 8.5 apart come
    // back as 10 and 8, and -0.4 against 359.6 gives 0.
    const double diffs[][3] = {{10, 30, 20}, {30, 10, 20},   {350, 10, -20}, {10, 350, -20},
                               {0, 10, -10}, {10.5, 20, 10}, {11.5, 20, 8},  {-0.4, 359.6, 0}};
    for (const auto& d : diffs) EXPECT_EQ(AngleDiff(d[0], d[1]), d[2]) << d[0] << " " << d[1];
    // FMod gives a non-negative remainder: -5 against 20 gives 15.
    EXPECT_EQ(FMod(12345, 1000), 345);
    EXPECT_EQ(FMod(-5, 20), 15);
    // aTan2 takes y before x, as atan2 does, and gives 0 for (0, 0).
    EXPECT_DOUBLE_EQ(aTan2(0, -1), kNavPi);
    EXPECT_DOUBLE_EQ(aTan2(-1, 0), -kNavPi / 2);
    EXPECT_DOUBLE_EQ(aTan2(0, 0), 0);
    EXPECT_NEAR(aTan2(-1, -1), -3 * kNavPi / 4, 1e-8);
    // These take their angles in degrees.
    EXPECT_NEAR(MySin(30), 0.5, 1e-9);
    EXPECT_NEAR(MyCos(60), 0.5, 1e-9);
    EXPECT_NEAR(MyTan(45), 1.0, 1e-9);
}

// True airspeeds from an independent standard-atmosphere computation (python3).
TEST(NavMath, AirDataConversions) {
    // A speed of 0 and an altitude of 200000, beyond the atmosphere model, both give 0.
    EXPECT_NEAR(CalcIASTAS(250, 10000), 284.0908, 0.001);
    EXPECT_NEAR(CalcIASTAS(250, 0), 247.1913, 0.001);
    EXPECT_EQ(CalcIASTAS(0, 10000), 0);
    EXPECT_EQ(CalcIASTAS(250, 200000), 0);  // beyond the atmosphere model: 0, not NaN
    // makeEPR is exactly 1 at 20, below 1 under it and above 1 over it.
    EXPECT_NEAR(makeEPR(10), 0.42314, 0.0001);
    EXPECT_EQ(makeEPR(20), 1);
    EXPECT_NEAR(makeEPR(25), 1.05784, 0.0001);
    EXPECT_NEAR(makeEPR(100), 1.49472, 0.0001);
}

TEST(NavMath, ZuluClockText) {
    // Resetting CduData makes ClockOffset start at 0.
    CduData = {};
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{3661, "01:01"}, {86400, "24:00"}, {90000, "01:00"},
                 {-60, "23:59"},  {0, ""},          {86399, "23:59"}};
    for (const auto& c : cases) EXPECT_EQ(ZuluMake(c.seconds), c.text) << c.seconds;
    // The offset is added to the seconds: 60 + 3600 gives "01:01".
    CduData.ClockOffset = 3600;
    EXPECT_EQ(ZuluMake(60), "01:01");
    // An offset of 90000 is dropped: the text is the offset-free "00:01" and ZuluMake sets
    // ClockOffset back to 0.
    CduData.ClockOffset = 90000;
    EXPECT_EQ(ZuluMake(60), "00:01");
    EXPECT_EQ(CduData.ClockOffset, 0);
    CduData = {};
}

}  // namespace

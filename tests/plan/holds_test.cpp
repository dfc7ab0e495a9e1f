// Holding patterns flown in one-second steps.
#include "plan/holds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/nav_math.h"
#include "plan_fixture.h"

namespace {

// Builds a hold fix at 40N 74W whose name field carries the turn side, padded to 22 characters,
// with inbound course 90 and altitude 0. Speed and leg time come from the caller; a leg time of 0
// leaves the leg length to LegDistance.
PlanWaypoint Hold(int16_t speed, float legTime, const char* side = "R") {
    PlanWaypoint w = Wp("HLD/H/", 40, -74);
    w.Name = side;
    w.Name.resize(22, ' ');
    w.Speed = speed;
    w.Altitude = 0;
    w.LegTime = legTime;
    w.Course10 = 90;  // inbound course, degrees
    return w;
}

// East offset (NM) of a position from the fix, north offset likewise.
double EastNm(const PlanWaypoint& fix, const std::pair<double, double>& p) {
    // A degree of longitude shrinks by cos(lat): at 40N it is about 45.96 NM, against 60 NM for a
    // degree of latitude.
    return (p.second - fix.Lon) * 60 * std::cos(fix.Lat * 3.14159265358979 / 180);
}
double NorthNm(const PlanWaypoint& fix, const std::pair<double, double>& p) {
    return (p.first - fix.Lat) * 60;
}

}  // namespace

TEST(HoldPattern, OneMinuteLegsAt230KnotsEndOnTheFix) {
    const PlanWaypoint fix = Hold(230, 1);
    const auto path = HoldPath(fix);
    // There is one position per second, about 225 for the whole pattern. The last one must equal
    // the fix exactly, not approximately.
    EXPECT_NEAR(static_cast<double>(path.size()), 225, 3);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back().first, fix.Lat);
    EXPECT_EQ(path.back().second, fix.Lon);
    // Leaving west (course 90 + 180) and turning right through north, then a minute east:
    // the racetrack lies north and east of the fix.
    double north = 0, east = 0;
    for (const auto& p : path) {
        north = std::max(north, NorthNm(fix, p));
        east = std::max(east, EastNm(fix, p));
    }
    EXPECT_NEAR(north, 3.3, 0.3) << "two turn radii at 25 degrees of bank";
    EXPECT_GT(east, 3.5);
}

TEST(HoldPattern, LeftTurnsMirrorTheRacetrack) {
    const PlanWaypoint fix = Hold(230, 1, "L");
    double south = 0;
    for (const auto& p : HoldPath(fix)) south = std::max(south, -NorthNm(fix, p));
    EXPECT_GT(south, 2.5);
}

TEST(HoldPattern, LegByDistanceAndMagneticVariation) {
    PlanWaypoint byTime = Hold(230, 1);
    PlanWaypoint byDistance = Hold(230, 0);
    // CalcIASTAS(230, 0) gives the true airspeed in knots at altitude 0. Divided by 60 it is the
    // NM flown in one minute, so the two holds may differ by at most one step.
    byDistance.LegDistance = static_cast<float>(CalcIASTAS(230, 0) / 60);  // one minute
    EXPECT_NEAR(static_cast<double>(HoldPath(byDistance).size()),
                static_cast<double>(HoldPath(byTime).size()), 1);
    PlanWaypoint turned = Hold(230, 1);
    turned.MagVar = 10;
    const auto path = HoldPath(turned);
    // Straight leg on heading 90 flown along the true bearing 80: northward drift.
    const auto& a = path[100];
    const auto& b = path[120];
    const double brg = CalcBearing(a.first, a.second, b.first, b.second);
    EXPECT_NEAR(brg, 80, 1.5);
}

TEST(HoldPattern, UnusableSpeedsAreRefusedAndLongLegsCapped) {
    // Zero speed and a NaN altitude each give an empty path rather than a partial one.
    EXPECT_TRUE(HoldPath(Hold(0, 1)).empty());
    PlanWaypoint nan = Hold(230, 1);
    nan.Altitude = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(HoldPath(nan).empty());
    PlanWaypoint endless = Hold(230, 1e30f);
    const auto capped = HoldPath(endless);
    // A leg time of 1e30 minutes is cut to kMaxHoldPasses steps plus the closing point on the fix.
    // A 1 kt crawl over 1e30 NM may stop earlier but never runs past the cap.
    EXPECT_EQ(capped.size(), static_cast<size_t>(kMaxHoldPasses) + 1);
    EXPECT_EQ(capped.back().first, endless.Lat) << "a cut pattern still ends on the fix";
    PlanWaypoint crawl = Hold(1, 0);
    crawl.LegDistance = 1e30f;
    EXPECT_LE(HoldPath(crawl).size(), static_cast<size_t>(kMaxHoldPasses) + 1);
    EXPECT_FALSE(HoldPath(Hold(-230, 1)).empty()) << "a negative speed degenerates but ends";
}

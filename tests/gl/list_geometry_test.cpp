// Counts, coordinates and colours of the static lists, read back through GL feedback.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "core/state/settings.h"
#include "ecam/ewd/ewd_lists.h"
#include "ecam/sd/sd_lists.h"
#include "gl/gl_feedback.h"
#include "gl/list_fixture.h"
#include "gl/relist.h"
#include "nd/nd_lists.h"
#include "pfd/pfd_lists.h"
#include "pfd/standby/standby_lists.h"

namespace {

class RenderListGeometry : public StaticListsTest {};

// Feedback of the builder, drawn directly: Mesa's feedback path cannot replay display
// lists whose consecutive primitives it has merged (it crashes), so the lists' contents
// are read from their builders.
std::vector<FbPrimitive> Draw(void (*build)(), double extent = 2000) {
    return Feedback(build, extent);
}

bool IsColour(const FbVertex& v, float r, float g, float b) {
    return std::abs(v.r - r) < 0.01 && std::abs(v.g - g) < 0.01 && std::abs(v.b - b) < 0.01;
}

// A radial tick: both ends at the same dial angle, at different radii.
struct Tick {
    double angle, inner, outer;
};

std::vector<Tick> RadialTicks(const std::vector<FbPrimitive>& prims) {
    std::vector<Tick> ticks;
    for (const FbPrimitive& p : LinesOf(prims)) {
        const double r0 = RadiusOf(p.v[0]), r1 = RadiusOf(p.v[1]);
        if (std::abs(r0 - r1) < 0.5) continue;
        double a0 = DialAngleOf(p.v[0]), a1 = DialAngleOf(p.v[1]);
        if (std::abs(a0 - a1) > 0.05 && std::abs(std::abs(a0 - a1) - 360) > 0.05) continue;
        ticks.push_back({a0, std::min(r0, r1), std::max(r0, r1)});
    }
    return ticks;
}

// Angle in (-180, 180].
double Signed(double a) {
    return a > 180 ? a - 360 : a;
}

}  // namespace

TEST_F(RenderListGeometry, PitchLadderHasTheDocumentedMarks) {
    // Pitch mark i stands for 2.5 i degrees; y and half-length from the documented table.
    const std::map<int, std::pair<double, double>> expected = {
        {0, {0, 150}},     {1, {12, 5}},        {-1, {-12, 5}},    {3, {36, 5}},
        {-3, {-36, 5}},    {5, {60, 5}},        {7, {84, 5}},      {9, {108, 5}},
        {11, {132, 5}},    {2, {24, 11}},       {-2, {-24, 11}},   {6, {72, 11}},
        {-6, {-64.8, 11}}, {10, {120, 11}},     {4, {48, 25}},     {-4, {-48, 25}},
        {8, {96, 25}},     {-8, {-81.6, 25}},   {12, {144, 25}},   {-12, {-115.2, 25}},
        {16, {177.6, 25}}, {-16, {-148.8, 25}}, {20, {211.2, 25}}, {-20, {-182.4, 25}}};
    std::map<long, double> found;  // y in hundredths -> half-length
    for (const FbPrimitive& p : LinesOf(Draw(BuildPfdHorizonLadder))) {
        if (!IsColour(p.v[0], 1, 1, 1) || std::abs(p.v[0].y - p.v[1].y) > 0.01) continue;
        found[std::lround(p.v[0].y * 100)] = std::abs(p.v[1].x - p.v[0].x) / 2;
    }
    ASSERT_EQ(found.size(), expected.size());
    for (const auto& [i, yw] : expected) {
        const auto it = found.find(std::lround(yw.first * 100));
        ASSERT_NE(it, found.end()) << "no mark for i = " << i;
        EXPECT_NEAR(it->second, yw.second, 0.01) << "i = " << i;
    }
}

TEST_F(RenderListGeometry, BankScaleTicksOnlyAtTheDocumentedAngles) {
    const std::vector<Tick> ticks = RadialTicks(Draw(BuildPfdBankScale));
    std::map<long, std::vector<Tick>> byAngle;
    for (const Tick& t : ticks) byAngle[std::lround(Signed(t.angle) * 10)].push_back(t);
    // Angle -> outer radius; the 45-degree ticks are single lines, the others hollow (the
    // second side lies 2 degrees towards the top).
    const std::map<int, double> outer = {{10, 127}, {20, 127}, {30, 132}, {45, 134}};
    size_t expectedTicks = 0;
    for (const auto& [a, r] : outer)
        for (int sign : {1, -1}) {
            const auto it = byAngle.find(sign * a * 10);
            ASSERT_NE(it, byAngle.end()) << "no tick at " << sign * a;
            EXPECT_NEAR(it->second.front().outer, r, 0.01);
            EXPECT_NEAR(it->second.front().inner, 120, 0.01);
            ++expectedTicks;
            if (a == 45) {
                EXPECT_EQ(byAngle.count(sign * 430), 0u) << "45-degree tick must be single";
            } else {
                EXPECT_EQ(byAngle.count(sign * (a - 2) * 10), 1u) << "hollow side at " << a;
                ++expectedTicks;
            }
        }
    EXPECT_EQ(ticks.size(), expectedTicks);
    EXPECT_EQ(LinesOf(Draw(BuildPfdBankScale)).size(), 20u);  // 6 hollow ticks of 3 lines, 2 single
}

TEST_F(RenderListGeometry, RmiCardHas73TicksLongEveryTenDegrees) {
    const std::vector<Tick> ticks = RadialTicks(Draw(BuildRmiCard));
    ASSERT_EQ(ticks.size(), 73u);
    int longTicks = 0;
    for (const Tick& t : ticks) {
        EXPECT_NEAR(t.outer, 153, 0.01);
        const bool tenDegrees = std::lround(t.angle) % 10 == 0;
        EXPECT_NEAR(t.outer - t.inner, tenDegrees ? 14 : 8, 0.01) << "at " << t.angle;
        longTicks += tenDegrees;
    }
    EXPECT_EQ(longTicks, 37);  // 0 and 360 coincide
}

TEST_F(RenderListGeometry, RoseCardHas73TicksAndTheLongOnesEveryTenDegrees) {
    const std::vector<Tick> ticks = RadialTicks(Draw(BuildNdRoseCard));
    ASSERT_EQ(ticks.size(), 73u);
    EXPECT_EQ(std::count_if(ticks.begin(), ticks.end(),
                            [](const Tick& t) { return std::abs(t.outer - 144) < 0.01; }),
              37);
}

TEST_F(RenderListGeometry, ArcFrameRangeRingsStartAndEndWhereDocumented) {
    struct Ring {
        double radius, first, last;
        size_t dashes;
    };
    const Ring rings[] = {{63, 290, 432.8, 11}, {126, 293, 432.4, 21}, {189, 290, 432.8, 32}};
    const std::vector<FbPrimitive> lines = LinesOf(Draw(BuildNdArcFrame));
    for (const Ring& ring : rings) {
        std::vector<double> angles;
        size_t dashes = 0;
        for (const FbPrimitive& p : lines) {
            if (std::abs(RadiusOf(p.v[0]) - ring.radius) > 0.05) continue;
            ++dashes;
            for (const FbVertex& v : p.v) {
                const double a = DialAngleOf(v);
                angles.push_back(a < 180 ? a + 360 : a);  // 290 .. 433 without a wrap
            }
        }
        EXPECT_EQ(dashes, ring.dashes) << "ring " << ring.radius;
        ASSERT_FALSE(angles.empty());
        EXPECT_NEAR(*std::min_element(angles.begin(), angles.end()), ring.first, 0.01);
        EXPECT_NEAR(*std::max_element(angles.begin(), angles.end()), ring.last, 0.01);
    }
    // The arc itself: 25 points from 60 degrees left of the top to 60 degrees right.
    std::vector<double> arc;
    for (const FbPrimitive& p : lines)
        if (std::abs(RadiusOf(p.v[0]) - 252) < 0.05 && std::abs(RadiusOf(p.v[1]) - 252) < 0.05)
            arc.push_back(Signed(DialAngleOf(p.v[0])));
    EXPECT_EQ(arc.size(), 24u);
    EXPECT_NEAR(*std::min_element(arc.begin(), arc.end()), -60, 0.01);
}

TEST_F(RenderListGeometry, RedLimitBandsArePureRedWhereDocumented) {
    struct Band {
        void (*build)();
        double from, to;  // dial angles, unwrapped past 360
        size_t segments;  // of the closed loop
    };
    // EGT dial frame 40 to 50 degrees; EPR dial face 80 to 105 degrees, 12 points.
    for (const Band& band :
         {Band{BuildEgtDialFrame, 400, 410, 4}, Band{BuildEprDialFace, 440, 465, 12}}) {
        std::vector<FbPrimitive> red;
        for (const FbPrimitive& p : LinesOf(Draw(band.build)))
            if (IsColour(p.v[0], 1, 0, 0)) red.push_back(p);
        ASSERT_EQ(red.size(), band.segments);
        double lo = 1000, hi = -1000;
        for (const FbPrimitive& p : red)
            for (const FbVertex& v : p.v) {
                const double a = DialAngleOf(v) + 360;
                lo = std::min(lo, a);
                hi = std::max(hi, a);
                EXPECT_GE(RadiusOf(v), 27.99);
                EXPECT_LE(RadiusOf(v), 30.01);
            }
        EXPECT_NEAR(lo, band.from, 0.01);
        EXPECT_NEAR(hi, band.to, 0.01);
    }
}

TEST_F(RenderListGeometry, N1FaceHasNoTicksBetween250And320Degrees) {
    std::vector<long> angles;
    for (const Tick& t : RadialTicks(Draw(BuildN1DialFace)))
        if (std::abs(t.inner - 27) < 0.01 && std::abs(t.outer - 29) < 0.01)
            angles.push_back(std::lround(t.angle));
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(angles, (std::vector<long>{10, 30, 50, 70, 230, 250, 330, 350}));
}

TEST_F(RenderListGeometry, StandbyAirspeedDialTicks) {
    const std::vector<Tick> ticks = RadialTicks(Draw(BuildStbySpeedDial));
    EXPECT_EQ(ticks.size(), 61u);
    auto tickAt = [&](double angle, double inner) {
        return std::any_of(ticks.begin(), ticks.end(), [&](const Tick& t) {
            return std::abs(t.angle - angle) < 0.01 && std::abs(t.inner - inner) < 0.01;
        });
    };
    EXPECT_TRUE(tickAt(25, 90));        // 80 kt
    EXPECT_TRUE(tickAt(244.5833, 90));  // 250 kt, end of the middle range
    EXPECT_TRUE(tickAt(244.59, 90));    // 250 kt, start of the high range
    EXPECT_TRUE(tickAt(301.1525, 90));  // 400 kt
    for (const Tick& t : ticks) {
        EXPECT_GT(std::abs(t.angle - 320), 1) << "no 450-kt tick";
        EXPECT_GT(std::abs(t.angle - 246.475), 0.3) << "no 255-kt tick";
    }
}

TEST_F(RenderListGeometry, SpeedScaleStartsTenKnotsBelowTheLowestSpeed) {
    struct Case {
        int minIas, first, count;
    };
    for (const Case c : {Case{125, 110, 18}, Case{0, -10, 30}, Case{-5, -20, 31}}) {
        Settings.MinIAS = c.minIas;
        std::vector<double> ys;
        for (const FbPrimitive& p : LinesOf(Draw(BuildSpeedScale))) ys.push_back(p.v[0].y);
        ASSERT_EQ(ys.size(), static_cast<size_t>(c.count)) << "MinIAS " << c.minIas;
        EXPECT_NEAR(*std::min_element(ys.begin(), ys.end()), 2.7 * c.first, 0.01);
        EXPECT_NEAR(*std::max_element(ys.begin(), ys.end()), 2.7 * 280, 0.01);
    }
    Settings.MinIAS = 0;
}

TEST_F(RenderListGeometry, AltimeterDialHas51GraduationsAndElevenDigitMarks) {
    const std::vector<FbPrimitive> prims = Draw(BuildStbyAltimeterDial);
    const std::vector<Tick> ticks = RadialTicks(prims);
    EXPECT_EQ(std::count_if(ticks.begin(), ticks.end(),
                            [](const Tick& t) {
                                return std::abs(t.inner - 90) < 0.01 &&
                                       std::abs(t.outer - 95) < 0.01;
                            }),
              51);
    // The digit marks are filled quadrilaterals between radius 85 and 95.
    int marks = 0;
    for (const FbPrimitive& p : prims)
        if (p.kind == FbPrimitive::Polygon && RadiusOf(p.v[0]) > 80) ++marks;
    EXPECT_GE(marks, 11);  // each may arrive split into triangles
}

TEST_F(RenderListGeometry, FlightControlFrameHas63Dots) {
    const std::vector<FbPrimitive> points = PointsOf(Draw(BuildFlightControlFrame));
    ASSERT_EQ(points.size(), 63u);
    EXPECT_EQ(std::count_if(points.begin(), points.end(),
                            [](const FbPrimitive& p) {
                                return std::abs(p.v[0].x - 15) < 0.01 &&
                                       std::abs(p.v[0].y + 80) < 0.01;
                            }),
              2);
}

TEST_F(RenderListGeometry, CrossGlyphKeepsThePenAndUnderlineAdvancesIt) {
    const std::string text = "x_x";
    const auto prims = Feedback(
        [&] {
            glListBase(1000);
            glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
            glListBase(0);
        },
        4);
    const std::vector<FbPrimitive> lines = LinesOf(prims);
    ASSERT_EQ(lines.size(), 5u);  // cross, underline, cross
    EXPECT_NEAR(lines[0].v[0].x, 0, 0.01);
    EXPECT_NEAR(lines[2].v[0].y, -0.1, 0.01);
    EXPECT_NEAR(lines[2].v[1].x, 0.53, 0.01);
    EXPECT_NEAR(lines[3].v[0].x, 0.53, 0.01) << "the second cross starts after the underline";
}

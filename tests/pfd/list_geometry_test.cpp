// Counts, coordinates and colours of the PFD and standby fixed symbols, read back through GL
// feedback.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "core/state/settings.h"
#include "gl/tools/gl_feedback.h"
#include "gl/tools/list_fixture.h"
#include "pfd/pfd_lists.h"
#include "pfd/standby/standby_lists.h"

namespace {

// Adds nothing to StaticListsTest; it only gives these tests their own suite name.
class RenderListGeometry : public StaticListsTest {};

}  // namespace

// Up to mark 12 the y steps by 12 per mark; beyond it by 8.4 per mark (12 → 144, 16 → 177.6, 20 →
// 211.2). From mark -6 down, the table's negative heights follow their own values, not the mirror
// of the positive ones.
TEST_F(RenderListGeometry, PitchLadderHasTheDocumentedMarks) {
    // Pitch mark i stands for 2.5 i degrees; y and half-length from the documented table.
    const std::map<int, std::pair<double, double>> expected = {
        {0, {0, 150}},     {1, {12, 5}},        {-1, {-12, 5}},    {3, {36, 5}},
        {-3, {-36, 5}},    {5, {60, 5}},        {7, {84, 5}},      {9, {108, 5}},
        {11, {132, 5}},    {2, {24, 11}},       {-2, {-24, 11}},   {6, {72, 11}},
        {-6, {-64.8, 11}}, {10, {120, 11}},     {4, {48, 25}},     {-4, {-48, 25}},
        {8, {96, 25}},     {-8, {-81.6, 25}},   {12, {144, 25}},   {-12, {-115.2, 25}},
        {16, {177.6, 25}}, {-16, {-148.8, 25}}, {20, {211.2, 25}}, {-20, {-182.4, 25}}};
    // Keying by y rounded to hundredths makes float heights comparable: -64.8 becomes -6480. Two
    // marks at one height collapse into one entry.
    std::map<long, double> found;  // y in hundredths -> half-length
    for (const FbPrimitive& p : LinesOf(Feedback(BuildPfdHorizonLadder))) {
        // Only white lines whose ends differ in y by at most 0.01 count as ladder marks.
        if (!IsColour(p.v[0], 1, 1, 1) || std::abs(p.v[0].y - p.v[1].y) > 0.01) continue;
        found[std::lround(p.v[0].y * 100)] = std::abs(p.v[1].x - p.v[0].x) / 2;
    }
    // Equal sizes mean no white horizontal line lies at a height outside the table.
    ASSERT_EQ(found.size(), expected.size());
    for (const auto& [i, yw] : expected) {
        const auto it = found.find(std::lround(yw.first * 100));
        ASSERT_NE(it, found.end()) << "no mark for i = " << i;
        EXPECT_NEAR(it->second, yw.second, 0.01) << "i = " << i;
    }
}

TEST_F(RenderListGeometry, BankScaleTicksOnlyAtTheDocumentedAngles) {
    const std::vector<Tick> ticks = RadialTicks(Feedback(BuildPfdBankScale));
    std::map<long, std::vector<Tick>> byAngle;
    // Keys are the rounded signed angle times 10, so a tick at -28 degrees is found under -280.
    for (const Tick& t : ticks) byAngle[std::lround(SignedAngle(t.angle) * 10)].push_back(t);
    // Angle -> outer radius; the 45-degree ticks are single lines, the others hollow (the
    // second side lies 2 degrees towards the top).
    const std::map<int, double> outer = {{10, 127}, {20, 127}, {30, 132}, {45, 134}};
    // 4 angles on 2 sides give 8 outer ticks, and the 6 that are not at 45 add a hollow side each:
    // 14 in all.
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
                // For a = 30 the hollow side is looked up at 28 degrees, key 280.
                EXPECT_EQ(byAngle.count(sign * (a - 2) * 10), 1u) << "hollow side at " << a;
                ++expectedTicks;
            }
        }
    // Equality also rules out any tick at an angle the table does not name.
    EXPECT_EQ(ticks.size(), expectedTicks);
    EXPECT_EQ(LinesOf(Feedback(BuildPfdBankScale)).size(),
              20u);  // 6 hollow ticks of 3 lines, 2 single
}

TEST_F(RenderListGeometry, SpeedScaleStartsTenKnotsBelowTheLowestSpeed) {
    struct Case {
        int minIas, first, count;
    };
    // Lines fall every 10 kt from the first, which is MinIAS less 10 rounded down to a multiple of
    // 10, up to 280: 125 gives 110 and (280 - 110) / 10 + 1 = 18 lines; -5 gives -20 and 31 lines.
    for (const Case c : {Case{125, 110, 18}, Case{0, -10, 30}, Case{-5, -20, 31}}) {
        Settings.MinIAS = c.minIas;
        std::vector<double> ys;
        for (const FbPrimitive& p : LinesOf(Feedback(BuildSpeedScale))) ys.push_back(p.v[0].y);
        ASSERT_EQ(ys.size(), static_cast<size_t>(c.count)) << "MinIAS " << c.minIas;
        // Heights run 2.7 units a knot, so 110 kt sits at y = 297.
        EXPECT_NEAR(*std::min_element(ys.begin(), ys.end()), 2.7 * c.first, 0.01);
        EXPECT_NEAR(*std::max_element(ys.begin(), ys.end()), 2.7 * 280, 0.01);
    }
    // Settings is global; MinIAS is put back to 0 so later tests see it so.
    Settings.MinIAS = 0;
}

TEST_F(RenderListGeometry, RmiCardHas73TicksLongEveryTenDegrees) {
    const std::vector<Tick> ticks = RadialTicks(Feedback(BuildRmiCard));
    // One tick every 5 degrees from 0 to 360 inclusive gives 73.
    ASSERT_EQ(ticks.size(), 73u);
    int longTicks = 0;
    for (const Tick& t : ticks) {
        EXPECT_NEAR(t.outer, 153, 0.01);
        // Rounding before the modulo keeps an angle such as 359.999 on the ten-degree set.
        const bool tenDegrees = std::lround(t.angle) % 10 == 0;
        EXPECT_NEAR(t.outer - t.inner, tenDegrees ? 14 : 8, 0.01) << "at " << t.angle;
        longTicks += tenDegrees;
    }
    EXPECT_EQ(longTicks, 37);  // 0 and 360 coincide
}

TEST_F(RenderListGeometry, StandbyAirspeedDialTicks) {
    const std::vector<Tick> ticks = RadialTicks(Feedback(BuildStbySpeedDial));
    EXPECT_EQ(ticks.size(), 61u);
    // True when some tick lies within 0.01 degree of the angle and 0.01 unit of the inner radius.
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
        // No tick may lie within 1 degree of 320 or 0.3 degree of 246.475, the angles taken here
        // as 450 kt and 255 kt.
        EXPECT_GT(std::abs(t.angle - 320), 1) << "no 450-kt tick";
        EXPECT_GT(std::abs(t.angle - 246.475), 0.3) << "no 255-kt tick";
    }
}

TEST_F(RenderListGeometry, AltimeterDialHas51GraduationsAndElevenDigitMarks) {
    const std::vector<FbPrimitive> prims = Feedback(BuildStbyAltimeterDial);
    const std::vector<Tick> ticks = RadialTicks(prims);
    // Graduations are counted by their radii alone, 90 inside and 95 outside.
    EXPECT_EQ(std::count_if(ticks.begin(), ticks.end(),
                            [](const Tick& t) {
                                return std::abs(t.inner - 90) < 0.01 &&
                                       std::abs(t.outer - 95) < 0.01;
                            }),
              51);
    // The digit marks are filled quadrilaterals between radius 85 and 95.
    int marks = 0;
    // Polygons whose first vertex lies more than 80 from the origin are taken as digit marks.
    for (const FbPrimitive& p : prims)
        if (p.kind == FbPrimitive::Polygon && RadiusOf(p.v[0]) > 80) ++marks;
    EXPECT_GE(marks, 11);  // each may arrive split into triangles
}

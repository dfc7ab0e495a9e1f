/*
 * Checks the vertices the kit's primitives emit by drawing each in GL feedback mode and reading
 * back line segments and polygons. Each ArcCase pairs a drawing with its expected segment count
 * and the first and last vertex of the path, which RenderArcVertices compares after moving window
 * coordinates back to units. RenderShapeVertices adds checks on filled shapes, corner order and
 * arguments.
 */
#include <functional>

#include "gl/kit.h"
#include "kit_fixture.h"

namespace {

struct ArcCase {
    const char* name;
    std::function<void()> draw;
    size_t lines;
    Feedback::Point first, last;  // in units; ignored when no line is drawn
};

// gtest calls PrintTo for parameters, so failures name the case rather than dumping the struct and
// its std::function.
void PrintTo(const ArcCase& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace

class RenderArcVertices : public KitRenderTest, public ::testing::WithParamInterface<ArcCase> {
  protected:
    // The fixture's projection puts unit 0 at pixel side/2, so with side 256 a feedback x of 128
    // is unit 0.
    Feedback::Point unit(Feedback::Point p) const {
        return {p.x - side() / 2.0f, p.y - side() / 2.0f};
    }
};

TEST_P(RenderArcVertices, DrawsTheDocumentedVertices) {
    const ArcCase& c = GetParam();
    const Feedback fb = CatchFeedback(c.draw);
    ASSERT_EQ(fb.lines.size(), c.lines);
    if (c.lines == 0) return;
    // The ASSERT above makes lines non-empty here; the first segment's start and the last one's
    // end are the ends of the path.
    const auto first = unit(fb.lines.front().first), last = unit(fb.lines.back().second);
    EXPECT_NEAR(first.x, c.first.x, 0.01);
    EXPECT_NEAR(first.y, c.first.y, 0.01);
    EXPECT_NEAR(last.x, c.last.x, 0.01);
    EXPECT_NEAR(last.y, c.last.y, 0.01);
}

// Worked counts: 0 to 25 steps through 0, 10 and 20, so 2 segments ending at 20 degrees; 230 to
// 410 gives 18 ending at 50; glArcD's 2-degree steps give 45 for 90 degrees. Circles draw one
// segment more than their steps round, 360 / 5 + 1 = 73 and 360 / 20 + 1 = 19, and glCircle2(10,
// 0, 5) starting at 30 matches 2 * 10 + 2 * 5.
INSTANTIATE_TEST_SUITE_P(
    Conventions, RenderArcVertices,
    ::testing::Values(
        // Dial arcs: clockwise from 12 o'clock in 10-degree steps, end only on a step.
        ArcCase{"arc_partial_step",
                [] { glArc(0, 0, 100, 0, 25); },
                2,
                {0, 100},
                {static_cast<float>(100 * MySin(20)), static_cast<float>(100 * MyCos(20))}},
        ArcCase{"arc_backwards", [] { glArc(0, 0, 100, 30, 10); }, 0, {}, {}},
        ArcCase{"arc_quarter", [] { glArc(0, 0, 100, 0, 90); }, 9, {0, 100}, {100, 0}},
        ArcCase{"arc_through_top",
                [] { glArc(0, 0, 100, 230, 410); },
                18,
                {static_cast<float>(100 * MySin(230)), static_cast<float>(100 * MyCos(230))},
                {static_cast<float>(100 * MySin(50)), static_cast<float>(100 * MyCos(50))}},
        // glArcD: counter-clockwise from 12 o'clock in 2-degree steps.
        ArcCase{"arcd_quarter", [] { glArcD(0, 0, 100, 0, 90); }, 45, {0, 100}, {-100, 0}},
        ArcCase{"arc_tick_inwards", [] { glArcLine(0, 0, 100, 90, -10); }, 1, {100, 0}, {90, 0}},
        // Circles: mathematical convention, loops closed by a repeated first point.
        ArcCase{"circle_5_degrees", [] { glCircle(0, 0, 100); }, 73, {100, 0}, {100, 0}},
        ArcCase{"circled_20_degrees", [] { glCircled(0, 0, 100); }, 19, {100, 0}, {100, 0}},
        ArcCase{"circle2_doubled", [] { glCircle2(10, 0, 5); }, 19, {30, 0}, {30, 0}},
        // Boxes: glBoxR hangs down from its corner, and a second call is the same box.
        ArcCase{"boxr_once", [] { glBoxR(0, 0, 10, 4); }, 4, {0, 0}, {0, 0}},
        ArcCase{"boxr_twice",
                [] {
                    // Variables rather than literals, so the second call gets whatever the first
                    // left in w and h; eight segments ending at the corner mean the same box
                    // twice.
                    double w = 10, h = 4;
                    glBoxR(0, 0, w, h);
                    glBoxR(0, 0, w, h);
                },
                8,
                {0, 0},
                {0, 0}},
        ArcCase{"pen_relative",
                [] {
                    glLineToR(10, 0);
                    glLineToR(10, 0);
                },
                2,
                {0, 0},
                {20, 0}},
        // Open triangle: the strip leaves the base P2-P3 open.
        ArcCase{"triangle_r_open", [] { glTriangleR(0, 0, 10, 5, 2); }, 2, {10, 5}, {10, -5}},
        ArcCase{"arrowhead_unknown", [] { glABTriangle(0, 0, "x", 3); }, 0, {}, {}},
        ArcCase{"dash_line", [] { glDashLine(-50, 0, 50, 0); }, 1, {-50, 0}, {50, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class RenderShapeVertices : public KitRenderTest {};

// Checks that w and h are unchanged after the draw, and that the second segment ends at (10, -4),
// the corner below the start.
TEST_F(RenderShapeVertices, BoxRCornersAndNoWriteBack) {
    double w = 10, h = 4;
    const Feedback fb = CatchFeedback([&] { glBoxR(0, 0, w, h); });
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 4);
    ASSERT_EQ(fb.lines.size(), 4u);
    EXPECT_FLOAT_EQ(fb.lines[1].second.x - side() / 2.0f, 10);
    EXPECT_FLOAT_EQ(fb.lines[1].second.y - side() / 2.0f, -4);
}

TEST_F(RenderShapeVertices, SectorFanHasThreeVerticesPerWedge) {
    // Nine wedges of three vertices each; feedback splits the fan into triangles, two fewer than
    // its vertices. A 5-degree arc is under one wedge and yields none.
    const Feedback fb = CatchFeedback([] { glArcfill(0, 0, 100, 0, 90); });
    EXPECT_EQ(fb.polygons.size(), 9u * 3 - 2);  // a fan of 27 vertices
    const Feedback short_ = CatchFeedback([] { glArcfill(0, 0, 100, 0, 5); });
    EXPECT_TRUE(short_.polygons.empty());
}

TEST_F(RenderShapeVertices, RoundedRectangleIgnoresCornerOrder) {
    auto polygonsOf = [](double a, double b, double c, double d) {
        return CatchFeedback([&] { glRectRound(a, b, c, d, 0, true); });
    };
    const Feedback one = polygonsOf(10, 0, 0, 10), other = polygonsOf(0, 10, 10, 0);
    ASSERT_EQ(one.polygons.size(), other.polygons.size());
    ASSERT_FALSE(one.polygons.empty());
    for (size_t i = 0; i < one.polygons.size(); ++i)
        for (size_t k = 0; k < one.polygons[i].size(); ++k) {
            EXPECT_FLOAT_EQ(one.polygons[i][k].x, other.polygons[i][k].x);
            EXPECT_FLOAT_EQ(one.polygons[i][k].y, other.polygons[i][k].y);
        }
}

TEST_F(RenderShapeVertices, ArrowheadSideIgnoresLength) {
    // Lengths 0 and 9 put the left head's tip at the same x, 5 units out; the up head is checked
    // only for its tip height.
    const Feedback a = CatchFeedback([] { glABTriangle(0, 0, "l", 0); });
    const Feedback b = CatchFeedback([] { glABTriangle(0, 0, "l", 9); });
    ASSERT_EQ(a.lines.size(), 4u);
    ASSERT_EQ(b.lines.size(), 4u);
    EXPECT_FLOAT_EQ(a.lines[1].second.x, b.lines[1].second.x);
    EXPECT_FLOAT_EQ(a.lines[1].second.x - side() / 2.0f, 5);  // the tip points to +x
    const Feedback up = CatchFeedback([] { glABTriangle(0, 0, "u", 3); });
    EXPECT_FLOAT_EQ(up.lines[1].second.y - side() / 2.0f, 8);
}

TEST_F(RenderShapeVertices, FilledTriangleIsOutlinedToo) {
    // The default mode fills and also outlines, giving one polygon and three lines; mode 1 draws
    // the lines alone.
    const Feedback fb = CatchFeedback([] { glTriangle(0, 0, 20, 0, 0, 20); });
    EXPECT_EQ(fb.polygons.size(), 1u);
    EXPECT_EQ(fb.lines.size(), 3u);
    const Feedback outline = CatchFeedback([] { glTriangle(0, 0, 20, 0, 0, 20, 1); });
    EXPECT_TRUE(outline.polygons.empty());
    EXPECT_EQ(outline.lines.size(), 3u);
}

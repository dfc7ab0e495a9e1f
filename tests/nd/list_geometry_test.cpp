// Counts and coordinates of the ND fixed symbols, read back through GL feedback.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "gl/tools/gl_feedback.h"
#include "gl/tools/list_fixture.h"
#include "nd/nd_lists.h"

namespace {

class RenderListGeometry : public StaticListsTest {};

}  // namespace

// The long ticks are told apart from the short ones only by an outer end within 0.01 of radius
// 144, so moving the card's outer radius makes this count drop to zero rather than fail on the
// total.
TEST_F(RenderListGeometry, RoseCardHas73TicksAndTheLongOnesEveryTenDegrees) {
    const std::vector<Tick> ticks = RadialTicks(Feedback(BuildNdRoseCard));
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
    // Each row gives a ring's radius, its smallest and largest dial angle after unwrapping, and
    // how many dashes it has.
    const Ring rings[] = {{63, 290, 432.8, 11}, {126, 293, 432.4, 21}, {189, 290, 432.8, 32}};
    const std::vector<FbPrimitive> lines = LinesOf(Feedback(BuildNdArcFrame));
    for (const Ring& ring : rings) {
        std::vector<double> angles;
        size_t dashes = 0;
        for (const FbPrimitive& p : lines) {
            // A line counts as a dash of this ring when its first vertex lies within 0.05 of the
            // radius; the second vertex is not checked.
            if (std::abs(RadiusOf(p.v[0]) - ring.radius) > 0.05) continue;
            ++dashes;
            for (const FbVertex& v : p.v) {
                const double a = DialAngleOf(v);
                // The rings' span passes through 360, so angles under 180 are moved up by 360 to
                // give one rising range: a vertex at 72.8 reads as 432.8.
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
    // Both ends must lie on radius 252, which keeps lines that only touch the arc out of the
    // count.
    for (const FbPrimitive& p : lines)
        if (std::abs(RadiusOf(p.v[0]) - 252) < 0.05 && std::abs(RadiusOf(p.v[1]) - 252) < 0.05)
            arc.push_back(SignedAngle(DialAngleOf(p.v[0])));
    // Only each segment's first vertex is kept, so only the minimum is checked: if the 120 degrees
    // are split evenly over 24 segments, the last one starts at 55, not 60.
    EXPECT_EQ(arc.size(), 24u);
    EXPECT_NEAR(*std::min_element(arc.begin(), arc.end()), -60, 0.01);
}

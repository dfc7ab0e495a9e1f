// Counts, coordinates and colours of the ECAM fixed symbols, read back through GL feedback.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "ecam/ewd/ewd_lists.h"
#include "ecam/sd/sd_lists.h"
#include "gl/tools/gl_feedback.h"
#include "gl/tools/list_fixture.h"

namespace {

class RenderListGeometry : public StaticListsTest {};

}  // namespace

// Each band gives its build function, the span its red lines must cover and how many red segments
// it draws. Measured angles get 360 added, which the stated spans already include.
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
        // A line counts as red when its first vertex is pure red.
        for (const FbPrimitive& p : LinesOf(Feedback(band.build)))
            if (IsColour(p.v[0], 1, 0, 0)) red.push_back(p);
        ASSERT_EQ(red.size(), band.segments);
        // lo starts above and hi below every value the table expects, so the first vertex sets
        // both.
        double lo = 1000, hi = -1000;
        for (const FbPrimitive& p : red)
            for (const FbVertex& v : p.v) {
                const double a = DialAngleOf(v) + 360;
                lo = std::min(lo, a);
                hi = std::max(hi, a);
                // Every red vertex lies between radius 28 and 30, with 0.01 of slack.
                EXPECT_GE(RadiusOf(v), 27.99);
                EXPECT_LE(RadiusOf(v), 30.01);
            }
        EXPECT_NEAR(lo, band.from, 0.01);
        EXPECT_NEAR(hi, band.to, 0.01);
    }
}

TEST_F(RenderListGeometry, N1FaceHasNoTicksBetween250And320Degrees) {
    std::vector<long> angles;
    // Only ticks running from radius 27 to 29 are kept, with their angles rounded to whole
    // degrees; the expected list jumps from 70 to 230 and from 250 to 330.
    for (const Tick& t : RadialTicks(Feedback(BuildN1DialFace)))
        if (std::abs(t.inner - 27) < 0.01 && std::abs(t.outer - 29) < 0.01)
            angles.push_back(std::lround(t.angle));
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(angles, (std::vector<long>{10, 30, 50, 70, 230, 250, 330, 350}));
}

TEST_F(RenderListGeometry, FlightControlFrameHas63Dots) {
    const std::vector<FbPrimitive> points = PointsOf(Feedback(BuildFlightControlFrame));
    ASSERT_EQ(points.size(), 63u);
    // Two of the 63 dots fall on the same point, (15, -80).
    EXPECT_EQ(std::count_if(points.begin(), points.end(),
                            [](const FbPrimitive& p) {
                                return std::abs(p.v[0].x - 15) < 0.01 &&
                                       std::abs(p.v[0].y + 80) < 0.01;
                            }),
              2);
}

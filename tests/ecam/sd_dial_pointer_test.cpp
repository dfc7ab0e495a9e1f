// The pointer of the small dials: its angle for a value, its head, and the value read
// from a named variable.
#include <cmath>

#include "ecam/sd/dial_pointer.h"
#include "sd_fixture.h"

namespace {

using SdDialPointer = SdTest;

}  // namespace

TEST_F(SdDialPointer, AngleFollowsTheValue) {
    const std::pair<double, double> cases[] = {{3, 0}, {0, -42}, {6, 42}, {7, 56}};
    for (auto [value, angle] : cases) {
        SCOPED_TRACE(value);
        double v = value;
        const auto prims = Feedback([&] { glArrow(0, 0, 18, "", v); });
        const auto lines = LinesOf(prims);
        ASSERT_FALSE(lines.empty());
        const FbVertex tip = lines[0].v[1];
        EXPECT_NEAR(RadiusOf(tip), 18, 0.05);
        EXPECT_NEAR(SignedAngle(DialAngleOf(tip)), angle, 0.05);
        EXPECT_EQ(v, value) << "an empty name leaves the value alone";
        // The head: a filled triangle with its tip at the shaft's end and its base at 12.
        bool head = false;
        for (const FbPrimitive& p : prims)
            if (p.kind == FbPrimitive::Polygon && p.v.size() == 3)
                head |= std::fabs(RadiusOf(p.v[0]) - 12) < 0.05 &&
                        std::fabs(RadiusOf(p.v[2]) - 12) < 0.05 &&
                        std::fabs(SignedAngle(DialAngleOf(p.v[0])) - (angle - 5.6)) < 0.05;
        EXPECT_TRUE(head);
    }
}

TEST_F(SdDialPointer, NamedVariableSetsTheCallersValue) {
    Var("packflow", 4.5);
    double v = 0;
    Feedback([&] { glArrow(0, 0, 18, "packflow", v); });
    EXPECT_EQ(v, 4.5);
    Feedback([&] { glArrow(0, 0, 18, "nosuchvariable", v); });
    EXPECT_EQ(v, 0);
}

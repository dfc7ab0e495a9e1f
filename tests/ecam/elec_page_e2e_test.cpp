// The ELEC page with the shipped system-variable map, through the built link library: the
// battery voltage words, in tenths of a volt, show as whole volts, and a battery below 23 V
// gets its charge arrow.
#include <cmath>
#include <string>

#include "ecam/sd/engine_system.h"
#include "ecam_link_render_fixture.h"
#include "gl/tools/gl_feedback.h"

namespace {

class E2eElecPage : public EcamLinkRender {
  protected:
    void SetUp() override {
        EcamLinkRender::SetUp();
        SimFlags.SystemsData1 = SimFlags.SystemsPeerValue = 1;
        SimFlags.BattOn = {1, 1, 1};
        for (int page = 0; page <= 10; ++page) Layout.Zoom1[page] = Layout.Zoom2[page] = -350;
    }
    // The page's lines once the mirror holds the pages its first draw asked for.
    std::vector<FbPrimitive> Page() {
        const auto draw = [] {
            std::string name = "ELEC";
            EngineSystem(name, 0, 0);
        };
        draw();
        SyncMirror();
        cells_.clear();
        return LinesOf(Feedback(draw));
    }
    static int Count(const std::string& text) {
        int n = 0;
        for (const ColouredText& c : cells_) n += c.text == text;
        return n;
    }
    // A line from (x1, y) to (x2, y) in the page's body units.
    static bool HasLine(const std::vector<FbPrimitive>& lines, double x1, double x2, double y) {
        const auto at = [](const FbVertex& v, double x, double y) {
            return std::fabs(v.x - x) < 0.6 && std::fabs(v.y - y) < 0.6;
        };
        for (const FbPrimitive& l : lines)
            if (l.v.size() == 2 && ((at(l.v[0], x1, y) && at(l.v[1], x2, y)) ||
                                    (at(l.v[1], x1, y) && at(l.v[0], x2, y))))
                return true;
        return false;
    }
};

TEST_F(E2eElecPage, BatteryVoltsFromTenthsAndTheChargeArrowBelow23Volts) {
    host_.setI16(0x5630, 280);  // battery 1: 28.0 V
    host_.setI16(0x5632, 225);  // battery 2: 22.5 V
    const std::vector<FbPrimitive> lines = Page();
    EXPECT_GE(Count("28"), 1);
    EXPECT_EQ(Count("22"), 1) << "22.5 V rounds to the even 22";
    EXPECT_EQ(Count("280"), 0);
    EXPECT_EQ(Count("225"), 0);
    EXPECT_FALSE(HasLine(lines, -6.1, -14.1, 90.1)) << "battery 1 charged";
    EXPECT_TRUE(HasLine(lines, 30.9, 40.9, 90.1)) << "battery 2 charging";
}

}  // namespace

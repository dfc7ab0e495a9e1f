// The BLEED and PRESS pages from the system variables set in simhost, through the built link
// library, the systems model of the ECAM frame and the page: the cross-bleed duct to engine 2
// and the cabin vertical speed after a descent.
#include <cmath>
#include <string>
#include <vector>

#include "ecam/ecam_frame.h"
#include "ecam_link_render_fixture.h"
#include "gl/tools/gl_feedback.h"

namespace {

class E2eAirPages : public EcamLinkRender {
  protected:
    void SetUp() override {
        EcamLinkRender::SetUp();
        // Cruise with the systems companion, both engines running.
        Program.LinkConnected = true;
        SimFlags.SystemsData1 = SimFlags.SystemsPeerValue = 1;
        Sim.OnGround = 0;
        Sim.RadioAltSmooth = Sim.RadioAlt = 10000;
        Engines.Eng1N1 = Engines.Eng2N1 = 80;
        Engines.Eng1N2 = Engines.Eng2N2 = 92;
        for (int page = 0; page <= 10; ++page) Layout.Zoom1[page] = Layout.Zoom2[page] = -350;
    }

    // The system page that the upper ECAM shows as page `sel`, drawn by the ECAM frame at
    // the origin; once more after the mirror has fetched what its first draw asked for.
    static void DrawPage(int sel) {
        Display.SdPageSel = sel;
        ++Program.CycleSerial;
        crtEngine(0, 0);
    }
    std::vector<FbPrimitive> BleedLines() {
        DrawPage(2);
        SyncMirror();
        cells_.clear();
        return LinesOf(Feedback([] { DrawPage(2); }));
    }
    // A line from (u1, v) to (u2, v) of the BLEED page's body, which sits at (1, -1).
    static bool HasBodyLine(const std::vector<FbPrimitive>& lines, double u1, double u2, double v) {
        const auto at = [](const FbVertex& p, double u, double v) {
            return std::fabs(p.x - (u + 1)) < 0.1 && std::fabs(p.y - (v - 1)) < 0.1;
        };
        for (const FbPrimitive& l : lines)
            if (l.v.size() == 2 && ((at(l.v[0], u1, v) && at(l.v[1], u2, v)) ||
                                    (at(l.v[1], u1, v) && at(l.v[0], u2, v))))
                return true;
        return false;
    }
    void ClimbWord(uint16_t word) {
        GetVar("CabinClimb");  // the mirror fetches its page from now on
        host_.setU16(0x56A4, word);
        SyncMirror();
    }
    // The cabin V/S figure of one PRESS frame.
    static std::string CabinVsText() {
        NewFrame();
        DrawPage(3);
        for (const ColouredText& c : cells_)
            if (c.x == 22 && c.y == 37) return c.text;
        return "none";
    }
};

// The cross-bleed valve that opens at once (AUTO) or stands open without a supply (OPEN)
// times no travel: the duct to engine 2 is drawn with it.
TEST_F(E2eAirPages, CrossBleedOpenWithoutATimedTravelFeedsTheDuctToEngine2) {
    host_.setU16(0x567A, 350);  // both bleeds at 35 psi, in tenths
    host_.setU16(0x567C, 350);
    SetSimVar("Pack1", 1);
    SetSimVar("Pack2", 1);
    struct Row {
        const char* what;
        int selector, eng1Bleed;
        double n2;
    } rows[] = {
        {"AUTO, engine 1 bleed off", 1, 0, 92},
        {"OPEN, no engine supplying", 2, 1, 30},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SetSimVar("CrossBleed", r.selector);
        SetSimVar("eng1bleed", r.eng1Bleed);
        SetSimVar("eng2bleed", 1);
        Engines.Eng1N2 = Engines.Eng2N2 = r.n2;
        EXPECT_TRUE(HasBodyLine(BleedLines(), 52, 91, -19));
        EXPECT_EQ(Ecam.XBleedTimer, 0) << "no travel timed";
    }
    SetSimVar("CrossBleed", 1);
    SetSimVar("eng1bleed", 0);
    Engines.Eng1N2 = Engines.Eng2N2 = 92;
    NewFrame();
    DrawPage(2);
    SaveTestImage(CaptureImage(*context_), "e2e_bleed_auto_eng1_off");
}

// The lagged cabin V/S nears 0 from below after a descent and reads 0 in level flight.
TEST_F(E2eAirPages, CabinVsReadsZeroInLevelFlightAfterADescent) {
    // The companion publishes the cabin's rate plus 4000 ft/min, in tens.
    ClimbWord(340);
    for (int i = 0; i < 100; ++i) DrawPage(3);
    EXPECT_NEAR(Ecam.PressCabinVs, -600, 1);
    ClimbWord(400);
    for (int i = 0; i < 60; ++i) DrawPage(3);
    EXPECT_EQ(CabinVsText(), "0");
    SaveTestImage(CaptureImage(*context_), "e2e_press_level_after_descent");
    EXPECT_LT(Ecam.PressCabinVs, 0) << "the lag still below 0";
}

}  // namespace

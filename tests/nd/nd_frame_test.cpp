// The ND frame: failure forcing, the wrong side, the PLAN-mode flag, the E/WD in the ND's
// place, the chronometer, the heading failure, the messages, the range refusal and the
// lists the frame keeps up to date.
#include "nd/nd_frame.h"

#include <cmath>

#include "core/clock.h"
#include "core/state/traffic_state.h"
#include "gl/display_registry.h"
#include "gl/list_numbers.h"
#include "nd/navaid_database.h"
#include "nd_fixture.h"

namespace {

class RenderNdFrame : public RenderNdFixture {
  protected:
    void SetUp() override {
        RenderNdFixture::SetUp();
        // The fake clock returns now_, so a test moves time forward by adding to now_ between
        // frames.
        SetMonotonicClock([this] { return now_; });
    }
    void TearDown() override { SetMonotonicClock(nullptr); }

    // Draws one ND at the origin on a cleared buffer. It checks that the matrix stack depth comes
    // back unchanged, then returns the captured picture.
    RgbaImage frame() {
        glClear(GL_COLOR_BUFFER_BIT);
        const int depth = stackDepth();
        crtND(0, 0);
        EXPECT_EQ(stackDepth(), depth) << "matrix pushes balanced";
        return capture();
    }
    // Keeps the writes to one offset in the order they were sent, since tests index the first and
    // second write.
    std::vector<FakeLink::Write> writesTo(int32_t offset) const {
        std::vector<FakeLink::Write> out;
        for (const auto& w : link_.writes)
            if (w.offset == offset) out.push_back(w);
        return out;
    }
    // True when BoxOfColour finds any pixel box of the colour, using the same tolerance of 30 as
    // the other probes.
    static bool any(const RgbaImage& image, Rgb colour) {
        return !BoxOfColour(image, colour, 30).empty();
    }

    // Starts at 1000 rather than 0, so a change time stamped with now_ can be told apart from a
    // cleared time of 0.
    double now_ = 1000;
};

constexpr Rgb kRed{255, 51, 51};
constexpr Rgb kAmber{255, 178, 0};
constexpr Rgb kGreen{25, 255, 25};

}  // namespace

// After the failure each case ends in PLAN-less mode 2 at range 160. The selector at 0x04F4 is
// written with 2 only from the captain's side and only when the mode was not already 2.
TEST_F(RenderNdFrame, FailureForcesTheRoseNavAtRange160) {
    struct Case {
        int16_t mode;
        bool captain;
        size_t selectorWrites;
    };
    for (const Case& c :
         {Case{1, true, 1}, Case{1, false, 0}, Case{0, true, 1}, Case{2, true, 0}}) {
        // Resets state for each case, so the mode forced in one case does not carry into the next.
        ResetNdState();
        link_.writes.clear();
        Settings.CaptainSide = c.captain;
        Ecam.AtaCode = 2200113;
        Display.NDMode = c.mode;
        // Only the mode-2 case starts with a nonzero plan index, to show that the failure clears
        // it to 0.
        Display.NDPlanIndex = c.mode == 2 ? 2 : 0;
        frame();
        EXPECT_EQ(Display.NDMode, 2);
        EXPECT_EQ(Display.NDPlanIndex, 0);
        EXPECT_EQ(Display.NDRange, 160);
        const auto selector = writesTo(0x04F4);
        ASSERT_EQ(selector.size(), c.selectorWrites) << "mode " << c.mode;
        if (!selector.empty()) {
            EXPECT_EQ(selector[0].value, 2);
        }
        EXPECT_TRUE(writesTo(0x5890).empty() && writesTo(0x5898).empty()) << "PLAN flag stays 0";
    }
}

// Two frames with the same plan index give one write of kind 'D': 1.0 for a nonzero index, then
// 0.0 once it returns to 0.
TEST_F(RenderNdFrame, ThePlanFlagIsWrittenOnceOnEachChange) {
    Display.NDMode = 2;
    Display.NDPlanIndex = 3;
    frame();
    frame();
    ASSERT_EQ(writesTo(0x5890).size(), 1u);
    EXPECT_EQ(writesTo(0x5890)[0].kind, 'D');
    EXPECT_EQ(writesTo(0x5890)[0].value, 1.0);
    Display.NDPlanIndex = 0;
    frame();
    frame();
    ASSERT_EQ(writesTo(0x5890).size(), 2u);
    EXPECT_EQ(writesTo(0x5890)[1].value, 0.0);
    Settings.CaptainSide = false;
    // With the side settings changed, the flag for index 1 goes to 0x5898 instead of 0x5890.
    SimFlags.PfdSide = 0;
    Display.NDPlanIndex = 1;
    frame();
    EXPECT_EQ(writesTo(0x5898).size(), 1u) << "the first officer's offset";
}

TEST_F(RenderNdFrame, TheWrongSideShowsOnlyInvalidData) {
    SimFlags.PfdSide = 1;
    Display.NDMode = 2;
    Display.NDPlanIndex = 1;
    const RgbaImage image = frame();
    EXPECT_TRUE(writesTo(0x5890).empty()) << "no PLAN flag in that cycle";
    const PixelBox amber = BoxOfColour(image, kAmber, 30);
    ASSERT_FALSE(amber.empty());
    // The amber invalid-data text is expected near y = 10 + 4, within 6 units, and no white rose
    // is drawn.
    EXPECT_NEAR(centreOf(amber).second, 10 + 4, 6);
    EXPECT_FALSE(any(image, {255, 255, 255})) << "no rose";
}

TEST_F(RenderNdFrame, TheEwdInTheNdsPlaceDrawsNothingOfTheNd) {
    std::vector<std::pair<double, double>> calls;
    // RegisterDisplay returns the previous callback; it is kept so the real displays can be
    // restored after the frame.
    auto engine = RegisterDisplay(DisplaySlot::EcamDisplay, [&](double x, double y, double) {
        calls.push_back({x, y});
    });
    auto system = RegisterDisplay(DisplaySlot::EwdMemoArea, [&](double x, double y, double) {
        calls.push_back({x, y});
    });
    Display.EcamOnNd = -1;
    Display.EwdDrawnFlag = -1;
    const RgbaImage image = frame();
    // Restores the originals before any check, so a failed check cannot leave the recording
    // callbacks registered.
    RegisterDisplay(DisplaySlot::EcamDisplay, engine);
    RegisterDisplay(DisplaySlot::EwdMemoArea, system);
    // The ECAM display is called at (-40, 60), then the memo area at (70, -80). The frame also
    // clears EwdDrawnFlag from -1 to 0.
    EXPECT_EQ(calls, (std::vector<std::pair<double, double>>{{-40, 60}, {70, -80}}));
    EXPECT_EQ(Display.EwdDrawnFlag, 0);
    EXPECT_FALSE(any(image, {255, 255, 255}));
}

TEST_F(RenderNdFrame, HeadingFailureInArcDrawsTheRedArcAndNoMap) {
    Display.NDMode = 1;
    AutoFlight.PfdFlagMask = 16;
    Sim.TcasRaBits = 8;
    Display.NDRange = 80;
    const RgbaImage image = frame();
    const PixelBox red = BoxOfColour(image, kRed, 30);
    ASSERT_FALSE(red.empty());
    EXPECT_LT(centreOf(red).second, 120) << "the failed arc around the aircraft";
    EXPECT_FALSE(any(image, {255, 255, 0})) << "no aircraft symbol";
    const PixelBox green = BoxOfColour(image, kGreen, 30);
    ASSERT_FALSE(green.empty()) << "the wind field and the DME of box 1 stay";
    // With the half width at 256, the green must end left of x = 156, which keeps it to the
    // left-hand text fields.
    EXPECT_LT(green.right, 512 / 2 - 100) << "only the left text fields are green: no messages, "
                                             "no track";
}

TEST_F(RenderNdFrame, TcasAdviceByRangeAndMode) {
    struct Case {
        double range;
        int16_t mode, plan;
        bool shown;
    };
    // At range 40 the ARC shows no advice. At range 80 it is shown in both ARC and PLAN.
    for (const Case& c : {Case{40, 1, 0, false}, Case{80, 1, 0, true}, Case{80, 2, 1, true}}) {
        ResetNdState();
        Sim.TcasRaBits = 8;
        // Stamping the advice at now_ keeps the traffic scan from clearing the bits set above.
        Traffic.TcasRaTime = now_;  // raised just now: the traffic scan keeps the bits
        Display.NDRange = c.range;
        Display.NDMode = c.mode;
        Display.NDPlanIndex = c.plan;
        const RgbaImage image = frame();
        // The advice is the only red on these pictures, centred 22 units up.
        const PixelBox red = BoxOfColour(image, kRed, 30);
        EXPECT_EQ(!red.empty(), c.shown) << "range " << c.range;
        if (c.shown) {
            EXPECT_NEAR(centreOf(red).second, 22 + 5, 8);
        }
    }
}

// The first frame stamps both change times. After 2.5 s both are cleared to 0, while a range
// change still shows 1.9 s later.
TEST_F(RenderNdFrame, ModeAndRangeChangesShowForTwoSeconds) {
    Settings.NDMessages = true;
    Display.NDMode = 2;
    frame();  // the first frame counts as a mode and a range change
    EXPECT_EQ(Nav.ModeChangeTime, now_);
    EXPECT_EQ(Nav.RangeChangeTime, now_);
    now_ += 2.5;
    frame();
    EXPECT_EQ(Nav.ModeChangeTime, 0);
    EXPECT_EQ(Nav.RangeChangeTime, 0);
    Display.NDRange = 80;
    frame();
    EXPECT_EQ(Nav.RangeChangeTime, now_);
    EXPECT_EQ(Nav.ModeChangeTime, 0);
    now_ += 1.9;
    frame();
    EXPECT_EQ(Nav.RangeChangeTime, now_ - 1.9) << "still shown";
}

TEST(NdChronometer, TextsByStartValue) {
    struct Case {
        float start;
        double now;
        const char* text;
    };
    // Under an hour the text is minutes and seconds (59 s gives "00:59"), otherwise hours and
    // minutes (3725 s gives "01:02"). A start of -90 reads as 90 s, and 86000 at 100 wraps a day:
    // 100 - 86000 + 86400 = 500 s, giving "08:20".
    for (const Case& c : {Case{1000, 1000 + 3725, "01:02"}, Case{1000, 1059, "00:59"},
                          Case{-90, 5000, "01:30"}, Case{86000, 100, "08:20"}}) {
        EXPECT_EQ(ChronometerText(c.start, c.now), c.text) << c.start << " at " << c.now;
    }
}

TEST_F(RenderNdFrame, AnInvalidRangeIsRefusedBeforeAnythingDividesByIt) {
    // Zero, a value not in the range set, and a negative range are all replaced by 80 before any
    // frame divides by them.
    for (double range : {0.0, 7.0, -40.0}) {
        ResetNdState();
        Display.NDMode = 1;
        Display.NDRange = range;
        frame();
        EXPECT_EQ(Display.NDRange, 80) << range;
    }
}

// The per-frame lists are compiled again only when their value changes, so a change between
// two frames must still reach them, and a list lost meanwhile must come back.
TEST_F(RenderNdFrame, TheRouteColourListFollowsTheEfisBitsFromFrameToFrame) {
    // Sets black, replays the list and reads back the current green. Magenta leaves green below
    // 0.5, while white sets it to 1.0.
    auto green = [] {
        glColor3f(0, 0, 0);
        glCallList(ListId::RouteColour);
        GLfloat c[4] = {};
        glGetFloatv(GL_CURRENT_COLOR, c);
        return c[1];
    };
    Display.NDMode = 2;
    AutoFlight.EfisOptionBit64 = -1;
    AutoFlight.McpFlagBit12 = -1;
    frame();
    EXPECT_LT(green(), 0.5f) << "magenta";
    AutoFlight.McpFlagBit12 = 0;
    frame();
    EXPECT_EQ(green(), 1.0f) << "white";
    // Deleting the list between frames checks that a missing list is compiled again even when its
    // value has not changed.
    glDeleteLists(ListId::RouteColour, 1);
    frame();
    EXPECT_EQ(green(), 1.0f) << "a deleted list is compiled again";
    AutoFlight.McpFlagBit12 = -1;
    frame();
    EXPECT_LT(green(), 0.5f);
}

TEST_F(RenderNdFrame, TheMapTurnListsFollowHeadingAndMagneticVariation) {
    // Replays a list on an identity model-view matrix and returns its rotation in degrees, taken
    // as atan2(m[1], m[0]).
    auto turn = [](GLuint id) {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glCallList(id);
        GLdouble m[16] = {};
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        glPopMatrix();
        return std::atan2(m[1], m[0]) * 180 / M_PI;
    };
    Nav.NdOrientation = "HM";
    Sim.Heading = 30;
    Sim.MagVarNeg = 10;
    CompileMapTransformLists();
    // Heading 30 with MagVarNeg 10 turns the map by -(30 - 10) = -20, and the variation list by
    // -10. At heading 50 with 12 they become -38 and -12.
    EXPECT_NEAR(turn(ListId::MapUpright), -20, 1e-3);
    EXPECT_NEAR(turn(ListId::MagVarBack), -10, 1e-3);
    Sim.Heading = 50;
    Sim.MagVarNeg = 12;
    CompileMapTransformLists();
    EXPECT_NEAR(turn(ListId::MapUpright), -38, 1e-3);
    EXPECT_NEAR(turn(ListId::MapForward), 38, 1e-3);
    EXPECT_NEAR(turn(ListId::MagVarBack), -12, 1e-3);
    EXPECT_NEAR(turn(ListId::MagVarForward), 12, 1e-3);
    glDeleteLists(ListId::MapUpright, 1);
    // MapSymbolScale is deleted as well, to check that the compile step restores every list it
    // owns and not only the turned ones.
    glDeleteLists(ListId::MapSymbolScale, 1);
    CompileMapTransformLists();
    EXPECT_NEAR(turn(ListId::MapUpright), -38, 1e-3) << "a deleted list is compiled again";
    EXPECT_TRUE(glIsList(ListId::MapSymbolScale));
}

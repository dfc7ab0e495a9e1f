// The door and oxygen page and the flight-control page, drawn on their own at the display
// origin: the texts they draw with their colours, a few pixels, and reference images.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/cycle/flight_controls.h"
#include "ecam/sd/page_door.h"
#include "ecam/sd/page_fctl.h"
#include "ecam/sd/sd_page.h"
#include "sd_fixture.h"

namespace {

// A link that answers the flight-control page's own readers.
class FctlLink : public FakeLink {
  public:
    // Canned words returned by the overrides. Tests set single entries to feed the flight-control
    // page.
    double trim[4] = {};
    double rudder[4] = {};
    double axis[5] = {};
    // With open false, every reader returns 2 and copies nothing, so the page keeps whatever words
    // it last read.
    bool open = true;
    void Clear() {
        std::fill(std::begin(trim), std::end(trim), 0.0);
        std::fill(std::begin(rudder), std::end(rudder), 0.0);
        std::fill(std::begin(axis), std::end(axis), 0.0);
        open = true;
    }
    // Each reader has its own success result: TrimEx and Axis give 0, RudderEx gives 4.
    int32_t TrimEx(double o[4]) override { return Copy(trim, o, 4, 0); }
    int32_t RudderEx(double o[4]) override { return Copy(rudder, o, 4, 4); }
    int32_t Axis(double o[5]) override { return Copy(axis, o, 5, 0); }

  private:
    int32_t Copy(const double* from, double* to, int n, int32_t result) {
        if (!open) return 2;
        for (int i = 0; i < n; ++i) to[i] = from[i];
        return result;
    }
};

// Fixture for drawing the door and flight-control pages alone. All three hydraulic pressures start
// at 3000 and the computer states start with index 0 at 0 and the rest at 1.
class SdDoorFctl : public SdTest {
  protected:
    void SetUp() override {
        SdTest::SetUp();
        for (int i = 0; i < 3; ++i) Systems.MessageAnalyzeVar1[i] = 3000;
        Systems.ElacState = {0, 1, 1};
        Systems.SecState = {0, 1, 1, 1};
        Systems.FacState = {0, 1, 1};
        // The link's canned words are reset too, since the reference-image test calls SetUp again
        // between pictures.
        fctlLink_.Clear();
    }

    // Draws one page at the origin (x, y), as the dispatcher would, and closes its frame.
    void DrawPage(void (*page)(double, double), double x = 0, double y = 0) {
        glViewport(0, 0, kSide, kSide);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The projection is shifted 20 units down from the square, so the display origin sits 20
        // units above the image centre.
        glOrtho(-kHalf, kHalf, -kHalf - 20, kHalf - 20, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Clearing seen_ and SdPageDrawn means Find, All and the SdPageDrawn check see only this
        // draw.
        seen_.clear();
        Ecam.SdPageDrawn = 0;
        MatrixDepthGuard guard;
        ReadTrimRudderAxes();  // the data cycle's read of the words the page draws from
        page(x, y);
    }

    // All returns every drawn text that equals the string exactly. Counts such as three SLIDE
    // labels come from it.
    static std::vector<SeenText> All(const std::string& text) {
        std::vector<SeenText> found;
        for (const SeenText& t : seen_)
            if (t.text == text) found.push_back(t);
        return found;
    }
    // At matches the text exactly and the position within 0.01 in both axes.
    static const SeenText* At(const std::string& text, float x, float y) {
        for (const SeenText& t : seen_)
            if (t.text == text && std::fabs(t.x - x) < 0.01f && std::fabs(t.y - y) < 0.01f)
                return &t;
        return nullptr;
    }

    FctlLink fctlLink_;
};

using RenderSdDoorFctl = SdDoorFctl;

constexpr Rgb kAmber{255, 178, 0};
constexpr Rgb kGreen{25, 255, 25};

}  // namespace

// OpenPageFrame's matrix is captured and then popped. Each page must push exactly one matrix equal
// to it, set SdPageDrawn to -1, and leave that matrix for the loop to pop.
TEST_F(RenderSdDoorFctl, BothPagesLeaveTheCommonFrameOpen) {
    for (void (*page)(double, double) : {DrawDoorPage, DrawFctlPage}) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        OpenPageFrame(30, -20);
        GLfloat expected[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, expected);
        glPopMatrix();
        const int depth = StackDepth();
        Ecam.SdPageDrawn = 0;
        page(30, -20);
        EXPECT_EQ(StackDepth(), depth + 1);
        EXPECT_EQ(Ecam.SdPageDrawn, -1);
        GLfloat actual[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, actual);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5) << i;
        glPopMatrix();
    }
}

TEST_F(RenderSdDoorFctl, OxygenValueAndLowPressureFrame) {
    struct Case {
        double press;
        bool pw, onGround;
        const char* value;
        bool frame;
    };
    // Pressure 1859 shows 1850 and 799 shows 790. On PW, 799 gets the frame and 800 does not. For
    // 1200 on the other engine type, the frame shows on the ground but not in the air.
    const Case cases[] = {{1859, true, true, "    1850", false},
                          {799, true, true, "     790", true},
                          {800, true, true, "     800", false},
                          {1200, false, true, "    1200", true},
                          {1200, false, false, "    1200", false}};
    Var("crewoxygen", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        Ecam.CrewOxyPress = c.press;
        TypeData.IsPW = c.pw;
        Sim.OnGround = c.onGround ? 1 : 0;
        DrawPage(DrawDoorPage);
        const SeenText* value = Find(c.value);
        ASSERT_NE(value, nullptr);
        EXPECT_TRUE(IsGreen(*value));
        // The frame's right side runs up from (125, 101) in display units.
        EXPECT_EQ(CountColour(Capture(), kAmber, 123, 103, 127, 112) > 0, c.frame);
    }
}

// The label is amber with REGUL LO PR when crewoxygen is 0, and green when it is 1. Without the
// peer value only a white OXY is drawn. Invalid data gives a white label, an amber XX value and a
// cyan PSI unit.
TEST_F(RenderSdDoorFctl, OxygenLabelBySupplyCompanionAndInvalidData) {
    Var("crewoxygen", 0);
    DrawPage(DrawDoorPage);
    EXPECT_TRUE(IsAmber(*Find(" CKPT OXY")));
    EXPECT_TRUE(IsAmber(*Find("REGUL LO PR")));
    Var("crewoxygen", 1);
    DrawPage(DrawDoorPage);
    EXPECT_TRUE(IsGreen(*Find(" CKPT OXY")));
    EXPECT_FALSE(Seen("REGUL LO PR"));
    SimFlags.SystemsPeerValue = 0;
    DrawPage(DrawDoorPage);
    EXPECT_TRUE(IsWhite(*Find("OXY")));
    EXPECT_FALSE(Seen(" CKPT OXY"));
    SimFlags.SystemsPeerValue = 1;
    SimFlags.DataInvalid1 = 1;
    DrawPage(DrawDoorPage);
    EXPECT_TRUE(IsWhite(*Find(" CKPT OXY")));
    EXPECT_TRUE(IsAmber(*Find("      XX")));
    const SeenText* unit = Find("           PSI");
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->r < 0.1f && unit->g > 0.9f && unit->b > 0.9f);
}

// Slides 1, 3 and 5 and door 3 give three SLIDE labels and one amber CABIN. The first invalid flag
// keeps one SLIDE and four amber CABIN labels. Adding the second removes every slide and whitens
// the door labels, except CARGO, which stays amber.
TEST_F(RenderSdDoorFctl, DoorLabelsAndSlidesByInvalidFlags) {
    for (const char* s : {"slide1", "slide3", "slide5"}) Var(s, 1);
    Var("pdoor3", 1);
    DrawPage(DrawDoorPage);
    EXPECT_EQ(All("SLIDE").size(), 3u);
    ASSERT_EQ(All("CABIN").size(), 1u);
    EXPECT_TRUE(IsAmber(All("CABIN")[0]));
    EXPECT_FALSE(Seen("BULK"));

    SimFlags.DataInvalid2 = 1;
    DrawPage(DrawDoorPage);
    EXPECT_EQ(All("SLIDE").size(), 1u);  // only the over-wing slides stay
    EXPECT_EQ(All("CABIN").size(), 4u);
    for (const char* t : {"CABIN", "BULK", "AVIONIC"})
        for (const SeenText& s : All(t)) EXPECT_TRUE(IsAmber(s)) << t;
    EXPECT_FALSE(Seen("EMER"));

    SimFlags.DataInvalid1 = 1;
    DrawPage(DrawDoorPage);
    EXPECT_FALSE(Seen("SLIDE"));
    for (const char* t : {"CABIN", "BULK", "AVIONIC", "EMER", "EXIT"}) {
        ASSERT_FALSE(All(t).empty()) << t;
        for (const SeenText& s : All(t)) EXPECT_TRUE(IsWhite(s)) << t;
    }
    for (const SeenText& s : All("CARGO")) EXPECT_TRUE(IsAmber(s));
}

// With all three pressures at 1399, the smoothed aileron and elevator values go to 10000 and 5000
// whatever their inputs are. The shared input itself is not changed.
TEST_F(RenderSdDoorFctl, AllHydraulicsLowDriveTheSurfacesToNeutralInAmber) {
    Sim.fsControlsOut4 = 16000;
    Sim.fsControlsOut3 = 8000;
    Ecam.AileronSmooth = 12000;
    Ecam.ElevatorSmooth = 6000;
    for (int i = 0; i < 3; ++i) Systems.MessageAnalyzeVar1[i] = 1399;
    DrawPage(DrawFctlPage);
    EXPECT_DOUBLE_EQ(Ecam.AileronSmooth, 10000);
    EXPECT_DOUBLE_EQ(Ecam.ElevatorSmooth, 5000);
    EXPECT_EQ(Sim.fsControlsOut4, 16000);  // the shared input is left as it was
    for (const SeenText& t : seen_)
        if (t.text.find("UP") != std::string::npos) {
            EXPECT_TRUE(IsAmber(t));
        }
    // The right aileron index, at (113, 10000 / 16384 x 25 + 25) of the page frame.
    const RgbaImage image = Capture();
    EXPECT_GT(CountColour(image, kAmber, 106, 50, 114, 59), 0);
    EXPECT_EQ(CountColour(image, kGreen, 106, 50, 114, 59), 0);

    // With one pressure at 1400 the input counts again and the smoothed value moves a sixth of the
    // gap: 10000 + (16000 - 10000) / 6 = 11000.
    Systems.MessageAnalyzeVar1[1] = 1400;  // one system left: the inputs count again
    DrawPage(DrawFctlPage);
    EXPECT_DOUBLE_EQ(Ecam.AileronSmooth, 10000 + (16000 - 10000) / 6.0);
}

// A nonzero rudder word latches RudderFromFbw to -1 without changing the saved setting. The "A"
// mark appears only once rudder[2] is set, and a closed link keeps 100 in fsRudderExOut3.
TEST_F(RenderSdDoorFctl, RudderSourceIsLatchedForTheRunWithoutTouchingTheSetting) {
    SimFlags.FbwValue = 1;
    fctlLink_.rudder[1] = 2000;
    DrawPage(DrawFctlPage);
    EXPECT_EQ(Ecam.RudderFromFbw, -1);
    EXPECT_EQ(Settings.UseqoRudder, 0);
    EXPECT_FALSE(Seen("A"));
    fctlLink_.rudder[2] = 100;
    DrawPage(DrawFctlPage);
    EXPECT_TRUE(Seen("A"));
    // A closed link keeps the last words.
    fctlLink_.open = false;
    DrawPage(DrawFctlPage);
    EXPECT_TRUE(Seen("A"));
    EXPECT_EQ(Sim.fsRudderExOut3, 100);
}

// Under invalid data the hydraulic letters at the four positions turn amber, six spoiler X marks
// and one rudder XX are drawn, and the computer digits differ in colour. Under this failure code
// the spoiler X count rises to 10.
TEST_F(RenderSdDoorFctl, ComputerAndHydraulicLettersUnderInvalidDataAndFailures) {
    SimFlags.DataInvalid2 = 1;
    DrawPage(DrawFctlPage);
    // Letters carrying the invalid-data term: amber on their dark box.
    for (auto [x, y] : {std::pair{-87.f, 14.f}, {133.f, 14.f}, {-53.f, -94.f}, {88.f, -94.f}}) {
        const SeenText* t = nullptr;
        for (const SeenText& s : seen_)
            if ((s.text == "G" || s.text == "B" || s.text == "Y") && std::fabs(s.x - x) < 8 &&
                std::fabs(s.y - y) < 8)
                t = &s;
        ASSERT_NE(t, nullptr) << x << "," << y;
        EXPECT_TRUE(IsAmber(*t)) << x << "," << y;
    }
    EXPECT_TRUE(IsAmber(*At("2", 3.125f, 8.9799f)));
    EXPECT_TRUE(IsGreen(*At("1", -5.625f, 15.8643f)));
    EXPECT_EQ(All("X").size(), 6u);   // spoilers 1, 2 and 5 on both wings
    EXPECT_EQ(All("XX").size(), 1u);  // the rudder

    SimFlags.DataInvalid2 = 0;
    Ecam.AtaCode = 2700024;
    DrawPage(DrawFctlPage);
    EXPECT_EQ(All("X").size(), 10u);
    EXPECT_TRUE(IsAmber(*At("1", 59.375f, 15.1759f)));
}

TEST_F(RenderSdDoorFctl, PagesMatchTheirReferenceImages) {
    struct Picture {
        void (*page)(double, double);
        const char* reference;
        void (*set)(FctlLink&);
    };
    const Picture pictures[] = {
        {DrawDoorPage, "sd_door_open",
         [](FctlLink&) {
             Var("crewoxygen", 1);
             Var("cdoor1", 1);
             Var("pdoor1", 1);
             Var("slide2", 1);
             Var("slide4", 1);
             Sim.OnGround = 1;
             Ecam.CrewOxyPress = 1200;
         }},
        {DrawDoorPage, "sd_door_invalid_data",
         [](FctlLink&) {
             SimFlags.DataInvalid1 = 1;
             SimFlags.DataInvalid2 = 1;
         }},
        {DrawFctlPage, "sd_fctl_flight",
         [](FctlLink& link) {
             Sim.TAS = 250;
             Sim.fsControlsOut2 = 10000;
             Sim.fsControlsOut3 = -6000;
             Sim.fsControlsOut4 = -9000;
             Sim.fsControlsOut5 = 6000;
             Sim.fsControlsOut6 = 4338;
             Ecam.AileronSmooth = -9000;
             Ecam.ElevatorSmooth = -6000;
             link.axis[0] = 65536 - 4000;
             link.axis[1] = 65536 - 10000;
             link.trim[0] = 0.02;
             Ecam.RudderTrimSmooth = 0.02;
         }},
        {DrawFctlPage, "sd_fctl_invalid_data",
         [](FctlLink&) {
             SimFlags.DataInvalid1 = 1;
             SimFlags.DataInvalid2 = 1;
         }},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.reference);
        // SetUp runs again so each picture starts from the fixture state rather than from the
        // previous picture's settings.
        SetUp();
        p.set(fctlLink_);
        DrawPage(p.page);
        const RgbaImage image = Capture();
        SaveTestImage(image, p.reference);
        // An empty string from CompareWithReference means the image matched its reference.
        EXPECT_EQ(CompareWithReference(image, p.reference), "");
    }
}

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../core/fake_link.h"
#include "../platform/fake_window.h"
#include "app/cycle/failed_inputs.h"
#include "app/frame/frame_composition.h"
#include "app/input/key_delivery.h"
#include "app/main_cycle.h"
#include "app/program.h"
#include "app/startup/opengl_startup.h"
#include "core/clock.h"
#include "core/failure_codes.h"
#include "core/layout_reset.h"
#include "core/state/auto_flight.h"
#include "core/state/cdu_data.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/engine_data.h"
#include "core/state/layout.h"
#include "core/state/panel_state.h"
#include "core/state/program_state.h"
#include "core/state/radio_nav_data.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "gl/display_registry.h"
#include "gl/kit_fixture.h"
#include "gl/rendering_context.h"
#include "nd/info_layer.h"
#include "support/program_records.h"
#include "support/render_check.h"

namespace {

class RenderFrame : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProgramRecords();
        ASSERT_TRUE(window_.create(512, 512));
        AttachMainWindow(window_);
        SetupOpengl();
        window_.setCaptureOnSwap(true);
        Program.RunWithData = true;
    }
    void TearDown() override { ResetProgramRecords(); }
    FakeWindow window_;
};

}  // namespace

TEST_F(RenderFrame, EveryPageIsComposedAndSwappedWithTheNoticeOnTop) {
    for (int page = 1; page <= 10; ++page) {
        Layout.Page = static_cast<int16_t>(page);
        Display.NoticeText = "PAGE " + std::to_string(page);
        Layout.StbyY[0] = 5000;  // the standby instruments' grey rims out of the picture
        int swaps = window_.swapCount();
        glClear(GL_COLOR_BUFFER_BIT);  // each picture shows its own page only
        myForm_Paint();
        EXPECT_EQ(window_.swapCount(), swaps + 1) << page;
        EXPECT_EQ(Layout.Page, page);
        const RgbaImage& image = window_.lastFrame();
        SaveTestImage(image, "frame-page-" + std::to_string(page));
        // Grey 0.3 at alpha 0.4: blending is on only with the quality setting.
        PixelBox box = BoxOfColour(image, {76, 76, 76}, 12);
        ASSERT_FALSE(box.empty()) << page;
        // The notice box sits centred, below the middle of the window.
        EXPECT_NEAR((box.left + box.right) / 2.0, 256, 3) << page;
        EXPECT_GT(box.top, 256) << page;
    }
}

// A display registers its entry from its own file; the frame draws it at its place on the
// page with nothing else to change.
TEST_F(RenderFrame, ARegisteredDisplayEntryIsDrawnOnItsPage) {
    std::vector<std::pair<double, double>> origins;
    DisplayDraw before = RegisterDisplay(DisplaySlot::PfdSpeed, [&](double x, double y, double) {
        origins.emplace_back(x, y);
        glColor3d(0, 1, 0);
        glRectd(x - 20, y - 100, x + 20, y + 100);
    });
    Layout.Page = 1;
    myForm_Paint();
    RegisterDisplay(DisplaySlot::PfdSpeed, before);
    ASSERT_EQ(origins.size(), 1u);
    EXPECT_EQ(origins[0], std::make_pair(-170.0, 0.0));
    const RgbaImage& image = window_.lastFrame();
    PixelBox box = BoxOfColour(image, {0, 255, 0}, 12);
    ASSERT_FALSE(box.empty());
    EXPECT_LT(box.right, 256) << "the speed tape sits left of the attitude centre";
}

TEST_F(RenderFrame, PageAboveTenIsDrawnOnceAsPage1AndStoredAsTen) {
    window_.setState(WindowState::Normal);
    Layout.Page = 12;
    Layout.Zoom2[1] = 0;
    myForm_Paint();
    EXPECT_EQ(Layout.Page, 10);
    EXPECT_EQ(Layout.Zoom2[1], -500);  // a zoom of exactly 0 becomes -500
}

TEST_F(RenderFrame, NoFrameBeforeTheRenderingContextOrWhileExiting) {
    Program.OpenGLReady = false;
    myForm_Paint();
    Program.OpenGLReady = true;
    Program.Exiting = -1;
    myForm_Paint();
    EXPECT_EQ(window_.swapCount(), 0);
}

TEST_F(RenderFrame, BenchmarkMovesThePfdValuesAndEndsAfterFiveSeconds) {
    double now = 3000;
    SetMonotonicClock([&] { return now; });
    Program.RunWithData = false;
    Display.PageBeforeNoData = 7;
    Display.NoDataStartTime = now;
    for (int i = 0; i < 10; ++i) myForm_Paint();
    EXPECT_EQ(Layout.Page, 1);
    EXPECT_NEAR(Sim.IAS, 14, 1e-9);
    now += 5.1;
    testing::internal::CaptureStderr();
    myForm_Paint();
    std::string err = testing::internal::GetCapturedStderr();
    SetMonotonicClock(nullptr);
    EXPECT_TRUE(Program.RunWithData);
    EXPECT_EQ(Layout.Page, 7);
    EXPECT_NE(err.find("System OpenGL Benchmark Value is 15"), std::string::npos) << err;
    EXPECT_DOUBLE_EQ(Sim.IAS, 0);
    EXPECT_DOUBLE_EQ(Sim.Pitch, 0.5);
}

TEST_F(RenderFrame, NoticeDisappearsTenSecondsAfterItLastChanged) {
    double now = 3000;
    SetMonotonicClock([&] { return now; });
    Display.NoticeText = "HELLO";
    myForm_Paint();
    now += 6;
    Display.NoticeText = "HELLO AGAIN";
    myForm_Paint();
    now += 6;
    myForm_Paint();
    EXPECT_EQ(Display.NoticeText, "HELLO AGAIN");
    now += 4.5;
    myForm_Paint();
    EXPECT_EQ(Display.NoticeText, "");
    SetMonotonicClock(nullptr);
}

TEST_F(RenderFrame, DiagnosticsPageTakesTheNdPlaceOnly) {
    Layout.Page = 2;
    Display.DiagPage = -1;
    myForm_Paint();
    const RgbaImage& image = window_.lastFrame();
    SaveTestImage(image, "frame-diagnostics");
    PixelBox white = BoxOfColour(image, {255, 255, 255}, 40);
    PixelBox red = BoxOfColour(image, {255, 51, 51}, 40);
    ASSERT_FALSE(white.empty());
    ASSERT_FALSE(red.empty());
    EXPECT_GT(red.top, white.bottom);  // the closing hint in red below the white lines

    // The PFD page has no ND, so nothing shows it there: the page looks as without it.
    Layout.Page = 1;
    glClear(GL_COLOR_BUFFER_BIT);
    myForm_Paint();
    const PixelBox withPage = BoxOfColour(window_.lastFrame(), {255, 51, 51}, 40);
    Display.DiagPage = 0;
    glClear(GL_COLOR_BUFFER_BIT);
    myForm_Paint();
    const PixelBox without = BoxOfColour(window_.lastFrame(), {255, 51, 51}, 40);
    EXPECT_EQ(withPage.count, without.count);
    EXPECT_EQ(withPage.top, without.top);
}

// The box that Ctrl+Shift+W opens shows its prompt "left pos" as written: the display face draws
// lower-case letters as blank space, so the prompt would be gone and only ": 100_" left. Its
// text begins near the box's left edge, not at the colon past the middle.
TEST_F(RenderFrame, LeftPositionBoxShowsItsLowerCasePrompt) {
    const ShippedFonts fonts;  // the display face as the program folder holds it
    Layout.Page = 2;
    Form_KeyDown('W', kCtrlBit | kShiftBit);
    for (int16_t digit : {'1', '0', '0'}) Form_KeyDown(digit, 0);
    myForm_Paint();
    const RgbaImage& image = window_.lastFrame();
    SaveTestImage(image, "frame-left-pos-box");
    const PixelBox box = BoxOfColour(image, {51, 51, 51}, 4);
    ASSERT_FALSE(box.empty());
    int firstInk = -1, lastInk = -1;
    for (int x = box.left; x <= box.right; ++x)
        for (int y = box.top; y <= box.bottom; ++y)
            if (ColourNear(PixelAt(image, x, y), {255, 255, 255}, 40)) {
                if (firstInk < 0) firstInk = x;
                lastInk = x;
                break;
            }
    ASSERT_GE(firstInk, 0);
    const int width = box.right - box.left;
    EXPECT_LT(firstInk - box.left, width / 5) << "the prompt starts the line";
    EXPECT_GT(lastInk - box.left, width * 3 / 5) << "the entered figures end it";
}

// The diagnostics page stays switched on only where a page has its place; elsewhere the
// frame switches it off before the page is drawn, so the PFD shows no V2 figure for it.
TEST_F(RenderFrame, DiagnosticsFlagIsClearedOnPagesWithoutItsPlace) {
    const struct {
        int16_t page;
        bool ewdSecond;
        bool kept;
    } cases[] = {{1, false, false}, {2, false, true},  {3, false, false}, {4, false, true},
                 {4, true, false},  {5, false, true},  {6, false, true},  {7, false, false},
                 {8, false, false}, {9, false, false}, {10, false, false}};
    for (const auto& c : cases) {
        Layout.Page = c.page;
        Display.SecondShowsEwd = c.ewdSecond ? -1 : 0;
        Display.DiagPage = -1;
        myForm_Paint();
        EXPECT_EQ(Display.DiagPage != 0, c.kept) << c.page << " " << c.ewdSecond;
    }
}

TEST_F(RenderFrame, DiagnosticsPageClosesItselfAfterFifteenSeconds) {
    double now = 3000;
    SetMonotonicClock([&] { return now; });
    Layout.Page = 2;
    Display.DiagPage = -1;
    myForm_Paint();
    now += 14;
    myForm_Paint();
    EXPECT_TRUE(Display.DiagPage);
    now += 2;
    myForm_Paint();
    EXPECT_FALSE(Display.DiagPage);
    SetMonotonicClock(nullptr);
}

// Two PFDs on one page draw from the same records; neither may change what the other reads.
TEST_F(RenderFrame, TwoPfdsLeaveTheValuesTheyDrawUnchanged) {
    Display.DualPFD = true;
    Systems.GpsAltMode = 1;  // the altitude tape shows the GPS altitude
    Sim.Altitude = 5000;
    Sim.AltitudeGps = 5150;
    SimFlags.SimVersion13 = 1;  // the course is corrected where it is read, not drawn
    Sim.IlsCourse = 250;
    Sim.MagVarNeg = 3;
    Sim.fsNavsOut1 = 3;
    Sim.IAS = 180;
    Sim.Heading = 245;
    const SimData before = Sim;
    myForm_Paint();
    SaveTestImage(window_.lastFrame(), "frame-two-pfds");
    EXPECT_FALSE(window_.lastFrame().pixels.empty());
    EXPECT_EQ(Sim.Altitude, before.Altitude);
    EXPECT_EQ(Sim.AltitudeGps, before.AltitudeGps);
    EXPECT_EQ(Sim.IlsCourse, before.IlsCourse);
    EXPECT_EQ(Sim.MagVarNeg, before.MagVarNeg);
    EXPECT_EQ(Sim.IAS, before.IAS);
    EXPECT_EQ(Sim.Heading, before.Heading);
}

// A PFD and an ND on one page: what one shows differently (the first officer's altimeter
// setting, an inhibited glide slope, speeds beyond the ND's fields, the companion's minimum)
// is shown from local copies, so the other display sees the values the data cycle gave.
TEST_F(RenderFrame, PfdAndNdOnOnePageLeaveTheValuesTheyDrawUnchanged) {
    for (const int16_t mode : {0, 1}) {  // the ROSE ILS and the ARC mode
        SCOPED_TRACE(mode);
        Layout.Page = 4;
        Display.NDMode = mode;
        Display.NDSubModeFlag = 1;
        Settings.CaptainSide = false;
        Sim.BaroInHg = 29.92;
        Sim.CopilotBaro = 30.12;
        SimFlags.GsInhibited = -1;
        Sim.fsNavsOut8 = 1;
        Sim.GroundSpeed = 1250;
        Sim.TAS = 1500;
        Sim.WindSpeed = 0.5;
        Sim.WindDir = 123;
        Sim.RadioAltSmooth = 500;
        SimFlags.PeerVersion3 = 1;
        CduData.Minimum = 200;
        Settings.DH = 350;
        Display.BaroSelected = 0;
        const SimData before = Sim;
        myForm_Paint();
        EXPECT_FALSE(window_.lastFrame().pixels.empty());
        EXPECT_EQ(Sim.BaroInHg, before.BaroInHg);
        EXPECT_EQ(Sim.fsNavsOut8, before.fsNavsOut8);
        EXPECT_EQ(Sim.GroundSpeed, before.GroundSpeed);
        EXPECT_EQ(Sim.TAS, before.TAS);
        EXPECT_EQ(Sim.WindDir, before.WindDir);
        EXPECT_EQ(Settings.DH, 350);
        EXPECT_EQ(Display.BaroSelected, 0);
    }
    SaveTestImage(window_.lastFrame(), "frame-pfd-and-nd");
}

// Page 4 draws the PFD before the ND, page 5 the ND before the PFD. What a lost FCU and a lost
// navigation take away reaches both from the data cycle, so each sees it in either order.
TEST_F(RenderFrame, PfdAndNdSeeTheSameFailedInputsInEitherOrder) {
    struct Seen {
        int16_t lsOn;
        double nav1Status, nav2Status;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    DisplayDraw nd, pfd;
    const auto watch = [&](DisplayDraw& original) {
        return [&](double x, double y, double z) {
            seen.push_back({Panel.LsOn, Sim.fsNavsOut1, Radio.fsNavsOut9});
            original(x, y, z);
        };
    };
    nd = RegisterDisplay(DisplaySlot::NavigationDisplay, watch(nd));
    pfd = RegisterDisplay(DisplaySlot::PfdAttitude, watch(pfd));
    for (const int16_t page : {4, 5}) {
        Ecam.AtaCode = kFailFcu12Fault;
        AutoFlight.PfdFlagMask = kNavFailedBit;
        Panel.LsOn = -1;
        Sim.fsNavsOut1 = 3;
        Radio.fsNavsOut9 = 4;
        ShowDataFailedInputs();
        Layout.Page = page;
        myForm_Paint();
        SaveTestImage(window_.lastFrame(), "frame-failed-inputs-page-" + std::to_string(page));
    }
    RegisterDisplay(DisplaySlot::NavigationDisplay, nd);
    RegisterDisplay(DisplaySlot::PfdAttitude, pfd);
    ASSERT_EQ(seen.size(), 4u) << "each page drew a PFD and an ND";
    for (const Seen& s : seen) EXPECT_TRUE(s == (Seen{0, 0, 0}));
}

namespace {

// One call of the frame: name, origin and the model-view translation it was made in.
struct FrameCall {
    std::string name;
    double x, y;
    double mx, my, mz;
};

class RenderFramePages : public RenderFrame {
  protected:
    void SetUp() override {
        RenderFrame::SetUp();
        SetFrameCallObserver([this](const char* name, double x, double y) {
            double m[16];
            glGetDoublev(GL_MODELVIEW_MATRIX, m);
            calls_.push_back({name, x, y, m[12], m[13], m[14]});
        });
    }
    void TearDown() override {
        SetFrameCallObserver(nullptr);
        RenderFrame::TearDown();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const FrameCall& c : calls_) names.push_back(c.name);
        return names;
    }
    const FrameCall* Find(const std::string& name, int nth = 0) const {
        for (const FrameCall& c : calls_) {
            if (c.name == name && nth-- == 0) return &c;
        }
        return nullptr;
    }
    std::vector<FrameCall> calls_;
};

}  // namespace

TEST_F(RenderFramePages, Page7DrawsTheEwdAboveAndTheSdAtTheSecondPosition) {
    window_.setState(WindowState::Normal);
    Layout.Page = 7;
    Layout.NDZoomAdjust[7] = 10;
    Layout.ItemShiftX = 5;
    Layout.ItemTableC[2] = 20;
    Layout.ItemTableD[2] = 40;
    SimFlags.PowerUpState = 8;  // E/WD dark: no separator lines, the freeze text instead
    SimFlags.SimStateFlags = 2;
    myForm_Paint();
    SaveTestImage(window_.lastFrame(), "frame-page-7-freeze");
    EXPECT_FALSE(BoxOfColour(window_.lastFrame(), {255, 255, 255}, 40).empty());
    std::vector<std::string> expected = {"doBitmapXY", "setPage",   "crtEngine",
                                         "FREEZE",     "crtContrA", "DoDimmer",
                                         "doBitmapXY", "setPage",   "crtEngine"};
    EXPECT_EQ(Names(), expected);
    const FrameCall* freeze = Find("FREEZE");
    ASSERT_NE(freeze, nullptr);
    EXPECT_EQ(freeze->x, 56);
    EXPECT_EQ(freeze->y, -98);
    // The lower display: offsets of the second position, the depth moved twice.
    const FrameCall* upper = Find("crtEngine", 0);
    const FrameCall* lower = Find("crtEngine", 1);
    ASSERT_NE(lower, nullptr);
    EXPECT_NEAR(lower->mx - upper->mx, 5 + 450 + 20, 1e-6);
    EXPECT_NEAR(lower->my - upper->my, 40 - 30, 1e-6);
    EXPECT_NEAR(lower->mz - upper->mz, 20, 1e-6);
    EXPECT_EQ(Settings.LowerECAMF3, false);
}

TEST_F(RenderFramePages, BlankedPage7DrawsOnlyTheBezelsUnmovedAndNoDimming) {
    Layout.Page = 7;
    Layout.NDZoomAdjust[7] = 10;
    Layout.ItemTableC[2] = 20;
    Display.CtrlPFlag = -1;
    Settings.AllowDimming = true;
    SimFlags.DimTarget = 50;
    SimFlags.DimLevel = 50;
    myForm_Paint();
    std::vector<std::string> expected = {"doBitmapXY", "doBitmapXY"};
    EXPECT_EQ(Names(), expected);
    ASSERT_EQ(calls_.size(), 2u);
    EXPECT_EQ(calls_[1].mx, calls_[0].mx);
    EXPECT_EQ(calls_[1].mz, calls_[0].mz);
}

TEST_F(RenderFramePages, BezelsFollowTheInstallationType) {
    struct Case {
        int page;
        const char* ipt;
        std::vector<std::pair<std::string, double>> bezels;  // name and x (display number)
    } cases[] = {
        {3, "", {{"doBitmapXY", 10}}},
        {3, "x", {{"doBitmapXY", 10}}},
        {7, "", {{"doBitmapXY", 10}, {"doBitmapXY", 15}}},
        {7, "x", {{"DoBitmap", 7}, {"DoBitmap", 8}}},
    };
    for (const Case& c : cases) {
        calls_.clear();
        Layout.Page = static_cast<int16_t>(c.page);
        Settings.IPT = c.ipt;
        myForm_Paint();
        std::vector<std::pair<std::string, double>> bezels;
        for (const FrameCall& call : calls_) {
            if (call.name == "doBitmapXY" || call.name == "DoBitmap")
                bezels.push_back({call.name, call.x});
        }
        EXPECT_EQ(bezels, c.bezels) << c.page << " '" << c.ipt << "'";
    }
}

TEST_F(RenderFramePages, BenchmarkFramesAreDimmedToo) {
    double now = 3000;
    SetMonotonicClock([&] { return now; });
    Program.RunWithData = false;
    Display.NoDataStartTime = now;
    Settings.AllowDimming = true;
    SimFlags.DimTarget = 50;
    SimFlags.DimLevel = 50;
    myForm_Paint();
    SetMonotonicClock(nullptr);
    EXPECT_NE(Find("crtPFDAtt"), nullptr);
    EXPECT_NE(Find("dimming"), nullptr);
}

TEST_F(RenderFramePages, BenchmarkEndRestoresAMaximisedWindow) {
    double now = 3000;
    SetMonotonicClock([&] { return now; });
    Program.RunWithData = false;
    Display.NoDataStartTime = now;
    Layout.WindowState = 2;
    window_.setState(WindowState::Normal);
    now += 6;
    testing::internal::CaptureStderr();
    myForm_Paint();
    testing::internal::GetCapturedStderr();
    SetMonotonicClock(nullptr);
    EXPECT_EQ(window_.state(), WindowState::Maximised);
}

TEST_F(RenderFramePages, AFailingDisplayIsAbandonedAloneAndTheFrameIsStillShown) {
    Layout.Page = 6;
    GLint depthBefore = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    SetFrameCallObserver([this](const char* name, double x, double y) {
        calls_.push_back({name, x, y, 0, 0, 0});
        if (std::string(name) == "crtND") {
            glPushMatrix();  // left pushed by the failing display
            throw std::overflow_error("value out of range");
        }
    });
    int swaps = window_.swapCount();
    myForm_Paint();
    EXPECT_EQ(window_.swapCount(), swaps + 1);
    EXPECT_NE(Find("crtPFDFMA"), nullptr);  // the PFD after the failed ND is drawn
    EXPECT_NE(Find("crtContrA"), nullptr);
    GLint depthAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(depthAfter, depthBefore);
}

TEST_F(RenderFramePages, EachPageCallsItsDisplaysInOrderAtTheirOrigins) {
    using Calls = std::vector<std::tuple<std::string, double, double>>;
    auto pfd = [](double x, double y) {
        return Calls{{"crtPFDAtt", x, y},       {"crtPFDVS", x + 171, y},
                     {"crtPFDAlt", x + 120, y}, {"crtPFDSpeed", x - 170, y},
                     {"crtPFDHdg", x, y - 270}, {"crtPFDFMA", x, y + 160}};
    };
    auto join = [](std::initializer_list<Calls> parts) {
        Calls all;
        for (const Calls& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    window_.setState(WindowState::Normal);
    Layout.ItemShiftX = 7;
    Layout.ItemTableC = {11, 12, 13, 14};
    Layout.ItemTableD = {21, 22, 23, 24};
    Layout.ItemTableG = {31, 32, 33, 34};
    Layout.ItemTableH = {41, 42, 43, 44};
    const Calls ewd3 = {{"doBitmapXY", 10, -20},
                        {"setPage", 2, 0},
                        {"crtEngine", 0, 0},
                        {"crtContrA", 70, -80},
                        {"DoDimmer", 3, 0}};
    const Calls expected[11] = {
        {},
        join({{{"DoBitmap", 1, 0}}, pfd(0, 0)}),
        {{"DoBitmap", 2, 0}, {"LoadNavaids", 0, 0}, {"crtND", 0, -30}},
        ewd3,
        join({{{"LoadNavaids", 0, 0}, {"DoBitmap", 4, 0}, {"DoBitmap", 5, 0}},
              pfd(0, 0),
              {{"crtND", 7 + 450 + 11, 21 - 30}}}),
        join({{{"LoadNavaids", 0, 0}, {"DoBitmap", 4, 0}, {"DoBitmap", 5, 0}},
              {{"crtND", 12 - 7, 22 - 30}},
              pfd(490, 0)}),
        join({{{"LoadNavaids", 0, 0}, {"crtND", 7 + 450, -30}},
              pfd(0, 0),
              {{"setPage", 2, 0},
               {"crtEngine", 31 + 250, 41 - 300},
               {"crtContrA", 31 + 320, 41 - 380}}}),
        join({ewd3, {{"doBitmapXY", 15, -15}, {"setPage", 2, 0}, {"crtEngine", 0, 0}}}),
        join({pfd(0, 0),
              {{"setPage", 2, 0},
               {"crtEngine", 33 + 250, 43 - 300},
               {"crtContrA", 33 + 320, 43 - 380}}}),
        join({pfd(420, 0),
              {{"setPage", 2, 0},
               {"crtEngine", 34 + 250, 44 - 300},
               {"crtContrA", 34 + 320, 44 - 380}}}),
        {{"crtStandby", 0, 0}},
    };
    for (int page = 1; page <= 10; ++page) {
        calls_.clear();
        Layout.Page = static_cast<int16_t>(page);
        myForm_Paint();
        Calls got;
        for (const FrameCall& c : calls_) got.emplace_back(c.name, c.x, c.y);
        EXPECT_EQ(got, expected[page]) << "page " << page;
    }
}

TEST_F(RenderFramePages, PowerBitsDarkenTheirSideOnly) {
    Layout.Page = 4;
    SimFlags.PowerUpState = 124;  // bits 2 to 6: captain PFD (bit 1) lit, ND (bit 2) dark
    myForm_Paint();
    EXPECT_NE(Find("crtPFDFMA"), nullptr);
    EXPECT_EQ(Find("crtND"), nullptr);
    calls_.clear();
    Settings.CaptainSide = false;  // first officer: PFD bit 5 set
    SimFlags.PowerUpState = 32;
    myForm_Paint();
    EXPECT_EQ(Find("crtPFDAtt"), nullptr);
    EXPECT_NE(Find("crtND"), nullptr);
}

TEST_F(RenderFramePages, APageChangeDuringTheAttitudeEndsTheFrameWithoutSwap) {
    for (int page : {1, 4, 5}) {
        calls_.clear();
        Layout.Page = static_cast<int16_t>(page);
        SetFrameCallObserver([this](const char* name, double x, double y) {
            calls_.push_back({name, x, y, 0, 0, 0});
            if (std::string(name) == "crtPFDAtt") Layout.Page = 2;
        });
        int swaps = window_.swapCount();
        myForm_Paint();
        EXPECT_EQ(window_.swapCount(), swaps) << page;
        EXPECT_EQ(Find("crtPFDVS"), nullptr) << page;
    }
}

TEST_F(RenderFramePages, InstallationTypeEDrawsPage7FromTheFirstFrame) {
    Layout.Page = 1;
    Settings.IPT = "e";
    myForm_Paint();
    EXPECT_EQ(Layout.Page, 7);
    EXPECT_EQ(Layout.ItemShiftX, -400);
    EXPECT_EQ(Layout.ItemTableB[2], -295);
    ASSERT_NE(Find("DoBitmap"), nullptr);
    EXPECT_EQ(Find("DoBitmap")->x, 7);
    EXPECT_EQ(Find("crtPFDAtt"), nullptr);
}

// Page 7 of a new installation, the aircraft in cruise, one whole cycle without a simulator:
// the data cycle finds two engines, so the memo area is parted by the grey lines of the
// wide-twin layout and no white line of the narrow twin runs through the engine display.
TEST_F(RenderFramePages, Page7InCruiseHasOnlyTheGreyMemoSeparators) {
    FakeLink link;
    link.simulatorRunning = false;
    Layout = InitialLayout();
    Layout.Page = 7;
    Sim.OnGround = 0;
    Sim.Altitude = 35000, Sim.RadioAlt = Sim.RadioAltSmooth = 35000;
    Engines.Eng1N1 = Engines.Eng2N1 = 85;
    Engines.Eng1N2 = Engines.Eng2N2 = 95;
    Engines.Eng1EGT = Engines.Eng2EGT = 600;
    Engines.Eng1FF = Engines.Eng2FF = 2600;
    // Where the upper E/WD is drawn: the model-view and projection of its call.
    double model[16] = {}, projection[16] = {};
    int viewport[4] = {};
    SetFrameCallObserver([&](const char* name, double, double) {
        if (std::string(name) != "crtEngine" || viewport[2] != 0) return;
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
    });
    ShowData();
    SetFrameCallObserver(nullptr);
    EXPECT_NE(SimFlags.IsA330, 0);
    ASSERT_NE(viewport[2], 0) << "the E/WD was drawn";
    const RgbaImage& image = window_.lastFrame();
    SaveTestImage(image, "frame-page-7-cruise");
    auto pixel = [&](double x, double y) {
        double wx, wy, wz;
        gluProject(x, y, 0, model, projection, viewport, &wx, &wy, &wz);
        return PixelAt(image, static_cast<int>(wx), image.height - 1 - static_cast<int>(wy));
    };
    // Share of the points of a line, in E/WD units, that show the colour.
    auto share = [&](Rgb colour, double x1, double y1, double x2, double y2) {
        int on = 0, n = 0;
        for (double t = 0; t <= 1; t += 0.01, ++n)
            on += ColourNear(pixel(x1 + t * (x2 - x1), y1 + t * (y2 - y1)), colour, 40);
        return static_cast<double>(on) / n;
    };
    const Rgb white{255, 255, 255}, grey{102, 102, 102};
    for (auto [x1, y1, x2, y2] : {std::tuple{-130, -80, 30, -80},
                                  {60, -80, 145, -80},
                                  {45, 40, 45, -65},
                                  {45, -150, 45, -95}}) {
        SCOPED_TRACE(testing::Message() << x1 << "," << y1 << " to " << x2 << "," << y2);
        EXPECT_LT(share(white, x1, y1, x2, y2), 0.1) << "no white separator";
    }
    EXPECT_GT(share(grey, -130, -85, 145, -85), 0.8) << "the grey line under the engines";
    EXPECT_GT(share(grey, 45, -170, 45, -85), 0.7) << "the grey line between the memos";
}

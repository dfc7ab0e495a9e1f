#include <GL/gl.h>
#include <gtest/gtest.h>

#include "app/frame_composition.h"
#include "app/main_cycle.h"
#include "app/program.h"
#include "core/clock.h"
#include "core/deferred_hooks.h"
#include "core/state/display_state.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "fake_window.h"
#include "gl/rendering_context.h"
#include "support/render_check.h"

namespace {

class RenderFrame : public ::testing::Test {
  protected:
    void SetUp() override {
        Program = {};
        Display = {};
        Layout = {};
        Settings = {};
        Sim = {};
        ResetMainCycle();
        ASSERT_TRUE(window_.create(512, 512));
        AttachMainWindow(window_);
        SetupOpengl();
        window_.setCaptureOnSwap(true);
        Program.RunWithData = true;
    }
    void TearDown() override {
        Program.MainWindow = nullptr;
        Hooks = {};
    }
    FakeWindow window_;
};

}  // namespace

TEST_F(RenderFrame, EveryPageIsComposedAndSwappedWithTheNoticeOnTop) {
    for (int page = 1; page <= 10; ++page) {
        Layout.Page = static_cast<int16_t>(page);
        Display.NoticeText = "PAGE " + std::to_string(page);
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

TEST_F(RenderFrame, DiagnosticsPageIsDrawnOverThePage) {
    Layout.Page = 1;
    Display.DiagPage = -1;
    myForm_Paint();
    const RgbaImage& image = window_.lastFrame();
    SaveTestImage(image, "frame-diagnostics");
    PixelBox white = BoxOfColour(image, {255, 255, 255}, 40);
    PixelBox red = BoxOfColour(image, {255, 51, 51}, 40);
    ASSERT_FALSE(white.empty());
    ASSERT_FALSE(red.empty());
    EXPECT_GT(red.top, white.bottom);  // the closing hint in red below the white lines
}

TEST_F(RenderFrame, DiagnosticsPageClosesItselfAfterFifteenSeconds) {
    double now = 3000;
    SetMonotonicClock([&] { return now; });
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

#include "gl/rendering_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "../platform/fake_window.h"
#include "core/deferred_hooks.h"
#include "core/layout_file.h"
#include "core/log.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "gl/arcs.h"
#include "gl/glyph_lists.h"
#include "gl/main_window.h"
#include "gl/pixel_format.h"
#include "platform/outline_font.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class RenderRenderingContext : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = fs::current_path();
        fs::current_path(folder_.path());
        Settings = {};
        Program = {};
        Program.MainWindow = &window_;
        InstallMainWindowHooks();
        RemoveApplicationFonts();
    }
    void TearDown() override {
        ReleaseRenderingContext();
        Program = {};
        Hooks = {};
        fs::current_path(previous_);
    }
    std::array<GLint, 4> Viewport() {
        std::array<GLint, 4> v{};
        glGetIntegerv(GL_VIEWPORT, v.data());
        return v;
    }

    fs::path previous_;
    TempDir folder_;
    FakeWindow window_{1280, 1024};
};

TEST_F(RenderRenderingContext, SetupBringsUpContextStateListsAndReport) {
    SetupOpengl();
    EXPECT_TRUE(Program.OpenGLReady);
    EXPECT_NE(Program.hGLRC, nullptr);
    EXPECT_TRUE(window_.visible());
    EXPECT_EQ(Program.AccelMode, "Emulated, No Acceleration");  // Mesa llvmpipe
    EXPECT_GE(PixelFormat.colorBits, 16);                       // the format the driver gave
    EXPECT_EQ(Program.hPalette, 0);
    EXPECT_EQ(Viewport(), (std::array<GLint, 4>{0, 0, 1280, 1280}));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsList(kMainFilledBase + 'A'));
    EXPECT_TRUE(glIsList(kDigitalOutlineBase + '9'));
    EXPECT_TRUE(glIsList(kDiscList));  // built before any other list can want it
    // The settings reader names the shipped face and checks it; no font files are here.
    EXPECT_EQ(Settings.Font, "qolmfd");
    EXPECT_NE(folder_.read(LogFileName()).find("font NOT loaded OK"), std::string::npos);

    const std::string report = folder_.read("opengl.txt");
    const std::string expected = myglGetString(GL_VENDOR) + "\r\n" + myglGetString(GL_RENDERER) +
                                 "\r\n" + myglGetString(GL_VERSION) + "\r\n" +
                                 myglGetString(GL_EXTENSIONS) + "\r\n";
    EXPECT_EQ(report, expected);
    EXPECT_NE(report.find("Mesa"), std::string::npos);
}

TEST_F(RenderRenderingContext, QualitySwitchesOnBlendingAndLineSmoothing) {
    folder_.write("lumvex.ini", "[OpenGL]\r\nQuality=Hi\r\n");
    SetupOpengl();
    EXPECT_TRUE(Settings.Quality);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
    GLint hint = 0;
    glGetIntegerv(GL_LINE_SMOOTH_HINT, &hint);
    EXPECT_EQ(hint, GL_NICEST);
}

TEST_F(RenderRenderingContext, UnwritableReportIsLoggedAndStartUpGoesOn) {
    fs::create_directory(folder_.path() / "opengl.txt");
    SetupOpengl();
    const std::string log = folder_.read(LogFileName());
    EXPECT_NE(log.find("could not write opengl.txt"), std::string::npos);
    EXPECT_TRUE(Program.OpenGLReady);
}

TEST_F(RenderRenderingContext, ViewportStaysSquareOnTheLargerSide) {
    SetupOpengl();
    window_.setWidth(1024 * kTwipsPerPixel);
    window_.setHeight(1280 * kTwipsPerPixel);
    Form_Resize();
    EXPECT_EQ(Viewport(), (std::array<GLint, 4>{0, 0, 1280, 1280}));
    Program.ResizeSuspended = true;
    window_.setWidth(800 * kTwipsPerPixel);
    window_.setHeight(600 * kTwipsPerPixel);
    Form_Resize();
    EXPECT_EQ(Viewport(), (std::array<GLint, 4>{0, 0, 1280, 1280}));
}

TEST_F(RenderRenderingContext, DriverStringsAreCutAt1000Characters) {
    SetupOpengl();
    const char* raw = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(myglGetString(GL_EXTENSIONS).size(), std::min<size_t>(std::strlen(raw), 1000));
    glGetString(0x1234);  // an invalid name leaves an error behind
    checkError();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A saved layout record in the current folder under the given name.
void SaveLayoutRecord(const TempDir& folder, const std::string& name, const LayoutSettings& l) {
    folder.write(name, EncodeLayout(l));
}

TEST_F(RenderRenderingContext, NormalWindowTakesTheSavedGeometryOfItsPage) {
    LayoutSettings saved;
    saved.Page = 3;
    saved.LayoutInit = 1;
    saved.WindowState = 0;
    saved.WinWidth[3] = 800 * kTwipsPerPixel;
    saved.WinHeight[3] = 600 * kTwipsPerPixel;
    saved.WinTop[3] = 300;
    saved.WinLeft[3] = 450;
    SaveLayoutRecord(folder_, "lumvex.set", saved);
    Layout = {};
    SetupOpengl();
    EXPECT_EQ(Layout.Page, 3);  // the whole record is read, page included
    EXPECT_EQ(Layout.TrafficMode, 0);
    EXPECT_EQ(window_.state(), WindowState::Normal);
    EXPECT_EQ(window_.width(), 800 * kTwipsPerPixel);
    EXPECT_EQ(window_.height(), 600 * kTwipsPerPixel);
    EXPECT_EQ(window_.top(), 300);
    EXPECT_EQ(window_.left(), 450);
}

TEST_F(RenderRenderingContext, ZeroZoomOrOldRecordOpensMaximisedWithDefaults) {
    LayoutSettings saved;
    saved.WindowState = 0;
    saved.Zoom2[4] = 0;
    saved.LayoutInit = 0;
    Settings.IPT = "c";  // no "lumvex.iset": the ".set" record is read
    SaveLayoutRecord(folder_, "lumvex.set", saved);
    Layout = {};
    SetupOpengl();
    EXPECT_EQ(Layout.Zoom2[4], -200);
    EXPECT_EQ(Layout.WindowState, 2);
    EXPECT_EQ(window_.state(), WindowState::Maximised);
    EXPECT_EQ(Layout.TrafficMode, 1);
    EXPECT_EQ(Layout.LayoutInit, 1);
}

TEST_F(RenderRenderingContext, NoLayoutFileOpensMaximisedOnPageOne) {
    Layout = {};
    SetupOpengl();
    EXPECT_EQ(Layout.Page, 1);
    EXPECT_EQ(Layout.Zoom1[7], -200);
    EXPECT_EQ(window_.state(), WindowState::Maximised);
}

using RenderRenderingContextDeathTest = RenderRenderingContext;

TEST_F(RenderRenderingContextDeathTest, FailuresBeforeTheContextEndTheProgramWithAMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    window_.contextWorks = false;
    EXPECT_EXIT(SetupOpengl(), ::testing::ExitedWithCode(1),
                "Fatal Error: could not create the OpenGL rendering context: no driver");
    window_.contextWorks = true;
    window_.hasPixelFormat = false;
    EXPECT_EXIT(SetupOpengl(), ::testing::ExitedWithCode(1),
                "Fatal Error In Lumenfold: Fatal Error: Could not retrieve pixel format!");
}

TEST(AccelModeFromRenderer, NamesTheKindOfDriver) {
    const std::pair<const char*, const char*> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "Emulated, No Acceleration"},
        {"Software Rasterizer", "Emulated, No Acceleration"},
        {"zink (lavapipe)", "Emulated, No Acceleration"},
        {"virgl (AMD Radeon)", "Partial MCD Acceleration"},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "Full ICD Acceleration"},
        {"", "Unknown Mode"},
    };
    for (const auto& [renderer, mode] : cases) EXPECT_EQ(AccelModeFromRenderer(renderer), mode);
}

}  // namespace

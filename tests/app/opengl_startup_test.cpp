/*
 * Runs SetupOpengl against a fake 1280 by 1024 window inside a temporary folder and checks what it
 * leaves behind: the rendering context and GL state, the glyph and disc lists, the settings and
 * layout it reads, the window geometry it applies, and the opengl.txt report and log it writes.
 * The fixture makes the temporary folder the current directory, so every file the start-up reads
 * or writes, such as lumvex.ini, lumvex.set and the log, lives there. TearDown releases the
 * context and restores the directory, so no GL or folder state passes to the next test.
 */
#include "app/startup/opengl_startup.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>

#include "../platform/fake_window.h"
#include "core/layout_file.h"
#include "core/log.h"
#include "core/state/display_state.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "fake_loader_screen.h"
#include "gl/arcs.h"
#include "gl/glyph_lists.h"
#include "gl/pixel_format.h"
#include "gl/rendering_context.h"
#include "platform/outline_font.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class RenderOpenglStartup : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = fs::current_path();
        // The directory must change before SetupOpengl runs, since the tests place lumvex.ini and
        // lumvex.set here and expect them to be read under their bare names.
        fs::current_path(folder_.path());
        Settings = {};
        Program = {};
        Program.MainWindow = &window_;
        RemoveApplicationFonts();
    }
    void TearDown() override {
        ReleaseRenderingContext();
        Program = {};
        fs::current_path(previous_);
    }
    // Reads the live GL viewport as x, y, width and height.
    std::array<GLint, 4> Viewport() {
        std::array<GLint, 4> v{};
        glGetIntegerv(GL_VIEWPORT, v.data());
        return v;
    }

    fs::path previous_;
    TempDir folder_;
    FakeWindow window_{1280, 1024};
};

TEST_F(RenderOpenglStartup, SetupBringsUpContextStateListsAndReport) {
    SetupOpengl();
    EXPECT_TRUE(Program.OpenGLReady);
    EXPECT_NE(Program.hGLRC, nullptr);
    EXPECT_TRUE(window_.visible());
    EXPECT_EQ(Program.AccelMode, "Emulated, No Acceleration");  // Mesa llvmpipe
    EXPECT_GE(PixelFormat.colorBits, 16);                       // the format the driver gave
    EXPECT_EQ(Program.hPalette, 0);
    // The test expects a square viewport of 1280 by 1280, the window's width on both sides,
    // although the window is 1024 tall.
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
    // The report is the vendor, renderer, version and extension strings, each ended by CR LF, and
    // nothing else.
    const std::string expected = myglGetString(GL_VENDOR) + "\r\n" + myglGetString(GL_RENDERER) +
                                 "\r\n" + myglGetString(GL_VERSION) + "\r\n" +
                                 myglGetString(GL_EXTENSIONS) + "\r\n";
    EXPECT_EQ(report, expected);
    EXPECT_NE(report.find("Mesa"), std::string::npos);
}

TEST_F(RenderOpenglStartup, QualitySwitchesOnBlendingAndLineSmoothing) {
    // A settings file with Quality=Hi is the only difference from the first test; it must switch
    // on blending and line smoothing with the GL_NICEST hint.
    folder_.write("lumvex.ini", "[OpenGL]\r\nQuality=Hi\r\n");
    SetupOpengl();
    EXPECT_TRUE(Settings.Quality);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
    GLint hint = 0;
    glGetIntegerv(GL_LINE_SMOOTH_HINT, &hint);
    EXPECT_EQ(hint, GL_NICEST);
}

TEST_F(RenderOpenglStartup, UnwritableReportIsLoggedAndStartUpGoesOn) {
    // A folder named opengl.txt makes the report unwritable; start-up must log the refusal and
    // still finish.
    fs::create_directory(folder_.path() / "opengl.txt");
    SetupOpengl();
    const std::string log = folder_.read(LogFileName());
    EXPECT_NE(log.find("opengl.txt refused: it is not a regular file"), std::string::npos);
    EXPECT_TRUE(Program.OpenGLReady);
}

// A saved layout record in the current folder under the given name.
void SaveLayoutRecord(const TempDir& folder, const std::string& name, const LayoutSettings& l) {
    folder.write(name, EncodeLayout(l));
}

TEST_F(RenderOpenglStartup, NormalWindowTakesTheSavedGeometryOfItsPage) {
    LayoutSettings saved;
    saved.Page = 3;
    saved.LayoutInit = 1;
    saved.WindowState = 0;
    // Width and height are stored in twips, 800 and 600 pixels times kTwipsPerPixel; the window is
    // then expected to carry these stored values as they are.
    saved.WinWidth[3] = 800 * kTwipsPerPixel;
    saved.WinHeight[3] = 600 * kTwipsPerPixel;
    saved.WinTop[3] = 300;
    saved.WinLeft[3] = 450;
    SaveLayoutRecord(folder_, "lumvex.set", saved);
    // Layout is cleared so every value the test reads comes from the saved record or from the
    // defaults.
    Layout = {};
    SetupOpengl();
    EXPECT_EQ(Layout.Page, 3);  // the whole record is read, page included
    // With LayoutInit 1 the record's TrafficMode of 0 is kept, unlike the next test, where
    // LayoutInit 0 ends with 1.
    EXPECT_EQ(Layout.TrafficMode, 0);
    EXPECT_EQ(window_.state(), WindowState::Normal);
    EXPECT_EQ(window_.width(), 800 * kTwipsPerPixel);
    EXPECT_EQ(window_.height(), 600 * kTwipsPerPixel);
    EXPECT_EQ(window_.top(), 300);
    EXPECT_EQ(window_.left(), 450);
}

TEST_F(RenderOpenglStartup, ZeroZoomOrOldRecordOpensMaximisedWithDefaults) {
    LayoutSettings saved;
    saved.WindowState = 0;
    // With Zoom2[4] at 0 and LayoutInit at 0, the test expects the zoom to become -200,
    // WindowState 2 with a maximised window, TrafficMode 1, and LayoutInit then set to 1.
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

// The program reads the record through the one checking reader: a longer file and values
// out of range are logged, the unsound values give way to their defaults, the rest is kept.
TEST_F(RenderOpenglStartup, UnsoundLayoutValuesAreReplacedAndLogged) {
    Settings.Log = true;
    LayoutSettings saved;
    saved.Page = 4;
    saved.LayoutInit = 1;
    saved.WindowState = 9;
    saved.ItemShiftX = std::numeric_limits<int32_t>::max();
    saved.NDMode = 7;
    saved.SavedSdPage = 99;
    saved.SavedNDRange = 160;
    saved.SavedEfisOptions = 5;
    // Two stray bytes after the record make the file the record's length plus 2, the 1140 that the
    // log must report.
    folder_.write("lumvex.set", EncodeLayout(saved) + "xy");
    Layout = {};
    Display = {};
    SetupOpengl();
    EXPECT_EQ(Layout.Page, 4);
    // ItemShiftX at the int32 maximum gives way to 0 while Page 4 is kept.
    EXPECT_EQ(Layout.ItemShiftX, 0);
    EXPECT_EQ(Layout.WindowState, 2);
    EXPECT_EQ(window_.state(), WindowState::Maximised);
    // The Saved values reach Display: NDMode 7 and SdPage 99 fall back to 0, while NDRange 160 and
    // option bits 5 are kept.
    EXPECT_EQ(Display.NDMode, 0);
    EXPECT_EQ(Display.SdPageSel, 0);
    EXPECT_EQ(Display.NDRange, 160);
    EXPECT_EQ(Display.EfisOptionBits, 5);
    std::string log = folder_.read(LogFileName());
    for (const char* text : {"holds 1140 bytes",
                             "Layout: 4 fields out of range, default used (first: NDMode; "
                             "SavedSdPage; WindowState)"})
        EXPECT_NE(log.find(text), std::string::npos) << text;
}

TEST_F(RenderOpenglStartup, NoLayoutFileOpensMaximisedOnPageOne) {
    Layout = {};
    SetupOpengl();
    // Without lumvex.set the defaults apply: page 1, zooms of -200 and a maximised window.
    EXPECT_EQ(Layout.Page, 1);
    EXPECT_EQ(Layout.Zoom1[7], -200);
    EXPECT_EQ(window_.state(), WindowState::Maximised);
}

}  // namespace

TEST_F(RenderOpenglStartup, LoaderWindowClosesOnceTheSetUpIsDone) {
    FakeLoaderScreen loader;
    // The fake loader is unset again right after the call, so no later test reaches this local
    // object.
    SetLoaderScreen(&loader);
    SetupOpengl();
    SetLoaderScreen(nullptr);
    EXPECT_TRUE(Program.OpenGLReady);
    // The loader screen must get exactly one call, close.
    EXPECT_EQ(loader.calls, std::vector<std::string>{"close"});
}

/*
 * Tests the rendering context against a fake 1280 x 1024 window: the viewport on resize, cutting
 * driver strings to 1000 characters and clearing errors, fatal exits when the context or pixel
 * format fails, and naming the driver's acceleration mode. The fixture resets the global
 * `Settings` and `Program`, points `Program.MainWindow` at the fake window and works in a
 * temporary folder. `SetUpRendering` creates the context before the rendering state, and teardown
 * releases the context before restoring the folder.
 */
#include "gl/rendering_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "../platform/fake_window.h"
#include "core/log.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "gl/arcs.h"
#include "gl/glyph_lists.h"
#include "gl/pixel_format.h"
#include "platform/outline_font.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class RenderRenderingContext : public ::testing::Test {
  protected:
    void SetUp() override {
        // Kept so that teardown can return to the previous working directory.
        previous_ = fs::current_path();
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
    // The kit's part of the start-up: the context, then the rendering state.
    void SetUpRendering() {
        CreateRenderingContext(window_);
        SetupRenderingState();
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

TEST_F(RenderRenderingContext, ViewportStaysSquareOnTheLargerSide) {
    SetUpRendering();
    // Sizes are given in twips. Here 1024 x 1280 pixels gives a square 1280 viewport at the
    // origin.
    window_.setWidth(1024 * kTwipsPerPixel);
    window_.setHeight(1280 * kTwipsPerPixel);
    Form_Resize();
    EXPECT_EQ(Viewport(), (std::array<GLint, 4>{0, 0, 1280, 1280}));
    // While resizing is suspended, a resize to 800 x 600 must leave the 1280 viewport unchanged.
    Program.ResizeSuspended = true;
    window_.setWidth(800 * kTwipsPerPixel);
    window_.setHeight(600 * kTwipsPerPixel);
    Form_Resize();
    EXPECT_EQ(Viewport(), (std::array<GLint, 4>{0, 0, 1280, 1280}));
}

TEST_F(RenderRenderingContext, DriverStringsAreCutAt1000Characters) {
    SetUpRendering();
    const char* raw = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    ASSERT_NE(raw, nullptr);
    // A 4000-character string comes back as 1000 characters; a 300-character one comes back whole.
    EXPECT_EQ(myglGetString(GL_EXTENSIONS).size(), std::min<size_t>(std::strlen(raw), 1000));
    glGetString(0x1234);  // an invalid name leaves an error behind
    // `checkError` must consume the pending error so that nothing is left to report.
    checkError();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

using RenderRenderingContextDeathTest = RenderRenderingContext;

TEST_F(RenderRenderingContextDeathTest, FailuresBeforeTheContextEndTheProgramWithAMessage) {
    // Each `EXPECT_EXIT` runs in a child process, so the first fatal exit does not stop the second
    // case.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    window_.contextWorks = false;
    EXPECT_EXIT(SetUpRendering(), ::testing::ExitedWithCode(1),
                "Fatal Error: could not create the OpenGL rendering context: no driver");
    window_.contextWorks = true;
    window_.hasPixelFormat = false;
    EXPECT_EXIT(SetUpRendering(), ::testing::ExitedWithCode(1),
                "Fatal Error In Lumenfold: Fatal Error: Could not retrieve pixel format!");
}

// Software renderers map to emulated, virgl to partial, other named hardware to full acceleration,
// and an empty name to unknown.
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

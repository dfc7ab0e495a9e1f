/*
 * Tests opening the main window with no display server. SetUp hides DISPLAY, selects SDL's
 * offscreen video driver, copies the two font files into a temporary folder and makes it the
 * current folder; TearDown releases the GL context and the fonts and restores the folder and the
 * environment. ReadBackBuffer reads the back buffer, which GL returns bottom row first, and flips
 * it into a top-down image for the pixel checks.
 */
#include "app/startup/window_startup.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "core/log.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "gl/rendering_context.h"
#include "platform/outline_font.h"
#include "support/render_check.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Runs without any display: SDL's offscreen driver stands in for X.
class RenderWindowStartup : public ::testing::Test {
  protected:
    void SetUp() override {
        // The value is kept so TearDown can put DISPLAY back after unsetting it.
        if (const char* display = std::getenv("DISPLAY")) display_ = display;
        unsetenv("DISPLAY");
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        previous_ = fs::current_path();
        for (const char* name : {"qolmfd.ttf", "qodigital.ttf"})
            fs::copy_file(fs::path(LUMENFOLD_BIN_DIR) / name, folder_.path() / name);
        // The fonts are copied here because the startup loads them from the current folder, as the
        // "font loaded OK" log line checks.
        fs::current_path(folder_.path());
        Settings = {};
        Program = {};
    }
    void TearDown() override {
        ReleaseRenderingContext();
        Program = {};
        RemoveApplicationFonts();
        fs::current_path(previous_);
        unsetenv("SDL_VIDEODRIVER");
        if (display_) setenv("DISPLAY", display_->c_str(), 1);
    }
    RgbaImage ReadBackBuffer(int width, int height) {
        RgbaImage image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
        std::vector<uint8_t> bottomUp(image.pixels.size());
        glReadBuffer(GL_BACK);
        // Alignment 1 packs rows tightly, so each row is exactly width × 4 bytes and the stride
        // below matches.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        const size_t stride = size_t(width) * 4;
        // Row 0 from GL is the bottom of the window, so row height-1-y of the read lands at row y
        // of the image.
        for (int y = 0; y < height; ++y)
            std::copy_n(&bottomUp[(height - 1 - y) * stride], stride, &image.pixels[y * stride]);
        return image;
    }

    std::optional<std::string> display_;
    fs::path previous_;
    TempDir folder_;
};

TEST_F(RenderWindowStartup, OpensTheWindowWritesTheReportAndDrawsText) {
    std::string error;
    auto window = StartMainWindow("lmfd", "Lumenfold 123 \xB0", error);
    ASSERT_TRUE(window) << error;
    EXPECT_TRUE(Program.OpenGLReady);
    EXPECT_TRUE(window->visible());
    EXPECT_EQ(std::string(SDL_GetCurrentVideoDriver()), "offscreen");
    // The shipped display face was added from the program folder for the text.
    EXPECT_NE(folder_.read(LogFileName()).find("font loaded OK"), std::string::npos);

    const std::string report = folder_.read("opengl.txt");
    size_t lines = 0;
    for (size_t at = report.find("\r\n"); at != std::string::npos; at = report.find("\r\n", at + 2))
        ++lines;
    // The report holds four CRLF-ended lines, and its first line is the GL vendor string.
    EXPECT_EQ(lines, 4u);
    EXPECT_EQ(report.substr(0, report.find("\r\n")), myglGetString(GL_VENDOR));

    DrawTextLine("Lumenfold 123 \xB0");
    RgbaImage image = ReadBackBuffer(window->clientWidth(), window->clientHeight());
    fs::current_path(previous_);
    SaveTestImage(image, "window_startup");
    PixelBox text = BoxOfColour(image, {255, 255, 255}, 10);
    ASSERT_FALSE(text.empty());
    // The text starts at least 16 pixels from the left, lies within the top 60 rows and is wider
    // than 150 pixels.
    EXPECT_GE(text.left, 16);
    EXPECT_LT(text.bottom, 60);  // a line at the top of the window
    EXPECT_GT(text.right - text.left, 150);
}

}  // namespace

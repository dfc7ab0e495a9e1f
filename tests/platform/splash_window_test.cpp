/*
 * Checks the two pieces used while the program loads: a splash window that shows one picture, and
 * a raster font that draws text into an image. The splash tests follow its life from open through
 * snapshot, hide and close, check that a queued quit ends its wait without being taken from the
 * queue, and check that it leaves another window's rendering context current. The font test draws
 * into the same solid picture the splash tests use and finds the text by its colour.
 */
#include "platform/splash_window.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/platform_clock.h"
#include "platform/raster_font.h"
#include "platform/sdl_window.h"

namespace {

// Builds a fully opaque picture of one colour, four bytes per pixel; the size is widened to size_t
// before it is multiplied, so 120 by 80 gives 38400 bytes.
RgbaImage Picture(int width, int height) {
    RgbaImage picture{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (size_t i = 0; i < picture.pixels.size(); i += 4) {
        picture.pixels[i] = 200;
        picture.pixels[i + 1] = 40;
        picture.pixels[i + 2] = 10;
        picture.pixels[i + 3] = 255;
    }
    return picture;
}

}  // namespace

TEST(SplashWindow, ShowsItsPictureUntilHiddenAndClosed) {
    SplashWindow window;
    std::string error;
    const RgbaImage picture = Picture(120, 80);
    ASSERT_TRUE(window.open("loader", picture, error)) << error;
    EXPECT_TRUE(window.visible());
    RgbaImage shown;
    ASSERT_TRUE(window.snapshot(shown));
    ASSERT_EQ(shown.width, 120);
    ASSERT_EQ(shown.height, 80);
    EXPECT_EQ(shown.pixels, picture.pixels);
    window.hide();
    EXPECT_FALSE(window.visible());
    window.close();
    // Once closed, the window has nothing left to snapshot, so the call reports failure rather
    // than returning the old picture.
    EXPECT_FALSE(window.snapshot(shown));
}

// A quit during the loader's wait ends the wait and stays queued for the main window; the
// clock stands still, so only the quit can end it.
TEST(SplashWindow, KeepShowingEndsWhenAQuitWaitsAndLeavesItQueued) {
    SetPlatformClock([] { return int64_t{5000}; });
    SplashWindow window;
    std::string error;
    ASSERT_TRUE(window.open("loader", Picture(120, 80), error)) << error;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window.keepShowing(2000);
    EXPECT_TRUE(QuitWaiting());
    // The quit that the wait left queued is flushed here, so it does not reach later tests run in
    // the same process.
    SDL_FlushEvent(SDL_QUIT);
    window.close();
    SetPlatformClock(nullptr);
}

// The loader shows while the main window's rendering context is already current; drawing
// and closing the loader must leave that context current, or the main window stays black.
TEST(SplashWindow, LeavesTheMainWindowsRenderingContextCurrent) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    SdlWindow main;
    std::string error;
    ASSERT_TRUE(main.create("lmfd splash test", 64, 64, error)) << error;
    const std::unique_ptr<GlContext> context = main.createContext(error);
    ASSERT_TRUE(context && context->makeCurrent()) << error;
    SplashWindow splash;
    ASSERT_TRUE(splash.open("loader", Picture(120, 80), error)) << error;
    splash.repaint();
    splash.close();
    EXPECT_NE(glGetString(GL_VERSION), nullptr) << "no context current after the loader";
    // Checks that it is the main window's context that is bound again, not merely that some
    // context is current.
    EXPECT_EQ(SDL_GL_GetCurrentWindow(), main.sdlWindow());
}

TEST(RasterFont, DrawsTextInsideItsAdvanceAndCutsOffAtTheEdge) {
    RasterFont font;
    // The width bounds only check that seven characters at size 20 give a plausible advance,
    // between 40 and 100 pixels.
    ASSERT_TRUE(font.select("Tahoma", 20));
    const int width = font.width("Build 1");
    EXPECT_GT(width, 40);
    EXPECT_LT(width, 100);
    RgbaImage picture = Picture(60, 30);
    font.draw(picture, 5, 22, "Build 1", 0x00FF00);
    int green = 0, right = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* px = &picture.pixels[(y * picture.width + x) * 4];
            // The background is red 200 and green 40, so only pixels that the text turned strongly
            // green pass this test.
            if (px[1] > 200 && px[0] < 60) {
                ++green;
                right = std::max(right, x);
            }
        }
    }
    EXPECT_GT(green, 20);
    // The text starts at x 5, so no drawn pixel may lie beyond its advance; with an advance of 70,
    // no green pixel may lie past column 75.
    EXPECT_LE(right, 5 + width);
}

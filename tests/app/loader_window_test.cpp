/*
 * Tests startup's loader window and its picture. Form_Load runs in a temporary folder that holds
 * placeholder files and an ini with logging on. A fake loader screen records the show, keep and
 * hide calls, and a fixed monotonic clock returns 4321. SetUp clears the global state first, and
 * TearDown unhooks the screen and clock. The picture test finds its parts by colour boxes.
 */
#include "app/startup/loader_window.h"

#include <gtest/gtest.h>

#include "app/startup/startup.h"
#include "core/clock.h"
#include "core/state/fma_text.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "fake_loader_screen.h"
#include "folder_fixture.h"
#include "support/render_check.h"

namespace {

class LoaderWindow : public InTempFolder {
  protected:
    void SetUp() override {
        InTempFolder::SetUp();
        Program = {};
        Settings = {};
        Sim = {};
        FmaText = {};
        // Creates each name in the temporary folder with placeholder content.
        for (const char* name : {"lmfd", "liblumvex.so", "lumvex.nav", "cleaner", "sysvarbase.txt"})
            dir_.write(name, "x");
        dir_.write("lumvex.ini", "log=yes\n");
        options_.linkLibraryPath = "liblumvex.so";
        SetLoaderScreen(&screen_);
        SetMonotonicClock([] { return 4321.0; });
    }
    void TearDown() override {
        // Unhooks the fake screen, a fixture member, so nothing reaches it once the fixture is
        // gone.
        SetLoaderScreen(nullptr);
        SetMonotonicClock(nullptr);
        InTempFolder::TearDown();
    }
    StartupOptions options_;
    FakeLoaderScreen screen_;
};

}  // namespace

TEST_F(LoaderWindow, ShownWithTheBuildTextForTwoSecondsThenHidden) {
    // Presets differ from what Form_Load leaves (DemoActive 0 to -1, TCASRange 10 to 40,
    // FontQuality 0.5 to 1), so each expectation proves a write.
    Program.DemoActive = 0;
    Settings.TCASRange = 10;
    Settings.FontQuality = 0.5;
    EXPECT_EQ(Form_Load(options_), StartupOutcome::Run);
    EXPECT_EQ(screen_.calls, (std::vector<std::string>{"show", "keep 2000", "hide"}));
    EXPECT_EQ(LoaderBuildLabel(), "Lumenfold - Build 1");
    // Comparing widths checks that the screen got a picture drawn from the build label.
    EXPECT_EQ(screen_.picture.width, DrawLoaderPicture(LoaderBuildLabel()).width);
    EXPECT_EQ(Program.DemoActive, -1);
    // The start time is the fixed clock value.
    EXPECT_EQ(Program.LoaderStartTime, 4321.0);
    EXPECT_EQ(Settings.TCASRange, 40);
    EXPECT_EQ(Settings.FontQuality, 1);
    EXPECT_EQ(FmaText(1, 3).Text, "SPEED");
}

TEST_F(LoaderWindow, SilentSwitchHidesItAtOnce) {
    // The switch is found after another one, and the screen gets no "keep 2000" between show and
    // hide.
    options_.commandLine = "-x /silent";
    EXPECT_EQ(Form_Load(options_), StartupOutcome::Run);
    EXPECT_EQ(screen_.calls, (std::vector<std::string>{"show", "hide"}));
}

TEST(LoaderPicture, ShowsTheSphereTitleAndBuildLabel) {
    const RgbaImage picture = DrawLoaderPicture("Lumenfold - Build 1");
    SaveTestImage(picture, "loader_window");
    const PixelBox sky = BoxOfColour(picture, {0x1E, 0x90, 0xE0}, 4);
    const PixelBox ground = BoxOfColour(picture, {0x8B, 0x5A, 0x2B}, 4);
    ASSERT_FALSE(sky.empty());
    ASSERT_FALSE(ground.empty());
    // The sky box's bottom row comes before the ground box's top row.
    EXPECT_LT(sky.bottom, ground.top);
    const PixelBox title = BoxOfColour(picture, {255, 255, 255}, 8);
    const PixelBox build = BoxOfColour(picture, {0, 0xE0, 0}, 8);
    ASSERT_FALSE(build.empty());
    EXPECT_GT(title.right, 300);  // the title's white reaches well to the right of the sphere
    // The build label lies right of the sky and starts below row 170.
    EXPECT_GT(build.left, sky.right);
    EXPECT_GT(build.top, 170);
}

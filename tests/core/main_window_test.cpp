/*
 * Checks that the main-window calls act on the window held in Program.MainWindow and keep Settings
 * in step with it, using a 640 by 480 fake window. The fixture clears Settings and Program before
 * each test and clears Program again after it. A further test shows that with no window the title
 * is still kept and a toggle leaves Settings unchanged.
 */
#include "core/main_window.h"

#include <gtest/gtest.h>

#include "../platform/fake_window.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"

namespace {

class MainWindowCalls : public ::testing::Test {
  protected:
    // Program is cleared before the pointer is set, since clearing afterwards would drop the
    // window again.
    void SetUp() override {
        Settings = {};
        Program = {};
        Program.MainWindow = &window_;
    }
    // Clearing Program drops the pointer to window_, which is destroyed with the fixture.
    void TearDown() override { Program = {}; }
    FakeWindow window_{640, 480};
};

TEST_F(MainWindowCalls, TogglesKeepTheSettingsEqualToTheWindow) {
    ToggleFrame();
    EXPECT_TRUE(Settings.NoFrame);
    EXPECT_FALSE(window_.sizingFrame());
    ToggleTitleBar();
    EXPECT_FALSE(Settings.Title);
    EXPECT_FALSE(window_.titleBar());
    // A second toggle of each restores the starting values: NoFrame false, Title true.
    ToggleFrame();
    ToggleTitleBar();
    EXPECT_FALSE(Settings.NoFrame);
    EXPECT_TRUE(Settings.Title);
}

TEST_F(MainWindowCalls, CaptionPlacementAndMessagePassReachTheWindow) {
    SetMainWindowTitle("Corvale Lumenfold - Build 1");
    EXPECT_EQ(window_.caption(), "Corvale Lumenfold - Build 1");
    EXPECT_EQ(MainWindowTitle(), "Corvale Lumenfold - Build 1");
    window_.setLeft(1500);
    window_.setTop(750);
    window_.setState(WindowState::Minimised);
    const MainWindowPlacement place = MainWindowPlace();
    EXPECT_TRUE(place.minimised);
    EXPECT_EQ(place.left, 1500);
    EXPECT_EQ(place.top, 750);
    ProcessMainWindowMessages();
    EXPECT_EQ(window_.messagePasses, 1);
}

TEST_F(MainWindowCalls, WithoutAWindowTheCaptionIsKept) {
    Program.MainWindow = nullptr;
    SetMainWindowTitle("captain pfd");
    EXPECT_EQ(MainWindowTitle(), "captain pfd");
    ProcessMainWindowMessages();
    // With no window the toggle does not change Settings.NoFrame.
    ToggleFrame();
    EXPECT_FALSE(Settings.NoFrame);
}

}  // namespace

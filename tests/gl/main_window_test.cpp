/*
 * Checks that the hooks installed by InstallMainWindowHooks act on the window held in
 * Program.MainWindow. Toggles change both a setting and the matching window flag, and title,
 * placement and message processing pass through to a fake window. Each test starts from default
 * Settings and Program with the fake window set before the hooks are installed. Tear-down clears
 * Hooks and Program, so no test sees another's hooks or window.
 */
#include "gl/main_window.h"

#include <gtest/gtest.h>

#include "../platform/fake_window.h"
#include "core/deferred_hooks.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"

namespace {

class MainWindowHooks : public ::testing::Test {
  protected:
    void SetUp() override {
        Settings = {};
        Program = {};
        Program.MainWindow = &window_;
        InstallMainWindowHooks();
    }
    void TearDown() override {
        Hooks = {};
        Program = {};
    }
    // The fake window the hooks act on; the tests read its frame, title bar, caption, placement
    // and message-pass count back.
    FakeWindow window_{640, 480};
};

TEST_F(MainWindowHooks, CoreTogglesKeepTheSettingsEqualToTheWindow) {
    hook::ToggleFrame();
    EXPECT_TRUE(Settings.NoFrame);
    EXPECT_FALSE(window_.sizingFrame());
    hook::ToggleTitleBar();
    EXPECT_FALSE(Settings.Title);
    EXPECT_FALSE(window_.titleBar());
    // Toggling each a second time must bring both settings back to their starting values.
    hook::ToggleFrame();
    hook::ToggleTitleBar();
    EXPECT_FALSE(Settings.NoFrame);
    EXPECT_TRUE(Settings.Title);
}

TEST_F(MainWindowHooks, CaptionPlacementAndMessagePassReachTheWindow) {
    hook::SetMainWindowTitle("Corvale Lumenfold - Build 1");
    EXPECT_EQ(window_.caption(), "Corvale Lumenfold - Build 1");
    EXPECT_EQ(hook::MainWindowTitle(), "Corvale Lumenfold - Build 1");
    window_.setLeft(1500);
    window_.setTop(750);
    window_.setState(WindowState::Minimised);
    const MainWindowPlacement place = hook::MainWindowPlace();
    EXPECT_TRUE(place.minimised);
    EXPECT_EQ(place.left, 1500);
    EXPECT_EQ(place.top, 750);
    hook::ProcessPendingMessages();
    EXPECT_EQ(window_.messagePasses, 1);
}

}  // namespace

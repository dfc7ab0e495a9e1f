/*
 * Checks the helpers that switch a window's frame, title bar and topmost setting, run against a
 * fake window. The fake window counts its message passes and hides, so the tests can see the steps
 * a helper takes as well as the state it leaves behind.
 */
#include "platform/window_helpers.h"

#include <gtest/gtest.h>

#include "fake_window.h"

namespace {

TEST(WindowHelpers, ToggleFrameTwiceRestoresFrameAndFlag) {
    FakeWindow window(800, 600);
    window.setState(WindowState::Maximised);
    // ToggleFrame returns -1 when it has just removed the frame and 0 when it has put the frame
    // back.
    EXPECT_EQ(ToggleFrame(window), -1);  // frame removed: NoFrame true
    EXPECT_FALSE(window.sizingFrame());
    EXPECT_EQ(window.state(), WindowState::Maximised);  // minimised and put back
    EXPECT_GE(window.messagePasses, 1);
    EXPECT_EQ(ToggleFrame(window), 0);
    EXPECT_TRUE(window.sizingFrame());
}

TEST(WindowHelpers, ToggleTitleBarResizesANormalWindowByTenTwips) {
    FakeWindow window(800, 600);
    const int height = window.height(), width = window.width();
    EXPECT_EQ(ToggleTitleBar(window), 0);  // title removed: Title false
    EXPECT_FALSE(window.titleBar());
    EXPECT_EQ(window.height(), height - 10);
    EXPECT_EQ(ToggleTitleBar(window), -1);
    EXPECT_TRUE(window.titleBar());
    EXPECT_EQ(window.height(), height);
    EXPECT_EQ(window.width(), width);
}

TEST(WindowHelpers, ToggleTitleBarOnAMaximisedWindowKeepsItsSize) {
    FakeWindow window(800, 600);
    window.setState(WindowState::Maximised);
    window.show();
    const int height = window.height();
    ToggleTitleBar(window);
    EXPECT_EQ(window.height(), height);
    // A maximised window is hidden once and shown again, instead of being resized by ten twips.
    EXPECT_EQ(window.hides, 1);
    EXPECT_TRUE(window.visible());
}

TEST(WindowHelpers, SetTopMostMovesToTheCornerWithTheClientSize) {
    FakeWindow window(640, 480);
    window.setTop(3000);
    window.setLeft(1500);
    SetTopMost(window, 1);
    EXPECT_TRUE(window.topmost());
    EXPECT_EQ(window.top(), 0);
    EXPECT_EQ(window.left(), 0);
    // The client size is given in pixels and kept in twips, so the expected sizes are the pixel
    // sizes times kTwipsPerPixel.
    EXPECT_EQ(window.width(), 640 * kTwipsPerPixel);
    EXPECT_EQ(window.height(), 480 * kTwipsPerPixel);
    EXPECT_TRUE(window.visible());
    SetTopMost(window, 0);
    EXPECT_FALSE(window.topmost());
}

}  // namespace

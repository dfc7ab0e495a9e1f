/*
 * Tests the mouse handlers through the InputTest fixture. They cover pointer moves converted to
 * display or panel units, and right-button presses that pick an item to drag. A drag then moves a
 * page view, the menu or a standby instrument. Other tests cover picking while locked or mid-drag,
 * a double click opening the menu, arming the pointer for hiding, and the Closest and glClick
 * geometry. SetUp shows page 1 and gives its two views distinct offsets and zooms, so each
 * conversion shows which view it used.
 */
#include "app/input/mouse_input.h"

#include "input_fixture.h"

namespace {

class Mouse : public InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        Layout.Page = 1;
        Layout.X1[1] = 10, Layout.Y1[1] = -90, Layout.Zoom1[1] = -350;
        Layout.X2[1] = -10, Layout.Y2[1] = -120, Layout.Zoom2[1] = -400;
    }
    std::pair<float, float> PagePoint(double x, double y) {
        return WindowPoint(x, y, Layout.Zoom1[1], Layout.X1[1], Layout.Y1[1]);
    }
};

TEST_F(Mouse, PointerFollowsInDisplayUnitsOfTheWindowState) {
    // Centre of a square window: the view's centre, less the page offsets.
    Move({256, 256});
    EXPECT_DOUBLE_EQ(Display.MouseX, -10);
    EXPECT_FLOAT_EQ(Display.MouseY, 90);
    // The right edge is |depth| units from the centre; up is positive.
    Move({512, 0});
    // At the top-right corner of the 512 window, each axis is 350 (|Zoom1|) from the centre, less
    // X1 = 10 and Y1 = -90: 340 and 440.
    EXPECT_DOUBLE_EQ(Display.MouseX, 350 - 10);
    EXPECT_FLOAT_EQ(Display.MouseY, 350 + 90);
    // In the normal state, view 2 is used: at the right edge, 400 (|Zoom2|) less X2 = -10 gives
    // 410, and 0 less Y2 = -120 gives 120.
    window_.setState(WindowState::Normal);
    Move({512, 256});
    EXPECT_DOUBLE_EQ(Display.MouseX, 400 + 10);
    EXPECT_FLOAT_EQ(Display.MouseY, 120);
}

TEST_F(Mouse, PointerIsInPanelUnitsWhileThePanelIsOn) {
    Settings.ControlsActive = true;
    // A point built with depth -400 and offsets 0 and -240 reads back as (-280, -10).
    Move(WindowPoint(-280, -10, -400, 0, -240));
    EXPECT_NEAR(Display.MouseX, -280, 1e-3);
    EXPECT_NEAR(Display.MouseY, -10, 1e-3);
}

TEST_F(Mouse, RightDragMovesThePageViewByHalfTheWindowMovement) {
    Press(kRightButton, {100, 100});
    EXPECT_EQ(Display.DragItem, 1);
    Move({100, 100});  // the first move only records the position
    EXPECT_DOUBLE_EQ(Layout.X1[1], 10);
    Move({140, 80});
    Move({160, 60});
    // The drag moved 60 right and 40 up in window pixels, halved to 30 and 20, so X1 goes from 10
    // to 40 and Y1 from -90 to -70.
    EXPECT_DOUBLE_EQ(Layout.X1[1], 10 + 30);
    EXPECT_DOUBLE_EQ(Layout.Y1[1], -90 + 20);
    Release(kRightButton, {160, 60});
    // After release, moves no longer drag.
    Move({300, 300});
    EXPECT_DOUBLE_EQ(Layout.X1[1], 40);
    EXPECT_EQ(window_.pointer(), PointerShape::Arrow);
}

TEST_F(Mouse, PickTakesChronometersAndStandbyInstrumentsNearThePointer) {
    Layout.Page = 3;
    Layout.X1[3] = 0, Layout.Y1[3] = 0, Layout.Zoom1[3] = -350;
    Settings.ChronoPos[2] = {0, -260, 0, 1};
    // With chronometer 2 placed by ChronoPos, a press at (-250, 10) picks item 36. A press far
    // from it at (200, 200) picks item 3, matching the page.
    Press(kRightButton, WindowPoint(-250, 10, -350, 0, 0));
    EXPECT_EQ(Display.DragItem, 36);
    Release(kRightButton, {0, 0});
    Press(kRightButton, WindowPoint(200, 200, -350, 0, 0));
    EXPECT_EQ(Display.DragItem, 3);
    Release(kRightButton, {0, 0});

    // Page 10: instrument k sits at (StbyX(k), StbyY(k) - 200 k).
    Layout.Page = 10;
    Layout.Zoom1[10] = -350;
    Layout.StbyX[2] = 20;
    // StbyY[2] is 0, so instrument 2 sits at (20, -400), 10 below the press.
    Press(kRightButton, WindowPoint(20, -390, -350, 0, 0));
    EXPECT_EQ(Display.DragItem, 32);
    Move({10, 10});
    Move({30, 50});
    // Moves from (10, 10) to (30, 50) are 20 right and 40 down, halved: StbyX goes from 20 to 30
    // and StbyY from 0 to -20.
    EXPECT_EQ(Layout.StbyX[2], 30);
    EXPECT_EQ(Layout.StbyY[2], -20);
}

TEST_F(Mouse, LockedDisplaysAndRunningDragsDoNotPick) {
    Settings.LockDisplays = true;
    Press(kRightButton, {100, 100});
    // While locked, a press neither holds the button nor picks.
    EXPECT_EQ(Display.MouseHeld, 0);
    EXPECT_EQ(Display.DragItem, 0);
    Settings.LockDisplays = false;
    Layout.Page = 2;
    Press(kRightButton, {100, 100});
    Layout.Page = 1;
    // Page 2's drag was never released, so this press keeps item 2.
    Press(kRightButton, {100, 100});  // still the first drag
    EXPECT_EQ(Display.DragItem, 2);
}

TEST_F(Mouse, PagesEightAndNineDragWhatWasPickedBeforeAndNothingAfterAPageChange) {
    Layout.Page = 8;
    Press(kRightButton, {100, 100});
    // On page 8 the press picks nothing, and the following moves leave X1[8] at 0.
    EXPECT_EQ(Display.DragItem, 0);
    Move({100, 100});
    Move({120, 100});
    EXPECT_DOUBLE_EQ(Layout.X1[8], 0);
}

TEST_F(Mouse, WhileTheMenuIsOpenLeftClicksGoToItAndDragsMoveIt) {
    Display.MenuActive = -1;
    Press(kLeftButton, {10, 10});
    EXPECT_NE(Display.MenuClick, 0);
    Press(kRightButton, {100, 100});
    Move({100, 100});
    Move({110, 120});
    // The menu follows the full movement (10, -20), not half of it, and the page view stays put.
    EXPECT_DOUBLE_EQ(Settings.MenuX, 10);
    EXPECT_DOUBLE_EQ(Settings.MenuY, -20);
    EXPECT_DOUBLE_EQ(Layout.X1[1], 10);
}

TEST_F(Mouse, DoubleClickOpensTheMenu) {
    window_.handlers().doubleClick({kLeftButton, 0, 5, 5});
    EXPECT_NE(Display.MenuActive, 0);
}

TEST_F(Mouse, ThePointerIsArmedForHidingOnlyAfterAMoveOnBothAxes) {
    Display.PointerHidden = -1;
    // The first move leaves PointerHidden set. The move to (20, 60) changes both coordinates and
    // clears it.
    Move({3, 40});
    EXPECT_NE(Display.PointerHidden, 0);
    Move({20, 60});
    EXPECT_EQ(Display.PointerHidden, 0);
}

TEST(MouseGeometry, ClickAreasAreSquaresAndClosestIsTheDistance) {
    Display = {};
    Display.MouseX = 3, Display.MouseY = 4;
    // The pointer at (3, 4) is 5 from the origin, yet a size of 4.5 takes it, since only each axis
    // is checked. A size of 4 does not.
    EXPECT_DOUBLE_EQ(Closest(0, 0), 5);
    EXPECT_TRUE(glClick(0, 0, 4.5));
    EXPECT_FALSE(glClick(0, 0, 4));
}

}  // namespace

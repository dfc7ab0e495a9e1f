/*
 * Checks clicks on the controls panel. A click at a panel point either queues offset writes and
 * link requests on the fake link, or changes display and system state. The fixture marks the
 * settings parsed, the link connected, the controls active and the FCU variant 1, and sets a radio
 * altitude high enough that no automatic gear-down fires. Click moves to the point and then
 * presses and releases the button there.
 */
#include <vector>

#include "app/input/controls_panel.h"
#include "input_fixture.h"

namespace {

using Write = FakeLink::Write;

class PanelClick : public InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        Program.SettingsParsed = true;
        Program.LinkConnected = true;
        Settings.ControlsActive = true;
        Settings.ApVariant = 1;
        Sim.RadioAltSmooth = 1000;  // no automatic gear-down unless a test asks for it
    }
    void Click(double x, double y, int16_t button = kLeftButton) {
        auto p = WindowPoint(x, y, -400, 0, -240);
        Move(p);
        Press(button, p);
        Release(button, p);
    }
};

// The expected writes hold a type letter, an offset and a value, and must match in full. requests
// is the number of link requests the click makes.
struct ClickCase {
    const char* what;
    double x, y;
    std::vector<Write> writes;
    int requests;
};

TEST_F(PanelClick, EachControlWritesItsOffsets) {
    const ClickCase cases[] = {
        {"lever 1 to TOGA", -50, 5, {{'B', 0x5490, 6}}, 1},
        {"both levers, between them", -30, 5, {{'B', 0x5490, 6}, {'B', 0x5491, 6}}, 1},
        {"lever 2 to FLX/MCT", -10, -8, {{'B', 0x5491, 5}}, 1},
        {"lever 1 to CLB", -50, -20, {{'B', 0x5490, 4}}, 1},
        {"lever 1 below the climb detent",
         -50,
         -48.25,
         {{'I', 0x0A54, 12287}, {'I', 0x5914, 12287}, {'B', 0x5490, 3}},
         1},
        {"lever 2 at idle", -10, -110, {{'I', 0x0A54, 0}, {'I', 0x5916, 0}, {'B', 0x5491, 3}}, 1},
        {"command just above the levers", -50, 13, {{'I', 0x04F2, 121}}, 1},
        {"speedbrake armed", -110, 0, {{'B', 0x5910, 3}, {'I', 0x591C, 0}}, 0},
        {"speedbrake retracted", -110, -20, {{'B', 0x5910, 1}, {'I', 0x591C, 0}}, 0},
        {"speedbrake deployed", -110, -48.25, {{'I', 0x591C, 4096}, {'B', 0x5910, 4}}, 0},
        {"trim nose down", 200, 7, {{'L', 0x0BC0, -500}}, 1},
        {"trim nose up", 200, -97, {{'L', 0x0BC0, 500}}, 1},
        {"flaps 2", 60, -47.5, {{'B', 0x5911, 3}}, 0},
        {"flaps full", 60, -104, {{'B', 0x5911, 5}}, 0},
        {"rate X8", -210, -50, {{'I', 0x0C1A, 2048}}, 0},
        {"rate X1", -280, -10, {{'I', 0x0C1A, 256}}, 0},
        {"freeze", -280, -90, {{'I', 0x0262, 1}, {'I', 0x0264, 1}}, 0},
        {"gear down", 135, -100, {{'L', 0x0BE8, 16383}}, 0},
        {"ECAM button", -210, -90, {}, 0},
        {"above the panel", 0, 50, {}, 0},
    };
    for (const ClickCase& c : cases) {
        // SetUp runs again for each case, and the request count is zeroed, so every case starts
        // from the fixture's state and compares only its own click.
        SetUp();
        link_.requests = 0;
        Click(c.x, c.y);
        EXPECT_TRUE(SameWrites(link_.writes, c.writes))
            << c.what << ": " << DescribeWrites(link_.writes);
        EXPECT_EQ(link_.requests, c.requests) << c.what;
    }
}

TEST_F(PanelClick, ClicksChangeWhatThePanelShows) {
    // Three clicks on the same gear point show that the area toggles, going from lever 0 to 2 and
    // back to 0.
    Click(-210, -90);
    EXPECT_NE(Display.SecondShowsEwd, 0);
    Click(-110, -48.25);
    EXPECT_EQ(Systems.SpoilerArmState, 3);
    EXPECT_EQ(Display.ControlsSpeedbrakeValue, 4096);
    Click(60, 10);
    EXPECT_EQ(Display.ControlsFlapIndex, 0);
    Click(135, -100);
    EXPECT_EQ(Display.ControlsGearLever, 2);
    Click(135, -100);  // the gear-down area toggles a lowered lever up
    EXPECT_EQ(Display.ControlsGearLever, 0);
    SimFlags.SimStateFlags = 2;  // paused: the freeze button releases
    link_.writes.clear();
    Click(-280, -90);
    EXPECT_TRUE(SameWrites(link_.writes, {{'I', 0x0262, 0}, {'I', 0x0264, 0}}));
}

TEST_F(PanelClick, AClickAboveTheFlapScaleKeepsTheUpNotch) {
    // A point above the flap scale clamps to the first notch, so flaps write 1 and the index stays
    // 0.
    Click(60, 35);
    EXPECT_EQ(Display.ControlsFlapIndex, 0);
    EXPECT_TRUE(SameWrites(link_.writes, {{'B', 0x5911, 1}}));
}

TEST_F(PanelClick, WithoutFlyByWireOrFcuTheLeversWriteTheSimulatorThrottles) {
    Settings.ApVariant = 0;  // "FCU NOT DETECTED", yet clicks still act
    // A point between the levers at idle moves both levers, and with variant 0 it also writes the
    // two simulator throttles along with 0x0A54.
    Click(-30, -110);
    EXPECT_TRUE(SameWrites(
        link_.writes,
        {{'I', 0x0A54, 0}, {'I', 0x088C, 0}, {'I', 0x0924, 0}, {'B', 0x5490, 3}, {'B', 0x5491, 3}}))
        << DescribeWrites(link_.writes);
}

TEST_F(PanelClick, LowClicksLowerTheGear) {
    // A radio altitude of 20 lets a click trigger the automatic gear-down, so the gear write comes
    // last.
    Sim.RadioAltSmooth = 20;
    Click(-280, -90);  // freeze, then the automatic gear-down
    EXPECT_EQ(link_.writes.back().offset, 0x0BE8);
    EXPECT_EQ(link_.writes.back().value, 16383);
    EXPECT_EQ(Display.ControlsGearLever, 2);
    link_.writes.clear();
    Click(-210, -50);  // a rate click ends before the gear-down; the lever is down anyway
    EXPECT_TRUE(SameWrites(link_.writes, {{'I', 0x0C1A, 2048}}));
}

TEST_F(PanelClick, RightClickOnEcamStepsTheSystemPageUnlessLocked) {
    // A right-click steps the system page locally with no link write, and LockDisplays stops the
    // step.
    Click(-210, -90, kRightButton);
    EXPECT_EQ(Display.SdPageSel, 1);
    EXPECT_TRUE(link_.writes.empty());
    Settings.LockDisplays = true;
    Click(-210, -90, kRightButton);
    EXPECT_EQ(Display.SdPageSel, 1);
}

TEST_F(PanelClick, NothingIsQueuedWhileTheLinkIsDown) {
    // The points cover a lever, the rate, the gear and the command area. None of them queues
    // anything while the link is down.
    Program.LinkConnected = false;
    for (auto [x, y] : {std::pair{-50.0, 5.0}, {-210.0, -50.0}, {135.0, -100.0}, {-50.0, 13.0}})
        Click(x, y);
    EXPECT_TRUE(link_.writes.empty()) << DescribeWrites(link_.writes);
    EXPECT_EQ(link_.requests, 0);
}

TEST_F(PanelClick, MenuOpenTakesTheClick) {
    // An open menu takes the click as MenuClick, and no control acts.
    Display.MenuActive = -1;
    Click(-210, -50);
    EXPECT_TRUE(link_.writes.empty());
    EXPECT_NE(Display.MenuClick, 0);
}

}  // namespace

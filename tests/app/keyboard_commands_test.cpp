/*
 * Drives the program's key handler, Form_KeyDown, with key codes and modifier bits. It checks the
 * shared records (Layout, Display, Settings, Ecam, Panel, Nav, Plan, TypeData) and the writes the
 * fake link records. Keys resets those records to one baseline and installs shutdown services that
 * do nothing but count power-off requests, so a quitting key neither waits nor touches files. The
 * table test runs each row as SetUp, the row's given step, clearing the link's writes, the key,
 * the checks, and then TearDown. Further tests cover wide-body SD page order, per-page windows,
 * quitting, the standby hint, the left-position box, keys sent through an SDL window, and
 * clipboard coordinate copies.
 */
#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/input/key_codes.h"
#include "app/input/key_delivery.h"
#include "app/startup/shutdown.h"
#include "core/clock.h"
#include "core/state/nav_state.h"
#include "core/state/panel_state.h"
#include "core/state/plan_state.h"
#include "core/state/type_data.h"
#include "input_fixture.h"
#include "platform/sdl_window.h"

namespace {

using Write = FakeLink::Write;

// Modifier bits passed as Form_KeyDown's second argument; kCtrlShift ORs two of them for the
// combined chords.
constexpr int16_t kShift = kShiftBit, kCtrl = kCtrlBit, kAlt = kAltBit;
constexpr int16_t kCtrlShift = kCtrlBit | kShiftBit;

// F(1) is kVkF1 and F(12) is kVkF1 + 11, so this relies on the function-key codes following one
// another.
int16_t F(int n) {
    return static_cast<int16_t>(kVkF1 + n - 1);
}

// No waiting and no files at the end of a test that quits.
struct QuietShutdown : ShutdownServices {
    // Every service is empty except RequestPowerOff, whose count in powerOffs is the only trace a
    // shutdown leaves; the Alt+Q test reads it to tell whether a power-off was asked for.
    void Wait(int) override {}
    void BlankWindow() override {}
    void SaveSettings() override {}
    void SaveLayout() override {}
    void CloseLink() override {}
    void StartCleaner() override {}
    void RequestPowerOff() override { ++powerOffs; }
    void ReleaseContext() override {}
    int powerOffs = 0;
};

// Adds to InputTest the records and baseline the key tests measure from, plus the quiet shutdown
// services.
class Keys : public InputTest {
  protected:
    // Resets the records InputTest leaves alone, then sets the baseline the table's expectations
    // are counted from: page 2, an 80 NM range, 29.92 on the altimeter, the captain's side and an
    // SD page limit of 20. For example, "PageDown acts as N" expects page 3 and "Home" expects
    // 29.93 only because of these values.
    void SetUp() override {
        InputTest::SetUp();
        Panel = {};
        Nav = {};
        Plan = {};
        TypeData = {};
        // Points the shutdown path at quiet_; TearDown sets it back to nullptr, so no pointer to
        // this fixture's member is left behind once the fixture ends.
        SetShutdownServices(&quiet_);
        Layout.Page = 2;
        Display.NDRange = 80;
        Display.BaroSelected = 29.92;
        Settings.CaptainSide = true;
        Ecam.SdPageMax = 20;
    }
    // Removes the services before the base TearDown detaches the main window and clears the
    // setting overrides.
    void TearDown() override {
        SetShutdownServices(nullptr);
        InputTest::TearDown();
    }
    // The ND range and the EFIS range code the panel holds at offset 0x04F8.
    void RangeCode(double range, uint16_t code) {
        // The range and the code must agree for the H and G rows: H from 320 NM with code 5 gives
        // 640 NM and writes code 6. At the limits (640 with 6, 10 with 1) the same code is written
        // back unchanged.
        Display.NDRange = range;
        link_.put<uint16_t>(0x04F8, code);
    }
    // The services handed to SetShutdownServices in SetUp; their power-off count is read after
    // Alt+Q.
    QuietShutdown quiet_;
};

// One row of the table. writes is the exact list of link writes expected from the key alone, so an
// empty list means the key must write nothing.
struct KeyCase {
    const char* what;
    int16_t key, shift;
    std::function<void()> given;  // state before the key
    std::function<bool()> then;   // state after it
    std::vector<Write> writes;
};

// The given step for rows that need only the SetUp baseline.
auto None = [] {};

// A plan of three points that the keys' plan loads leave as it is: a load already running
// makes LoadPlan return at once.
void ThreePointPlan() {
    // Four entries give the three-point plan: the K rows step NDPlanIndex from 1 to 2 and stop at
    // 3.
    Plan.PlanWaypoints.resize(4);
    Plan.LoadPlanBusy = -1;
}

TEST_F(Keys, DispatcherTable) {
    // Rows are grouped by the kind of key. Each row names the key and modifiers, the state before,
    // and a check that reads the records afterwards.
    const KeyCase cases[] = {
        // Function keys.
        {"F5 selects page 5", F(5), 0, None, [] { return Layout.Page == 5; }, {}},
        {"F11 and F12 select page 1", F(12), 0, None, [] { return Layout.Page == 1; }, {}},
        {"Shift+F3 selects SD page 3 only",
         F(3),
         kShift,
         None,
         [] { return Ecam.SdPage == 3 && Layout.Page == 2; },
         {}},
        {"Ctrl+F5 writes the SD variable and the command, no page",
         F(5),
         kCtrl,
         None,
         [] { return Layout.Page == 2; },
         {{'I', 0x552C, 5}, {'I', 0x04F4, 305}}},
        {"Ctrl+F12 writes 310 like Ctrl+F10",
         F(12),
         kCtrl,
         None,
         [] { return Layout.Page == 2; },
         {{'I', 0x552C, 12}, {'I', 0x04F4, 310}}},
        {"locked displays keep the page on F3",
         F(3),
         0,
         [] { Settings.LockDisplays = true; },
         [] { return Layout.Page == 2; },
         {}},
        // Page keys.
        {"N from 9 goes to 1",
         'N',
         0,
         [] { Layout.Page = 9; },
         [] { return Layout.Page == 1; },
         {}},
        {"N from 10 goes to 1",
         'N',
         0,
         [] { Layout.Page = 10; },
         [] { return Layout.Page == 1; },
         {}},
        {"L from 1 goes to 9",
         'L',
         0,
         [] { Layout.Page = 1; },
         [] { return Layout.Page == 9; },
         {}},
        {"N also with locked displays",
         'N',
         0,
         [] { Settings.LockDisplays = true; },
         [] { return Layout.Page == 3; },
         {}},
        {"PageDown acts as N", kVkPageDown, 0, None, [] { return Layout.Page == 3; }, {}},
        {"PageUp acts as L", kVkPageUp, 0, None, [] { return Layout.Page == 1; }, {}},
        {"Shift+PageUp raises the timer's frame rate",
         kVkPageUp,
         kShift,
         [] { Settings.UseTimerFPS = 20; },
         [] { return Settings.UseTimerFPS == 21 && Layout.Page == 2; },
         {}},
        {"Ctrl+PageDown steps the SD page without the page limit",
         kVkPageDown,
         kCtrl,
         [] {
             // The page is set above its limit before the key, yet it still steps to 4; this shows
             // Ctrl+PageDown ignores SdPageMax.
             Ecam.SdPage = 3;
             Ecam.SdPageMax = 2;
         },
         [] { return Ecam.SdPage == 4 && Layout.Page == 2; },
         {}},
        // ND range and mode.
        {"H doubles the range and raises the code",
         'H',
         0,
         [this] { RangeCode(320, 5); },
         [] { return Display.NDRange == 640 && Nav.NavaidBoxLat == 0; },
         {{'I', 0x04F8, 6}}},
        {"H stops at 640 and code 6",
         'H',
         0,
         [this] { RangeCode(640, 6); },
         [] { return Display.NDRange == 640; },
         {{'I', 0x04F8, 6}}},
        {"G stops at 10 and code 1",
         'G',
         0,
         [this] { RangeCode(10, 1); },
         [] { return Display.NDRange == 10; },
         {{'I', 0x04F8, 1}}},
        {"5 selects 10 NM",
         '5',
         0,
         [] { Nav.NavaidBoxLat = 12; },
         [] { return Display.NDRange == 10 && Nav.NavaidBoxLat == 0; },
         {{'I', 0x04F8, 1}}},
        {"0 with any modifier selects 320 NM",
         '0',
         kShift,
         None,
         [] { return Display.NDRange == 320; },
         {{'I', 0x04F8, 6}}},
        {"first officer's range writes nothing",
         '9',
         0,
         [] { Settings.CaptainSide = false; },
         [] { return Display.NDRange == 160; },
         {}},
        {"M selects the arc",
         'M',
         0,
         [] {
             // Starting in PLAN (mode 2) on plan point 3 shows that M both leaves PLAN and resets
             // the plan index to 0, writing mode code 1 to 0x04F4.
             Display.NDMode = 2;
             Display.NDPlanIndex = 3;
         },
         [] { return Display.NDMode == 1 && Display.NDPlanIndex == 0; },
         {{'I', 0x04F4, 1}}},
        {"R selects the rose",
         'R',
         0,
         [] { Display.NDMode = 1; },
         [] { return Display.NDMode == 0 && Display.NDSubModeFlag == 0; },
         {{'I', 0x04F4, 3}}},
        {"Ctrl+I selects the rose ILS",
         'I',
         kCtrl,
         None,
         [] { return Display.NDMode == 0 && Display.NDSubModeFlag != 0; },
         {}},
        {"Ctrl+Shift+M switches the metric altitude",
         'M',
         kCtrlShift,
         None,
         [] { return Layout.MetricAltitude != 0 && Display.NDMode == 0; },
         {}},
        // Altimeter setting.
        {"Home raises a hundredth of an inch",
         kVkHome,
         0,
         None,
         [] { return std::fabs(Display.BaroSelected - 29.93) < 1e-9; },
         {}},
        {"Ctrl+Home raises a tenth and asks for the STATUS test",
         kVkHome,
         kCtrl,
         None,
         [] {
             // 29.92 plus a tenth gives 30.02; the same key also sets the STATUS page request and
             // test section 1.
             return std::fabs(Display.BaroSelected - 30.02) < 1e-9 &&
                    Ecam.StatusPageRequested != 0 && Ecam.StatusTestSection == 1;
         },
         {}},
        {"Alt+End sets 29.92",
         kVkEnd,
         kAlt,
         [] { Display.BaroSelected = 30.5; },
         [] { return std::fabs(Display.BaroSelected - 29.92) < 1e-9; },
         {}},
        {"Home in hectopascals raises one hectopascal",
         kVkHome,
         0,
         [] { Panel.BaroHpa = -1; },
         [] { return std::fabs(Display.BaroSelected * 33.8569518716577 - 1014) < 1e-6; },
         {}},
        {"Delete sets standard",
         kVkDelete,
         0,
         [] { Display.BaroSelected = 30.1; },
         [] { return Display.BaroSelected == 29.92; },
         {}},
        {"Insert switches hectopascals",
         kVkInsert,
         kCtrl,
         None,
         [] { return Panel.BaroHpa != 0; },
         {}},
        // Views, locked displays and bezels.
        {"Up moves the maximised view", kVkUp, 0, None, [] { return Layout.Y1[2] == 1; }, {}},
        {"Ctrl+Right moves by 10", kVkRight, kCtrl, None, [] { return Layout.X1[2] == 10; }, {}},
        {"keypad + zooms in", kVkPadPlus, 0, None, [] { return Layout.Zoom1[2] == -199; }, {}},
        {"locked displays do not move",
         kVkUp,
         0,
         [] { Settings.LockDisplays = true; },
         [] { return Layout.Y1[2] == 0; },
         {}},
        {"Alt+Up moves the second display of page 4",
         kVkUp,
         kAlt,
         [] { Layout.Page = 4; },
         [] { return Layout.ItemTableB[0] == 1 && Layout.Y1[4] == 0; },
         {}},
        {"Alt+Left moves the E/WD of page 8",
         kVkLeft,
         kAlt | kCtrl,
         [] { Layout.Page = 8; },
         [] { return Layout.ItemTableE[2] == -10; },
         {}},
        {"Ctrl+G steps the terrain mode round from 3 to 1",
         'G',
         kCtrl,
         [] {
             // A built terrain list key shows that stepping the mode clears it. From 3 the mode
             // goes round to 1, not 0.
             Settings.TerrMode = 3;
             Display.TerrainListKey = "built";
         },
         [] { return Settings.TerrMode == 1 && Display.TerrainListKey.empty(); },
         {}},
        {"Alt+G steps the terrain grid size round from 3 to 0",
         'G',
         kAlt,
         [] { Settings.TerrSize = 3; },
         [] { return Settings.TerrSize == 0; },
         {}},
        {"Ctrl+H steps the terrain colours round from 2 to 0",
         'H',
         kCtrl,
         [] { Settings.TerrColour = 2; },
         [] { return Settings.TerrColour == 0; },
         {}},
        {"bezel editing takes the arrows",
         kVkUp,
         0,
         [] { Display.BitmapIndex = 2; },
         [] { return Layout.BitmapY[2] == 1 && Layout.Y1[2] == 0; },
         {}},
        {"Ctrl+Backspace picks page 4's first bezel",
         kVkBackspace,
         kCtrl,
         [] { Layout.Page = 4; },
         [] { return Display.BitmapIndex == 4; },
         {}},
        {"keypad - shrinks the selected standby instrument",
         kVkPadMinus,
         0,
         [] {
             // Page 10 is the standby page. StbySelect 2 picks StbySize[1], and keypad minus
             // scales it from 1 to 0.95.
             Layout.Page = 10;
             Layout.StbySelect = 2;
             Layout.StbySize[1] = 1;
         },
         [] { return std::fabs(Layout.StbySize[1] - 0.95f) < 1e-6; },
         {}},
        {"Ctrl+Shift+Up raises the controls panel",
         kVkUp,
         kCtrlShift,
         [] { Settings.ControlsActive = true; },
         [] { return Display.ControlsPanelY == -235 && Layout.Y1[2] == 0; },
         {}},
        {"Ctrl+Shift+R resets page 1's layout",
         'R',
         kCtrlShift,
         [] {
             // A changed page 1 shows that Ctrl+Shift+R puts back page 1's defaults, X1 -10 and
             // Zoom1 -350, rather than keeping 99.
             Layout.Page = 1;
             Layout.X1[1] = 99;
         },
         [] { return Layout.X1[1] == -10 && Layout.Zoom1[1] == -350; },
         {}},
        // Menu.
        {"Esc opens the menu at the top level",
         kVkEsc,
         0,
         [] { Display.MenuSection = "BITMAP"; },
         [] { return Display.MenuActive != 0 && Display.MenuSection.empty(); },
         {}},
        {"Ctrl+M keeps the section",
         'M',
         kCtrl,
         [] { Display.MenuSection = "BITMAP"; },
         [] { return Display.MenuActive != 0 && Display.MenuSection == "BITMAP"; },
         {}},
        {"arrows only move the open menu",
         kVkUp,
         kCtrl,
         [] { Display.MenuActive = -1; },
         [] { return Settings.MenuY == 20 && Layout.Y1[2] == 0; },
         {}},
        {"Shift+Esc shows the panel's page numbers",
         kVkEsc,
         kShift,
         None,
         [] { return Display.ControlsHelp && Display.MenuActive == 0; },
         {}},
        // SD page, power-up and the rest.
        {"Tab asks for the next SD page",
         kVkTab,
         0,
         None,
         [] { return Display.SdPageSel == 1; },
         {}},
        {"Ctrl+Tab wraps at the page limit",
         kVkTab,
         kCtrl,
         [] {
             // The SD page already sits at the limit of 5, so Ctrl+Tab wraps it to 1 and leaves
             // EcpPage at 6.
             Ecam.SdPage = 5;
             Ecam.SdPageMax = 5;
         },
         [] { return Ecam.SdPage == 1 && Ecam.EcpPage == 6; },
         {}},
        {"any key restarts the power-up",
         'Z',
         0,
         [] { SimFlags.PowerUpState = 126; },
         [] { return SimFlags.PowerUpStep == 10; },
         {}},
        {"Pause freezes the simulator",
         kVkPause,
         kCtrl,
         None,
         [] { return true; },
         {{'I', 0x0262, 1}, {'I', 0x0264, 1}}},
        {"2 without Shift or Ctrl does nothing", '2', 0, None, [] { return true; }, {}},
        {"keypad 1 with Num Lock acts as A",
         97,
         kShift,
         None,
         [] { return Ecam.MasterAck != 0; },
         {}},
        {"E steps the EFIS pointer bit",
         'E',
         0,
         [] { Display.EfisOptionBits = 1; },
         [] { return Display.EfisOptionBits == 33; },
         {{'I', 0x04F6, 33}}},
        {"4 with Shift flips the bit of value 8",
         '4',
         kShift,
         [] { Display.EfisOptionBits = 9; },
         [] { return Display.EfisOptionBits == 1; },
         {{'I', 0x04F6, 1}}},
        {"Ctrl+Z steps the traffic filter",
         'Z',
         kCtrl,
         [] { Layout.TrafficMode = 3; },
         [] { return Layout.TrafficMode == 0; },
         {}},
        {"Shift+Z raises the dimming at most to 95",
         'Z',
         kShift,
         [] { SimFlags.DimTarget = 93; },
         [] { return SimFlags.DimTarget == 95; },
         {}},
        {"Ctrl+Q does nothing", 'Q', kCtrl, None, [] { return Program.Exiting == 0; }, {}},
        // PLAN mode keys, which need a plan to act on.
        {"P with a plan enters PLAN on its first point",
         'P',
         0,
         [] {
             // From ARC (mode 1) with a plan, P enters PLAN on point 1 and writes 4 to 0x04F4 and
             // 1 to 0x04FC. The same key without a plan, in the next row, writes nothing.
             ThreePointPlan();
             Display.NDMode = 1;
         },
         [] { return Display.NDMode == 2 && Display.NDPlanIndex == 1; },
         {{'I', 0x04F4, 4}, {'I', 0x04FC, 1}}},
        {"P without a plan gives the rose NAV map",
         'P',
         0,
         [] { Display.NDMode = 1; },
         [] { return Display.NDMode == 2 && Display.NDPlanIndex == 0; },
         {}},
        {"K steps to the next plan point",
         'K',
         0,
         [] {
             // From point 1, K moves to point 2 and keeps the mode at PLAN.
             ThreePointPlan();
             Display.NDPlanIndex = 1;
         },
         [] { return Display.NDMode == 2 && Display.NDPlanIndex == 2; },
         {}},
        {"K stops at the last plan point",
         'K',
         0,
         [] {
             // Point 3 is the last of the three points, so K leaves the index there.
             ThreePointPlan();
             Display.NDPlanIndex = 3;
         },
         [] { return Display.NDPlanIndex == 3; },
         {}},
    };
    // SetUp is called for each row so every row starts from the baseline and not from the previous
    // row's state. The writes are cleared after given, so only writes the key itself makes are
    // compared.
    for (const KeyCase& c : cases) {
        SetUp();
        c.given();
        link_.writes.clear();
        Form_KeyDown(c.key, c.shift);
        EXPECT_TRUE(c.then()) << c.what;
        // On a mismatch, DescribeWrites prints what was actually written, next to the row's
        // description.
        EXPECT_TRUE(SameWrites(link_.writes, c.writes))
            << c.what << ": " << DescribeWrites(link_.writes);
        TearDown();
    }
}

// On a wide body, Shift+E going forward steps from 4 to 18 and then to 6, passing over 5, and goes
// 11, 19, 1 at the end. Ctrl+PageUp going backward reaches 5 and then 18 before 4, so page 5 is
// only reached going backward.
TEST_F(Keys, WideBodySdPagesSkipFiveForwardAndReachItBackward) {
    TypeData.IsWidebody = true;
    std::vector<int> forward;
    Ecam.SdPage = 1;
    for (int i = 0; i < 12; ++i) {
        Form_KeyDown('E', kShift);
        forward.push_back(Ecam.SdPage);
    }
    EXPECT_EQ(forward, (std::vector<int>{2, 3, 4, 18, 6, 7, 8, 9, 10, 11, 19, 1}));
    std::vector<int> backward;
    Ecam.SdPage = 19;
    for (int i = 0; i < 13; ++i) {
        Form_KeyDown(kVkPageUp, kCtrl);
        backward.push_back(Ecam.SdPage);
    }
    EXPECT_EQ(backward, (std::vector<int>{11, 10, 9, 8, 7, 6, 5, 18, 4, 3, 2, 1, 19}));
    // Clears the wide-body flag set at the start of the test.
    TypeData = {};
}

// Window sizes here are stored values; 800 * 15 is the normal window's width in those units.
TEST_F(Keys, PageSwitchInANormalWindowKeepsEachPagesWindow) {
    window_.setState(WindowState::Normal);
    window_.setWidth(800 * 15);
    window_.setHeight(600 * 15);
    // Gives page 5 a stored window of 400 * 15 by 300 * 15 at left 150.
    Layout.WinWidth[5] = 400 * 15, Layout.WinHeight[5] = 300 * 15, Layout.WinLeft[5] = 150;
    // Leaving page 2 stores the window's current width in page 2's slot, and page 5's stored width
    // and left position are then applied.
    Form_KeyDown(F(5), 0);
    EXPECT_EQ(Layout.WinWidth[2], 800 * 15);
    EXPECT_EQ(window_.width(), 400 * 15);
    EXPECT_EQ(window_.left(), 150);
    Form_KeyDown(F(7), 0);  // a page with no window stored keeps the window
    EXPECT_EQ(window_.width(), 400 * 15);
}

// Alt+Q sets Exiting and ShutdownWindows but asks for a power-off only once AllowPowerOff is set.
// Program is cleared between presses so each press's flags are seen on their own. AllowPowerOff
// stays set for the remote and Shift+Q presses, so ShutdownWindows staying 0 there comes from the
// origin and the key, not from the setting.
TEST_F(Keys, AltQEndsTheProgramAndPowersOffOnlyWhenAllowed) {
    Form_KeyDown('Q', kAlt);
    EXPECT_NE(Program.Exiting, 0);
    EXPECT_NE(Program.ShutdownWindows, 0);
    EXPECT_EQ(quiet_.powerOffs, 0);
    Program = {};
    Settings.AllowPowerOff = true;
    Form_KeyDown('Q', kAlt);
    EXPECT_EQ(quiet_.powerOffs, 1);
    Program = {};
    Form_KeyDown('Q', kAlt, KeyOrigin::Remote);  // a companion's key never powers off
    EXPECT_NE(Program.Exiting, 0);
    EXPECT_EQ(Program.ShutdownWindows, 0);
    Program = {};
    Form_KeyDown('Q', kShift);  // Q and Shift+Q only end the program
    EXPECT_NE(Program.Exiting, 0);
    EXPECT_EQ(Program.ShutdownWindows, 0);
}

// The hint goes to its own label and the key returns at once: the frames go on and the
// notice already showing stays.
TEST_F(Keys, TabOnTheStandbyPageSelectsTheNextInstrumentAndHintsWithoutWaiting) {
    // StbySelect 3 is the instrument before RMI; Tab moves to 4 and puts the RMI text and the DME
    // move hint in HintText.
    Layout.Page = 10;
    Layout.StbySelect = 3;
    Display.NoticeText = "Press -ESC- for MENU";
    // An unchanged pass count after the key shows the handler returned without pumping window
    // messages.
    const int passes = window_.messagePasses;
    Form_KeyDown(kVkTab, 0);
    EXPECT_EQ(Layout.StbySelect, 4);
    EXPECT_EQ(Display.HintText.substr(0, 12), "RMI Selected");
    EXPECT_NE(Display.HintText.find("\r\nPress Shift-Alt Cursor to move DME"), std::string::npos);
    EXPECT_EQ(Display.NoticeText, "Press -ESC- for MENU");
    EXPECT_EQ(window_.messagePasses, passes);
}

// Ctrl+Shift+W opens the "left pos" box; digits, Backspace and Enter set the window's left
// position, Esc gives up, and a companion's key never opens it.
TEST_F(Keys, LeftPositionInputBox) {
    // In the rows, 96 + 5 is typed as the digit 5, giving 125, and code 189 is taken as the minus
    // sign, giving -40. With Esc or an empty Enter the left position stays at 600.
    struct Case {
        const char* what;
        KeyOrigin origin;
        std::vector<int16_t> typed;
        int left;  // the window's left position afterwards
    } cases[] = {
        {"digits and Enter", KeyOrigin::Window, {'1', '2', 96 + 5, kVkEnter}, 125},
        {"Backspace corrects", KeyOrigin::Window, {'9', kVkBackspace, '3', kVkEnter}, 3},
        {"a negative place", KeyOrigin::Window, {189, '4', '0', kVkEnter}, -40},
        {"Esc gives up", KeyOrigin::Window, {'7', kVkEsc}, 600},
        {"nothing typed", KeyOrigin::Window, {kVkEnter}, 600},
        {"a companion's key", KeyOrigin::Remote, {}, 600},
    };
    // The window starts at 600 for each row, so 600 afterwards means the box changed nothing.
    for (const Case& c : cases) {
        window_.setLeft(600);
        Form_KeyDown('W', kCtrlShift, c.origin);
        EXPECT_EQ(Display.InputPrompt, c.origin == KeyOrigin::Window ? "left pos" : "") << c.what;
        // Noting the page shows that digits, Backspace and Enter went to the box and were not
        // handled as their ordinary key commands.
        const int16_t page = Layout.Page;
        for (int16_t key : c.typed) Form_KeyDown(key, 0);
        EXPECT_EQ(window_.left(), c.left) << c.what;
        EXPECT_TRUE(Display.InputPrompt.empty()) << c.what;
        EXPECT_EQ(Layout.Page, page) << c.what << ": the typed keys did nothing else";
    }
}

// Keys pressed on the real window, through its key translation into the program's key
// handling, with the monotonic clock standing so that no timer runs a cycle in between.
class KeysOnTheWindow : public Keys {
  protected:
    // The clock is held at 5000 so no timed cycle runs between keys. The offscreen SDL video
    // driver lets the window be created without a display, and a failed create stops the test
    // here. AttachMainWindow then replaces the fake window that InputTest::SetUp attached.
    void SetUp() override {
        Keys::SetUp();
        SetMonotonicClock([] { return 5000.0; });
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        ASSERT_TRUE(sdl_.create("lmfd keys", 320, 240, error)) << error;
        AttachMainWindow(sdl_);
    }
    // Keys::TearDown runs first, so the main window and services are detached before the video
    // driver setting and the clock are put back.
    void TearDown() override {
        Keys::TearDown();
        unsetenv("SDL_VIDEODRIVER");
        SetMonotonicClock(nullptr);
    }
    // Builds a key-down event aimed at the SDL window's ID, pushes it, and has the window process
    // pending messages. The key thus goes through the window's key translation into the program's
    // handler before Press returns.
    void Press(SDL_Keycode key, uint16_t modifiers) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(sdl_.sdlWindow());
        e.key.keysym.sym = key;
        e.key.keysym.mod = modifiers;
        SDL_PushEvent(&e);
        sdl_.processPendingMessages();
    }
    // The sum of page 2's two X offsets. Both start at 0, so -1 or 1 shows a one-step move left or
    // right, whichever field the key changes.
    double ViewX() const { return Layout.X1[2] + Layout.X2[2]; }
    SdlWindow sdl_;
};

// With Num Lock on the keypad keys are digits (keypad 4 is code 100, which acts as the letter
// D); with it off they are the navigation keys they name: keypad 4 moves the view left and
// leaves the flight director alone.
TEST_F(KeysOnTheWindow, KeypadKeysFollowNumLock) {
    // Each row gives the SDL key, the modifier state (KMOD_NUM for Num Lock on) and a check on the
    // records afterwards.
    const struct {
        const char* what;
        SDL_Keycode key;
        uint16_t modifiers;
        std::function<bool()> then;
    } cases[] = {
        {"keypad 4, Num Lock on: D", SDLK_KP_4, KMOD_NUM,
         [&] { return AutoFlight.FDOn != 0 && ViewX() == 0; }},
        {"keypad 4, Num Lock off: Left", SDLK_KP_4, KMOD_NONE,
         [&] { return AutoFlight.FDOn == 0 && ViewX() == -1; }},
        {"keypad 6, Num Lock off: Right", SDLK_KP_6, KMOD_NONE, [&] { return ViewX() == 1; }},
        {"keypad 7, Num Lock off: Home", SDLK_KP_7, KMOD_NONE,
         [] { return std::abs(Display.BaroSelected - 29.93) < 1e-9; }},
        {"keypad 0, Num Lock off: Insert", SDLK_KP_0, KMOD_NONE, [] { return Panel.BaroHpa != 0; }},
        {"keypad 3, Num Lock off: PageDown", SDLK_KP_3, KMOD_NONE, [] { return Layout.Page == 3; }},
        {"keypad 9, Num Lock off: PageUp", SDLK_KP_9, KMOD_NONE, [] { return Layout.Page == 1; }},
    };
    // SetUp runs once for the whole test, so each row resets the fields the rows change: FDOn,
    // page, page 2's X offsets, the hectopascal flag and the altimeter.
    for (const auto& c : cases) {
        AutoFlight.FDOn = 0;
        Layout.Page = 2;
        Layout.X1[2] = Layout.X2[2] = 0;
        Panel.BaroHpa = 0;
        Display.BaroSelected = 29.92;
        Press(c.key, c.modifiers);
        EXPECT_TRUE(c.then()) << c.what;
    }
}

// C copies the pointer position rounded ("12,-8"), and Alt+C copies it with one decimal.
// Ctrl+Space copies the previous point (0, 0) and the current one, then keeps the current X as
// MousePrevX.
TEST_F(Keys, CoordinateCopiesGoToTheClipboard) {
    Layout.Page = 3;
    Display.MouseX = 12.4, Display.MouseY = -7.6f;
    Form_KeyDown('C', 0);
    EXPECT_EQ(window_.clipboardText(), "12,-8");
    Form_KeyDown('C', kAlt);
    EXPECT_EQ(window_.clipboardText(), "12.4,-7.6");
    Form_KeyDown(kVkSpace, kCtrl);
    EXPECT_EQ(window_.clipboardText(), "0, 0, 12, -8");
    EXPECT_DOUBLE_EQ(Display.MousePrevX, 12.4);
}

}  // namespace

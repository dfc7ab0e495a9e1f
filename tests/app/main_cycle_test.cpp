#include "app/main_cycle.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "../core/fake_link.h"
#include "core/clock.h"
#include "core/failure_codes.h"
#include "core/link_calls.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/layout.h"
#include "core/state/panel_state.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "frame_fixture.h"
#include "gl/display_registry.h"

namespace {

class MainCycle : public ::testing::Test {
  protected:
    void SetUp() override {
        Program = {};
        Sim = {};
        Display = {};
        Settings = {};
        Layout = {};
        ResetMainCycle();
        now_ = 5000;
        SetMonotonicClock([this] { return now_; });
        link_.put<uint16_t>(0x3306, 0x3450);  // the interface version word
        ASSERT_TRUE(UseFakeMainWindow(window_, 64, 64));
    }
    void TearDown() override {
        Program.MainWindow = nullptr;
        SetMonotonicClock(nullptr);
    }
    // One cycle, the clock moving on by 50 ms.
    void Cycle() {
        now_ += 0.05;
        ShowData();
    }

    double now_ = 0;
    FakeLink link_;
    FakeWindow window_;
};

}  // namespace

TEST_F(MainCycle, ExitingDrawsNothing) {
    Program.RunWithData = true;
    Program.Exiting = -1;
    Cycle();
    EXPECT_EQ(window_.swapCount(), 0);
    EXPECT_EQ(link_.polls, 0);
}

TEST_F(MainCycle, WithoutDataOnlyTheFrameIsDrawnAndCounted) {
    Cycle();
    EXPECT_EQ(window_.swapCount(), 1);
    EXPECT_EQ(Program.CycleCount, 1);
    EXPECT_EQ(link_.polls + link_.opens + link_.closes, 0);
}

TEST_F(MainCycle, WithoutLinkEveryCycleReopensAndDrawsAndEveryHundredthTriesAFullOpen) {
    link_.simulatorRunning = false;
    Program.RunWithData = true;
    for (int i = 0; i < 99; ++i) Cycle();
    EXPECT_EQ(window_.swapCount(), 99);
    EXPECT_EQ(link_.opens, 99);
    Cycle();
    EXPECT_EQ(link_.opens, 101);
    EXPECT_EQ(link_.polls, 0);  // the open failed, so no poll
    EXPECT_EQ(Program.CycleCount, 100);
}

TEST_F(MainCycle, ReconnectingStartsTheWarmUpOfNineCyclesWithoutFrames) {
    link_.simulatorRunning = false;
    Program.RunWithData = true;
    for (int i = 0; i < 99; ++i) Cycle();
    link_.simulatorRunning = true;
    int swaps = window_.swapCount();
    Cycle();  // the hundredth connects, polls and begins the warm-up
    EXPECT_TRUE(Program.LinkConnected);
    EXPECT_EQ(Sim.IAS, 250);  // the reconnection poll writes IAS itself
    EXPECT_EQ(Sim.Latitude, 47.5);
    for (int i = 0; i < 8; ++i) Cycle();
    EXPECT_EQ(window_.swapCount(), swaps);
    Cycle();
    EXPECT_EQ(window_.swapCount(), swaps + 1);
}

TEST_F(MainCycle, LatitudeZeroIsRetriedTwiceThenTheCycleEndsWithoutFrame) {
    Program.RunWithData = true;
    Program.LinkConnected = true;
    link_.isOpen = true;
    Sim.Latitude = 1;
    link_.latitude = 0;
    Cycle();
    // the first connected cycle polls a second time
    EXPECT_EQ(link_.polls, 4);
    EXPECT_EQ(window_.swapCount(), 0);
    EXPECT_EQ(Program.CycleCount, 0);
    Cycle();  // latitude 0 now: the cycle takes the reconnection path and draws
    EXPECT_FALSE(Program.LinkConnected);
    EXPECT_EQ(window_.swapCount(), 1);
}

// A simulator that stops answering once the link was up (stopped, hung or closed) leaves its
// last position held: the cycle that gives up its retries marks the link lost, and from the
// next cycle on every cycle reopens and draws until the hundredth attempt brings it back.
TEST_F(MainCycle, ALinkLostWithItsPositionHeldTakesTheReconnectionPathAndComesBack) {
    Program.RunWithData = true;
    Program.LinkConnected = true;
    link_.isOpen = true;
    Sim.Latitude = 1;
    for (int i = 0; i < 12; ++i) Cycle();  // past the warm-up
    const int drawn = window_.swapCount();
    ASSERT_GT(drawn, 0);
    link_.simulatorRunning = false;
    Cycle();
    EXPECT_EQ(window_.swapCount(), drawn);  // the cycle that gives up draws nothing
    EXPECT_FALSE(Program.LinkConnected);
    EXPECT_EQ(Sim.Latitude, 47.5);  // the last position is held
    const int polls = link_.polls;
    for (int i = 0; i < 50; ++i) Cycle();
    EXPECT_EQ(window_.swapCount(), drawn + 50);
    EXPECT_EQ(link_.polls, polls);
    link_.simulatorRunning = true;
    for (int i = 0; i < 60 && !Program.LinkConnected; ++i) Cycle();
    EXPECT_TRUE(Program.LinkConnected);
    EXPECT_GT(link_.polls, polls);
}

// The inputs a lost unit takes away are set before the frame, on every path that draws one.
TEST_F(MainCycle, TheFrameSeesTheInputsALostFcuTakesAway) {
    link_.simulatorRunning = false;
    Program.RunWithData = true;
    Ecam.AtaCode = kFailFcu12Fault;
    Panel.LsOn = -1;
    int16_t seen = 1;
    const DisplayDraw pfd = RegisterDisplay(DisplaySlot::PfdAttitude,
                                            [&](double, double, double) { seen = Panel.LsOn; });
    Layout.Page = 1;
    Cycle();
    RegisterDisplay(DisplaySlot::PfdAttitude, pfd);
    EXPECT_EQ(window_.swapCount(), 1);
    EXPECT_EQ(seen, 0);
    Ecam = {};
    Panel = {};
}

TEST_F(MainCycle, PointerHidesAfterOneSecondWithoutMovement) {
    link_.simulatorRunning = false;
    Program.RunWithData = true;
    Display.LastMouseMoveTime = now_;
    Cycle();
    EXPECT_EQ(window_.pointer(), PointerShape::Arrow);
    EXPECT_FALSE(Display.PointerHidden);
    now_ += 1;
    Cycle();
    EXPECT_EQ(window_.pointer(), PointerShape::Hidden);
    EXPECT_TRUE(Display.PointerHidden);
}

TEST_F(MainCycle, MainProcWithoutSimulatorStartsTheBenchmarkOnPage5) {
    link_.simulatorRunning = false;
    Settings.UseTimer = -1;
    Layout.Page = 3;
    mainProc();
    EXPECT_FALSE(Program.RunWithData);
    EXPECT_EQ(Layout.Page, 5);
    EXPECT_EQ(Display.PageBeforeNoData, 3);
    EXPECT_TRUE((window_.state() == WindowState::Maximised));
    EXPECT_TRUE(window_.timer("RunTimer")->enabled());
}

TEST_F(MainCycle, MainProcWithSimulatorRunsWithDataAndPollsIntoIas) {
    Settings.UseTimer = -1;
    link_.ias = 123;
    mainProc();
    EXPECT_TRUE(Program.RunWithData);
    EXPECT_TRUE(Program.LinkConnected);
    EXPECT_EQ(Sim.IAS, 123);
}

// Without swaps that wait for the display, each free-running cycle waits out the rest of
// the refresh period; cycles that take about a period (their swap waited) do not wait.
TEST_F(MainCycle, FreeRunningCyclesArePacedToTheDisplayRefresh) {
    link_.simulatorRunning = false;
    window_.refreshHz = 50;
    double cycleTime = 0;
    int cycles = 0;
    SetAfterCycleHook([&] {
        now_ += cycleTime;
        if (++cycles == 3) Program.Exiting = -1;
    });
    cycleTime = 0.004;
    mainProc();
    EXPECT_TRUE(window_.swapsSynced);
    EXPECT_EQ(window_.swapCount(), 3);
    EXPECT_EQ(window_.waits, (std::vector<int>{16, 16}));  // none once Exiting is set

    Program.Exiting = 0;
    cycles = 0;
    window_.waits.clear();
    cycleTime = 0.019;
    mainProc();
    EXPECT_TRUE(window_.waits.empty());
}

TEST(FreeRunningWait, RestOfThePeriodOnlyForQuickCycles) {
    const struct {
        double elapsed;
        int hz;
        int32_t wait;
    } cases[] = {
        {0.002, 60, 15}, {0.0124, 60, 5}, {0.0126, 60, 0}, {0.030, 60, 0},
        {0.002, 0, 15},  {0.001, 144, 6}, {-1, 60, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FreeRunningWait(100, 100 + c.elapsed, c.hz), c.wait) << c.elapsed << " " << c.hz;
}

TEST_F(MainCycle, StatusTimerFollowsAndWritesTheAltimeterSetting) {
    Sim.BaroInHg = 29.92;
    Timer2_Timer();
    EXPECT_DOUBLE_EQ(Display.BaroSelected, 29.92);
    Timer2_Timer();
    EXPECT_DOUBLE_EQ(Display.BaroWritten, 29.92);
    Sim.BaroInHg = 30.01;
    Timer2_Timer();
    EXPECT_DOUBLE_EQ(Display.BaroSelected, 30.01);
}

TEST_F(MainCycle, StatusTimerWritesTheTakenSettingOnceInHectopascalsTimesSixteen) {
    Sim.BaroInHg = 29.92;
    for (int i = 0; i < 4; ++i) Timer2_Timer();
    Display.BaroSelected = 30.5;  // the user changes the setting
    Timer2_Timer();
    std::vector<std::pair<int32_t, int32_t>> words;
    for (const FakeLink::Write& w : link_.writes)
        if (w.kind == 'I') words.emplace_back(w.offset, static_cast<int32_t>(w.value));
    const std::vector<std::pair<int32_t, int32_t>> expected = {{0x0330, 16211}, {0x0330, 16525}};
    EXPECT_EQ(words, expected);
}

TEST_F(MainCycle, StatusLineAndMenuHintUseTheMonotonicClock) {
    Display.ShowStats = -1;
    Settings.UseTimer = -1;
    Settings.UseTimerFPS = 20;
    Program.CycleCount = 25;
    Program.AccelMode = "";
    Timer2_Timer();
    EXPECT_EQ(Display.NoticeText, "FPS 25/20 DATA RATE 0 FS FRAMES 0.0");
    now_ += 22;
    Timer2_Timer();
    EXPECT_EQ(Display.NoticeText, "Press -ESC- for MENU");
}

TEST_F(MainCycle, StatusLineRoundsHalvesAwayFromZeroInBothModes) {
    Display.ShowStats = -1;
    Program.AccelMode = "";
    Program.SimFrameRate = 30.25;
    Settings.UseTimer = -1;
    Settings.UseTimerFPS = 20;
    Program.CycleCount = 24;
    Program.DataCount = 40;  // above the simulator's rate: 30.25 * 0.95 = 28.7375
    Timer2_Timer();
    EXPECT_EQ(Display.NoticeText, "FPS 24/20 DATA RATE 29 FS FRAMES 30.3");
    Settings.UseTimer = 0;
    Program.SimFrameRate = 30;
    Program.CycleCount = 57;
    Program.DataCount = 40;  // above half the cycles: 28.5, halves to the even 28
    Timer2_Timer();
    EXPECT_EQ(Display.NoticeText, "FPS 57 DATA RATE 28 FS FRAMES 30.0 ");
    Program.SimFrameRate = 30;
    Program.CycleCount = 80;
    Program.DataCount = 40;  // above 30: 28.5 shown as 29
    Timer2_Timer();
    EXPECT_EQ(Display.NoticeText, "FPS 80 DATA RATE 29 FS FRAMES 30.0 ");
}

TEST_F(MainCycle, NegativeFrameRateSettingReadsAsTwenty) {
    Settings.UseTimer = true;
    Settings.UseTimerFPS = -5;
    Program.RunWithData = true;
    RunTimer_Timer();
    EXPECT_EQ(Settings.UseTimerFPS, 20);
    EXPECT_EQ(window_.timer("RunTimer")->interval(), 50);
}

TEST_F(MainCycle, FrameTimerRearmsWithTheLatenessCorrection) {
    Settings.UseTimer = true;
    Settings.UseTimerFPS = 0;
    Program.RunWithData = true;
    Timer* timer = window_.timer("RunTimer");
    RunTimer_Timer();
    EXPECT_EQ(Settings.UseTimerFPS, 20);  // 0 is taken as 20 and kept
    EXPECT_EQ(timer->interval(), 50);     // both ticks 0: c = 50 is not above 50
    EXPECT_TRUE(timer->enabled());
    RunTimer_Timer();
    EXPECT_EQ(timer->interval(), 5);  // the clock against 0: c capped to 30
    now_ += 0.070;
    RunTimer_Timer();  // measures the period between the two events before it
    EXPECT_EQ(timer->interval(), 50);
    RunTimer_Timer();
    EXPECT_EQ(timer->interval(), 20);  // 70 ms measured: 20 late, 50 - 30
    EXPECT_EQ(window_.swapCount(), 4);
}

TEST_F(MainCycle, ExitingMakesBothTimersInert) {
    Settings.UseTimer = true;
    Program.Exiting = -1;
    RunTimer_Timer();
    Timer2_Timer();
    EXPECT_FALSE(window_.timer("RunTimer")->enabled());
    EXPECT_FALSE(window_.timer("Timer2")->enabled());
    EXPECT_EQ(window_.swapCount(), 0);
}

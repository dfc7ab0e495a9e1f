#include "app/cycle/command_word.h"

#include "app/cycle/panel_words.h"
#include "simhost_cycle_fixture.h"

namespace {

constexpr uint32_t kWord = 0x04F4;

}  // namespace

// The command word through the panel step, as companion programs write it.
class CommandWord : public SimhostCycle {
  protected:
    void SetUp() override {
        SimhostCycle::SetUp();
        Subscribe(ShowDataPanelWords);
    }
    // Writes the word as a companion does, after the program's own writes have gone out,
    // and runs one cycle.
    void Send(uint16_t word, double dt = 0.2) {
        Flush();
        host_.setU16(kWord, word);
        Cycle(ShowDataPanelWords, dt);
    }
};

TEST_F(CommandWord, EachSideTakesItsOwnNumbers) {
    struct Case {
        bool captain;
        uint16_t word;
        bool carriedOut;
    } cases[] = {{true, 1003, true},
                 {false, 103, true},
                 {true, 103, false},
                 {false, 3, false},
                 {true, 3, true}};
    for (const Case& c : cases) {
        Settings.CaptainSide = c.captain;
        Display.NDMode = 1;
        Send(0);
        Send(c.word);
        EXPECT_EQ(Display.NDMode == 0, c.carriedOut) << c.word << (c.captain ? " captain" : "");
    }
    EXPECT_EQ(Panel.PanelCommandLast, 3);
    Send(0);
    Send(1003);
    EXPECT_EQ(Panel.PanelCommandLast, 1003);
}

TEST_F(CommandWord, OnlyAChangeOfTheWordAtLeast150MsAfterTheLastIsCarriedOut) {
    Send(21);
    Send(21);
    EXPECT_EQ(Display.SdPageSel, 1);  // the same number twice: once

    Send(20, 0.1);
    Send(21);  // 100 ms after the last change: recorded only
    EXPECT_EQ(Display.SdPageSel, 0);
    EXPECT_EQ(Panel.PanelCommandLast, 21);
    Send(36);
    EXPECT_EQ(Display.SdPageSel, 6);
}

TEST_F(CommandWord, WordIsClearedSevenTenthsOfASecondAfterACommand) {
    Send(21, 0.65);
    EXPECT_NE(Panel.PanelCommandTime, 0);
    Cycle(ShowDataPanelWords, 0.1);
    Flush();
    EXPECT_EQ(host_.u16(kWord), 21);  // 0.65 s: not yet
    Cycle(ShowDataPanelWords, 0.1);
    Flush();
    EXPECT_EQ(host_.u16(kWord), 0);
    EXPECT_EQ(Panel.PanelCommandTime, 0);
}

TEST_F(CommandWord, SdPageRequestTogglesAndWritesTheManualPage) {
    Ecam.EcpPage = 5;
    Send(305);
    Flush();
    EXPECT_EQ(Ecam.SdPage, 5);
    EXPECT_EQ(Ecam.EcpPage, 0);
    EXPECT_EQ(host_.get<uint8_t>(0x5544), 0);
    Send(0);
    Send(305);
    Flush();
    EXPECT_EQ(Ecam.EcpPage, 5);
    EXPECT_EQ(host_.get<uint8_t>(0x5544), 5);

    Ecam.AtaCode = 3100033;  // this failure keeps the pages
    Send(0);
    Send(307);
    EXPECT_EQ(Ecam.EcpPage, 5);
    EXPECT_EQ(Ecam.SdPage, 5);
}

TEST_F(CommandWord, ModeKnobCommandWritesThePositionsCommandForItsSide) {
    struct Case {
        bool captain;
        uint16_t word;
        uint16_t written;
    } cases[] = {{true, 29, 5}, {false, 129, 105}};
    for (const Case& c : cases) {
        Settings.CaptainSide = c.captain;
        Panel.NdModeKnobPos = 5;
        Send(0);
        Send(c.word);
        Flush();
        EXPECT_EQ(Panel.NdModeKnobPos, 1);
        EXPECT_EQ(host_.u16(kWord), c.written);
        Cycle(ShowDataPanelWords, 0.2);  // the next cycle carries it out as an ND mode command
        EXPECT_EQ(Display.NDSubModeFlag, -1);
    }
}

// The word the knob writes comes back within a cycle or two, well inside the 150 ms guard
// at the paced 20 cycles a second and in the free-running loop; it is carried out once.
TEST_F(CommandWord, ModeKnobTurnsTheNdAtTheCycleRatesTheProgramRuns) {
    for (const double dt : {0.05, 0.001}) {
        SCOPED_TRACE(dt);
        Display.NDMode = 1;  // ARC
        Panel.NdModeKnobPos = 1;
        Send(0, dt);
        Send(29, dt);
        for (int i = 0; i < 5; ++i) Cycle(ShowDataPanelWords, dt);
        EXPECT_EQ(Panel.NdModeKnobPos, 2);
        EXPECT_EQ(Panel.PanelCommandLast, 3);
        EXPECT_EQ(Display.NDMode, 0) << "the rose VOR of command 3";
        EXPECT_EQ(Display.NDSubModeFlag, 0);

        Nav.NavaidBoxLat = 47;  // a carried-out command would ask for a new selection
        for (int i = 0; i < 5; ++i) Cycle(ShowDataPanelWords, dt);
        EXPECT_EQ(Nav.NavaidBoxLat, 47) << "carried out once";
        Advance(0.7);
        Cycle(ShowDataPanelWords, dt);
        Flush();
        EXPECT_EQ(host_.u16(kWord), 0) << "cleared 0.7 s after the knob's command";
    }
}

// The ND shows the chronometer against the time of day, so it runs on the wall clock.
TEST_F(CommandWord, ChronometerRunsStopsAndResets) {
    SetWallClock([this] {
        return WallTime{} +
               std::chrono::duration_cast<WallTime::duration>(std::chrono::duration<double>(now_));
    });
    Send(0);
    Send(62, 2);
    EXPECT_GT(Display.NdChronoStart, 0);
    Send(0);
    Send(62);
    EXPECT_NEAR(Display.NdChronoStart, -2.2, 1e-6);
    Send(0);
    Send(62);
    EXPECT_EQ(Display.NdChronoStart, 0);
    SetWallClock(nullptr);
}

TEST_F(CommandWord, PageAndSwitchCommands) {
    struct Case {
        uint16_t word;
        std::function<bool()> effect;
    } cases[] = {
        {10, [] { return Layout.Page == 4; }},  // from page 6
        {12, [] { return Layout.Page == 3 && Layout.StandbyOverlay == -1; }},
        {43, [] { return Display.NDRange == 40; }},
        {252, [] { return Layout.TrafficMode == 2; }},
        {643, [] { return Settings.TCASRange == 20; }},
        {74, [] { return Display.NDPointer1Source == 1; }},
        {81, [] { return Settings.TerrainOff; }},
        {83, [] { return Settings.TerrMode == 1; }},
        {84, [] { return Settings.TerrColour == 1; }},
        {85, [] { return Settings.TerrSize == 1; }},
        {512, [] { return Systems.SpoilersArmed == -1 && Systems.SpoilerArmState == 2; }},
        {425, [] { return Systems.SeatBeltSign == -1; }},
    };
    Layout.Page = 6;
    for (const Case& c : cases) {
        Send(0);
        Send(c.word);
        EXPECT_TRUE(c.effect()) << c.word;
    }

    // The captain's option bits go to the panel word, which sets them from the next cycle.
    Send(0);
    Send(92);
    Flush();
    EXPECT_EQ(host_.u16(0x04F6), 2);
    Cycle(ShowDataPanelWords);
    EXPECT_EQ(Display.EfisOptionBits, 2);
}

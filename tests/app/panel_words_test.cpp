/*
 * Runs ShowDataPanelWords through the simulator-host cycle fixture and checks how panel words at
 * host offsets turn into Display, Nav, Panel, AutoFlight and Ecam state, and which words the step
 * writes back. Each Run is one cycle. Tests call Flush before reading host_ so that what the cycle
 * wrote has reached the fake host.
 */
#include "app/cycle/panel_words.h"

#include "core/state/plan_state.h"
#include "simhost_cycle_fixture.h"

class PanelWords : public SimhostCycle {
  protected:
    void SetUp() override {
        SimhostCycle::SetUp();
        Subscribe(ShowDataPanelWords);
    }
    void Run() { Cycle(ShowDataPanelWords); }
};

TEST_F(PanelWords, FirstCycleWritesTheStatusWordAndTheTerrainFlag) {
    Run();
    Flush();
    EXPECT_EQ(host_.u16(0x04FE), 64 + 32 + 1024);
    EXPECT_EQ(host_.get<uint8_t>(0x051E), 1);
    // NDPointersOn follows option bit 32, which is clear in the fresh state.
    EXPECT_FALSE(Display.NDPointersOn);  // option bit 32 clear
}

TEST_F(PanelWords, PointerSelectorsFromTheirSidesWord) {
    struct Case {
        uint16_t f1;
        int16_t pointer1, pointer2;
    } cases[] = {{0x0302, 1, 2}, {0x0002, 1, 2}, {0x0103, 2, 0}};
    for (const Case& c : cases) {
        host_.setU16(0x5520, c.f1);
        Run();
        EXPECT_EQ(Display.NDPointer1Source, c.pointer1) << c.f1;
        EXPECT_EQ(Display.NDPointer2Source, c.pointer2) << c.f1;
    }
}

TEST_F(PanelWords, RangeIndexOfEachSide) {
    struct Case {
        bool captain;
        uint32_t offset;
        uint16_t index;
        double range;
    } cases[] = {{true, 0x04F8, 3, 40},
                 {true, 0x04F8, 8, 40},
                 {true, 0x04F8, 7, 640},
                 {false, 0x5524, 7, 640},
                 {false, 0x5524, 2, 20}};
    // Display is not reset between rows, so each row starts from the range the row before left;
    // index 8 expects 40, the value index 3 gave.
    Display.NDRange = 10;
    for (const Case& c : cases) {
        // CaptainSide picks the word that is read: 0x04F8 for the captain, 0x5524 for the first
        // officer.
        Settings.CaptainSide = c.captain;
        host_.setU16(c.offset, c.index);
        Run();
        EXPECT_EQ(Display.NDRange, c.range) << c.index;
    }
}

TEST_F(PanelWords, FlipBitsSetTheNdAndTheFirstOfficersOptionsToggle) {
    host_.setU32(0x541C, 1u << 2 | 1u << 8);  // PLAN mode, range 80
    Run();
    EXPECT_EQ(Display.NDMode, 2);
    EXPECT_EQ(Display.NDRange, 80);
    // Entering PLAN mode sets NavaidBoxLat to -99.
    EXPECT_EQ(Nav.NavaidBoxLat, -99);

    Settings.CaptainSide = false;
    Display.EfisOptionBits = 5;
    Panel.CopilotFlipBits = 1 << 13;
    Run();
    Flush();
    // Bit 13 of the copilot flip word turns 5 into 7, and the same value is written back at
    // 0x5526.
    EXPECT_EQ(Display.EfisOptionBits, 7);
    EXPECT_EQ(host_.u16(0x5526), 7);

    Panel.CopilotFlipBits = 1 << 13 | 1 << 18;  // pointer-1 selector VOR
    Run();
    Flush();
    EXPECT_EQ(host_.get<uint8_t>(0x5522), 3);
}

TEST_F(PanelWords, PlanStepAndCduPlanWord) {
    Display.NDMode = 2;
    host_.setU16(0x04FC, 2);
    Run();
    Flush();
    EXPECT_EQ(Display.NDPlanIndex, 0);  // no plan: the index stays at the upper bound
    EXPECT_EQ(host_.u16(0x04FC), 0);

    // With a plan of three points the step moves up to the last one; the plan stays as
    // set, as a load already running makes LoadPlan return at once.
    Plan.PlanWaypoints.resize(4);
    Plan.LoadPlanBusy = -1;
    for (int16_t expected : {1, 2, 3, 3}) {
        host_.setU16(0x04FC, 0);  // each press is a change of the word
        Run();
        host_.setU16(0x04FC, 2);
        Run();
        // The step stops at 3, so the fourth press leaves the index there.
        EXPECT_EQ(Display.NDPlanIndex, expected);
    }
    Plan = {};

    Display.NDPlanIndex = 3;
    // The word 0x1005 at 0x0526 sends the index from 3 back to 0.
    host_.setU16(0x0526, 0x1005);
    Run();
    EXPECT_EQ(Display.NDPlanIndex, 0);
}

TEST_F(PanelWords, FirstOfficerPanelBitChimesAndSetsTheBaroFlags) {
    Settings.CaptainSide = false;
    // With CaptainSide false, the first officer's panel word at 0x5526 is read.
    host_.setU16(0x5526, 0x2000 | 0x0800 | 0x0200);
    Run();
    EXPECT_EQ(AutoFlight.FoPanelBit13, -1);
    ASSERT_EQ(Ecam.SoundQueue.size(), 1u);
    // Exactly one sound, 1012, is queued.
    EXPECT_EQ(Ecam.SoundQueue.front(), 1012);
    EXPECT_EQ(Panel.BaroHpa, -1);
    EXPECT_EQ(Panel.BaroStdFo, -1);
    EXPECT_EQ(Panel.LsOn, -1);
    EXPECT_EQ(Display.EfisOptionBits, 0x2A00);

    struct Case {
        uint16_t word;
        int16_t page;
    } pages[] = {{7, 7}, {25, 1}, {40000, 1}};  // above the last SD page: 1
    for (const Case& c : pages) {
        host_.setU16(0x552C, c.word);
        Run();
        EXPECT_EQ(Ecam.SdPage, c.page) << c.word;
    }
}

/*
 * Tests ShowDataEngineFuel and ShowDataThrust on the simhost cycle fixture. Each test sets the raw
 * simulator inputs and the displayed engine values, runs the step once or many times, and then
 * checks the displayed values, the failure marks, the fuel shares and the alert state. A displayed
 * value is expected to move a tenth of the way toward its target on each call, so several
 * expectations are written as old + (target - old) / 10. Running gives both engines a known
 * starting point for that easing.
 */
#include "app/cycle/engine_values.h"

#include <cmath>

#include "simhost_cycle_fixture.h"

namespace {

// An engine turning at the given N1 and N2, raw and displayed.
void Running(double n1, double n2) {
    // Raw and displayed values are set alike, so easing starts with no gap; engine 2 stays
    // untouched as a reference while engine 1 is disturbed.
    Sim.Eng1N1Raw = Sim.Eng2N1Raw = n1;
    Engines.Eng1N1 = Engines.Eng2N1 = n1;
    Engines.Eng1N2Raw = Engines.Eng2N2Raw = n2;
    Engines.Eng1N2 = Engines.Eng2N2 = n2;
}

}  // namespace

using EngineValues = SimhostCycle;

TEST_F(EngineValues, FlameOutHoldsN1Near12WithFuelFlow49AndMarksTheEngine) {
    Running(80, 90);
    Engines.Eng1FFRaw = 3000;
    Engines.Eng1EGTRaw = 600;
    Sim.IAS = 250;
    Sim.Throttle1 = 80;
    Ecam.AtaCode = 7000011;
    for (int i = 0; i < 400; ++i) {
        // The raw inputs are put back on every pass, so the displayed values can move off them
        // only through the failure code; 400 steps of 0.05 s make 20 s.
        Sim.Eng1N1Raw = 80;  // the simulator keeps delivering a running engine
        Engines.Eng1N2Raw = 90;
        ShowDataEngineFuel();
        Advance(0.05);
    }
    EXPECT_NEAR(Engines.Eng1N1, 12.3, 2.5);
    EXPECT_NEAR(Engines.Eng1FF, 49, 1);
    EXPECT_NEAR(Engines.Eng1EGT, 306, 1);
    EXPECT_TRUE(SimFlags.EngineOut);
    EXPECT_EQ(Engines.EngFailMask & 1, 1);
    // Engine 2 still at 80 shows that only engine 1 was affected.
    EXPECT_NEAR(Engines.Eng2N1, 80, 1e-9);
}

TEST_F(EngineValues, CompressorStallJumpsByTheSeededRandomOffset) {
    Running(70, 85);
    Ecam.AtaCode = 7000091;
    SeedUniformRandom(11);
    double offsets[5];
    for (double& o : offsets) {
        o = UniformRandom() * 16 - 8;
        if (std::fabs(o) > 5.5) o = std::copysign(18.5, o);
    }
    SeedUniformRandom(11);
    for (double o : offsets) {
        const double n1 = Engines.Eng1N1, n2 = Engines.Eng1N2;
        Sim.Eng1N1Raw = 70;
        Engines.Eng1N2Raw = 85;
        ShowDataEngineFuel();
        // N1 eases toward raw plus the offset, and N2 toward raw plus three times the offset; from
        // N1 70 with o = 2 this gives 70.2.
        EXPECT_NEAR(Engines.Eng1N1, n1 + (70 + o - n1) / 10, 1e-9);
        EXPECT_NEAR(Engines.Eng1N2, n2 + (85 + 3 * o - n2) / 10, 1e-9);
    }
    // The five calls queue sound 5002 only once.
    EXPECT_EQ(Ecam.CurAlertKey, "compstall");
    ASSERT_EQ(Ecam.SoundQueue.size(), 1u);
    EXPECT_EQ(Ecam.SoundQueue.front(), 5002);
    EXPECT_EQ(Ecam.EcamPageStep, 1);
}

// Raw N1 2 below 14 at 300 kt counts as failed, so the targets become 8 for N1 (300 / 300 * 8) and
// 15 for N2, eased a tenth: 80 → 72.8 and 90 → 82.5.
TEST_F(EngineValues, FailedEngineWindmillsInFlight) {
    Running(80, 90);
    Sim.IAS = 300;
    Sim.Eng1N1Raw = 2;  // failed: below 14 at speed
    Engines.Eng1N2Raw = 20;
    ShowDataEngineFuel();
    EXPECT_EQ(Engines.EngFailMask, 1);
    EXPECT_NEAR(Engines.Eng1N1, 80 + (8 - 80) / 10.0, 1e-9);  // raw 300 / 300 * 8
    EXPECT_NEAR(Engines.Eng1N2, 90 + (15 - 90) / 10.0, 1e-9);
}

// Mode 999 leaves raw 80 as the target (50 → 53); mode 40 replaces it (50 → 49).
TEST_F(EngineValues, ModeValueForcesARawValueUnless999) {
    struct Case {
        int32_t mode;
        double n1;
    } cases[] = {{999, 50 + (80 - 50) / 10.0}, {40, 50 + (40 - 50) / 10.0}};
    for (const Case& c : cases) {
        Running(50, 60);
        Sim.Eng1N1Raw = 80;
        Ecam.AtaCode = 7010271;
        Ecam.AtaMode = c.mode;
        ShowDataEngineFuel();
        EXPECT_NEAR(Engines.Eng1N1, c.n1, 1e-9) << c.mode;
    }
}

// At N1 5 and 150 kt every engine present is marked failed. A count of 4 or 6 gives mask 15 and is
// cut to 4; counts 2 and 0 both give mask 3, and 0 stays 0.
TEST_F(EngineValues, FourEnginesSetTheirBitsAndTheCountIsLimited) {
    struct Case {
        int16_t count;
        int16_t mask;
        int16_t countAfter;
    } cases[] = {{4, 15, 4}, {6, 15, 4}, {2, 3, 2}, {0, 3, 0}};
    for (const Case& c : cases) {
        Running(5, 10);
        Sim.IAS = 150;
        SimFlags.EngineCount = c.count;
        Systems.FuelAtLastStep = {};
        Sim.FuelLeft = 1000;
        ShowDataEngineFuel();
        EXPECT_EQ(Engines.EngFailMask, c.mask) << c.count;
        EXPECT_EQ(SimFlags.EngineCount, c.countAfter) << c.count;
    }
    // The last case, with count 0, leaves the reset share at 0.
    EXPECT_EQ(Systems.FuelAtLastStep[1], 0);  // no engines: nothing shared out
}

// The first call splits the 10000 on board evenly, 5000 per engine.
TEST_F(EngineValues, FuelUsedIsSharedByN2OnceASecond) {
    SimFlags.EngineCount = 2;
    Running(60, 80);
    Engines.Eng2N2Raw = Engines.Eng2N2 = 20;
    Sim.FuelLeft = 6000;
    Sim.FuelRight = 4000;
    ShowDataEngineFuel();
    EXPECT_EQ(Systems.FuelAtLastStep[1], 5000);
    EXPECT_EQ(Systems.FuelAtLastStep[2], 5000);

    Advance(1.5);
    ShowDataEngineFuel();  // the first step only takes the fuel on board
    EXPECT_EQ(Systems.FormLoadList1[1], 0);

    Advance(1.5);
    Sim.FuelLeft = 5900;  // 100 burnt since
    // With N2 at 80 and 20, the 100 burnt splits as 80 to 20; the second call in the same second
    // changes nothing.
    ShowDataEngineFuel();
    ShowDataEngineFuel();  // within the second: nothing more
    const double n2Sum = Engines.Eng1N2 + Engines.Eng2N2;
    EXPECT_NEAR(Systems.FormLoadList1[1], Engines.Eng1N2 / n2Sum * 100, 1e-6);
    EXPECT_NEAR(Systems.FormLoadList1[2], Engines.Eng2N2 / n2Sum * 100, 1e-6);

    // Engine 2 on the ground below 10 % N1 gets a zero share.
    Sim.OnGround = -1;  // an engine below 10 % N1 on the ground starts again from 0
    Engines.Eng2N1 = 5;
    Sim.Eng2N1Raw = 5;
    Advance(1.5);
    ShowDataEngineFuel();
    EXPECT_GT(Systems.FormLoadList1[1], 0);
    EXPECT_EQ(Systems.FormLoadList1[2], 0);
}

// Subscribe first, so the thrust word at 0x04EC is read. The table expects 2600 → 60 and 300 → 30,
// while 2095 gives 209.5 and 40 keeps the 209.5 left by the previous case.
TEST_F(EngineValues, ThrustLimitFromTheThrustWord) {
    Subscribe(ShowDataThrust);
    struct Case {
        uint16_t word;
        double limit;
    } cases[] = {{2600, 60}, {2095, 209.5}, {40, 209.5}, {300, 30}};
    for (const Case& c : cases) {
        host_.setU16(0x04EC, c.word);
        Cycle(ShowDataThrust);
        EXPECT_DOUBLE_EQ(Engines.ThrustLimit, c.limit) << c.word;
    }
}

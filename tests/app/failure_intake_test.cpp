/*
 * Tests the failure intake and the electrical steps over the cycle link fixture. Failure codes are
 * written to the variable page with SetSimVar and read through the mirror by
 * ShowDataFailureIntake, and the derived ECAM, fire and data-invalid fields are then checked. The
 * later tests drive the battery, generator, display-computer and alignment states through
 * ShowDataBatterySwitches and ShowDataElectricalStates, with SystemsData1 choosing whether the
 * systems companion supplies them. SetUp clears AutoFlight, Engines and the intake's remembered
 * state, so latches and earlier codes do not carry between tests.
 */
#include "app/cycle/failure_intake.h"

#include "core/state/auto_flight.h"
#include "core/state/engine_data.h"
#include "cycle_fixture.h"

namespace {

class E2eFailureIntake : public CycleLink {
  protected:
    void SetUp() override {
        CycleLink::SetUp();
        AutoFlight = {};
        Engines = {};
        ResetFailureIntake();
    }
    // A failure code as the systems companion sets it, read through the page mirror.
    void Fail(int32_t ata) {
        SetSimVar("AtaCode", ata);
        ShowDataFailureIntake();
    }
};

}  // namespace

TEST_F(E2eFailureIntake, DerivedStatesByFailureCode) {
    struct Case {
        int32_t ata;
        int16_t fmaC;
        int32_t shown;
        int32_t failureCode;
        int16_t fireStatus;
        int16_t invalid1, invalid2;
    } cases[] = {
        {2100012, 0, 2100012, 121, 0, 0, 0},
        {3100032, 0, 3100032, 32, 0, 0, 0},
        {4900020, 0, 4900020, 0, 55, 0, 0},
        {7000041, 0, 7000041, 0, 51, 0, 0},
        {7000052, 0, 7000052, 0, 52, 0, 0},
        {2400030, 0, 2400030, 0, 0, 0, 1},
        {3100043, 0, 3100043, 0, 0, 1, 0},
        {2200020, 3, 0, 0, 0, 0, 0},  // moot while the autopilot mode C is 3
        {2200020, 1, 2200020, 0, 0, 0, 0},
        {2200030, 1, 0, 0, 0, 0, 0},
    };
    // FireStatus and FailureCode are zeroed for each case, so a value left by the previous case
    // cannot pass. Code 2200020 with mode C 3, and 2200030 with mode C 1, are expected to show as
    // 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ata);
        SetSimVar("FireStatus", 0);
        SetSimVar("FailureCode", 0);
        AutoFlight.FmaModeC = c.fmaC;
        Fail(c.ata);
        EXPECT_EQ(Ecam.AtaCode, c.shown);
        EXPECT_EQ(Ecam.FailureCode, c.failureCode);
        EXPECT_EQ(Ecam.FireStatus, c.fireStatus);
        EXPECT_EQ(SimFlags.DataInvalid1, c.invalid1);
        EXPECT_EQ(SimFlags.DataInvalid2, c.invalid2);
    }
    // A code that is ignored still stays in the page variable.
    EXPECT_EQ(GetSysVar("AtaCode"), 2200030);  // the moot code stays in the variable
}

TEST_F(E2eFailureIntake, FireStatusIsWrittenBackEveryCycleAndLeftoversClearedAfterAFailure) {
    Fail(4900010);
    // Flush and SyncMirror push the write to the page and read it back before GetVar. Clearing
    // after failure 4900010 empties SysStateTag and EcamPageStep and keeps the earlier code.
    Flush();
    SyncMirror();
    EXPECT_EQ(GetVar("FireStatus"), 55);
    Ecam.SysStateTag = "HYD";
    Ecam.EcamPageStep = 3;
    Fail(0);  // cleared: the failure seen before tidies up
    Flush();
    SyncMirror();
    EXPECT_EQ(GetVar("FireStatus"), 0);
    EXPECT_EQ(Ecam.SysStateTag, "");
    EXPECT_EQ(Ecam.EcamPageStep, 0);
    EXPECT_EQ(Ecam.PrevAtaCode, 4900010);
}

// Until a failure has been seen, clearing the code leaves earlier values alone.
TEST_F(E2eFailureIntake, LeftoversStayUntilTheFirstFailure) {
    SetSimVar("FailureCode", 7);
    Ecam.SysStateTag = "LEFT";
    Fail(0);
    EXPECT_EQ(Ecam.FailureCode, 7);
    EXPECT_EQ(Ecam.SysStateTag, "LEFT");
    EXPECT_EQ(Ecam.FailureSeen, 0);
}

// The latch goes to 1 with C 1 and to 2 with C 3. It stays at 2 through C 0 while code 2200010 is
// set, and through C 3 again. It drops to 0 only with C 0 and no code.
TEST_F(E2eFailureIntake, ModeCLatch) {
    struct Step {
        int16_t c;
        int32_t ata;
        int16_t latch;
    } steps[] = {{1, 0, 1}, {3, 0, 2}, {0, 2200010, 2}, {3, 0, 2}, {0, 0, 0}};
    for (const Step& s : steps) {
        AutoFlight.FmaModeC = s.c;
        Fail(s.ata);
        EXPECT_EQ(SimFlags.FmaModeCLatch, s.latch) << s.c << " " << s.ata;
    }
}

TEST_F(E2eFailureIntake, BatterySequenceWithTheSystemsCompanion) {
    SimFlags.SystemsData1 = 1;
    Program.CycleDtSec = 1;
    SetSimVar("batt1", 1);
    ShowDataBatterySwitches();
    EXPECT_EQ(SimFlags.BattOn[1], 1);
    EXPECT_EQ(SimFlags.BattOn[2], 0);
    EXPECT_EQ(SimFlags.BattOn[0], 1);
    std::vector<double> amps;
    // With 1 s per call the amps fall 60 → 47 → 34 and reach 10 by the fourth call in phase 2,
    // ending at -1 after 12 calls.
    for (int i = 0; i < 12; ++i) {
        ShowDataElectricalStates();
        amps.push_back(SimFlags.BattAmps[1]);
    }
    // Charging from 60 toward 7 at 13 A a second, a step to 10, then settling toward -1.
    EXPECT_EQ(amps[0], 47);
    EXPECT_EQ(amps[1], 34);
    EXPECT_EQ(amps[3], 10);
    EXPECT_EQ(SimFlags.BattPhase[1], 2);
    EXPECT_EQ(amps.back(), -1);
    EXPECT_EQ(SimFlags.BattAmps[2], 0);
    // Switching battery 1 off resets both its amps and its phase.
    SetSimVar("batt1", 0);
    ShowDataElectricalStates();
    EXPECT_EQ(SimFlags.BattAmps[1], 0);
    EXPECT_EQ(SimFlags.BattPhase[1], 0);
}

// Without the companion, the generators and the feed read online and both batteries read 25 A.
TEST_F(E2eFailureIntake, WithoutTheSystemsCompanionSourcesReadOnline) {
    SimFlags.SystemsData1 = 0;
    ShowDataElectricalStates();
    EXPECT_EQ(SimFlags.gen1, 1);
    EXPECT_EQ(SimFlags.gen2, 1);
    EXPECT_EQ(SimFlags.acessfeed, 1);
    EXPECT_EQ(SimFlags.BattAmps[1], 25);
    EXPECT_EQ(SimFlags.BattAmps[2], 25);
}

TEST_F(E2eFailureIntake, GeneratorsComingOnLineBlankTheDisplaysOnce) {
    SimFlags.SystemsData1 = 1;
    Engines.Eng1N1 = Engines.Eng2N1 = 60;
    // This first call records the generators as off while N1 is 60; bringing both on then blanks
    // the displays once.
    ShowDataElectricalStates();
    Display.CtrlPFlag = 0;
    SetSimVar("gen1", 1);
    SetSimVar("gen2", 1);
    ShowDataElectricalStates();
    EXPECT_EQ(Display.CtrlPFlag, -1);
    Display.CtrlPFlag = 0;
    SetSimVar("gen2", 0);
    ShowDataElectricalStates();
    EXPECT_EQ(Display.CtrlPFlag, 0);  // one of two going off line
    SetSimVar("gen1", 0);
    ShowDataElectricalStates();
    EXPECT_EQ(Display.CtrlPFlag, -1);  // the last one going off line
}

TEST_F(E2eFailureIntake, DisplayComputerSwitchingAndFailure) {
    SimFlags.SystemsData1 = 1;
    // Code 3100012 moves the PFD side to 2; the switch then sets it to 0 and blanks the displays.
    Fail(3100012);
    ShowDataElectricalStates();
    EXPECT_EQ(SimFlags.PfdSide, 2);
    Display.CtrlPFlag = 0;
    SetSimVar("EISDMCSwitch", 1);
    ShowDataElectricalStates();
    EXPECT_EQ(SimFlags.PfdSide, 0);
    EXPECT_EQ(Display.CtrlPFlag, -1);
}

TEST_F(E2eFailureIntake, AlignmentFlagsOnTheGroundOnly) {
    SimFlags.SystemsData1 = 1;
    SimFlags.PeerVersion3 = 1;
    Sim.OnGround = -1;
    SetSimVar("irsnotaligned", 1);
    // The mask becomes 0x7F only on the ground; in the air it is 0.
    ShowDataElectricalStates();
    EXPECT_EQ(AutoFlight.PfdFlagMask, 0x7F);
    EXPECT_EQ(SimFlags.irsnotaligned, -1);
    Sim.OnGround = 0;
    ShowDataElectricalStates();
    EXPECT_EQ(AutoFlight.PfdFlagMask, 0);

    // The flight-management companion's alignment bit alone.
    SimFlags.SystemsData1 = 0;
    // 16384 sets bit 14 of the word. Prime makes the first read already see it.
    host_.setU16(0x052C, 16384);
    Prime(ShowDataElectricalStates);
    Sim.OnGround = -1;
    ShowDataElectricalStates();
    EXPECT_EQ(SimFlags.IrsCduBit, -1);
    EXPECT_EQ(AutoFlight.PfdFlagMask, 0x7F);
    // Clearing PeerVersion3 drops both the mask and irsnotaligned.
    SimFlags.PeerVersion3 = 0;
    ShowDataElectricalStates();
    EXPECT_EQ(AutoFlight.PfdFlagMask, 0);
    EXPECT_EQ(SimFlags.irsnotaligned, 0);
}

TEST_F(E2eFailureIntake, SimulatorClock) {
    host_.setU16(0x023B, 0x0A0B);
    Prime(ShowDataSimClock);
    // The clock word passes through unchanged.
    ShowDataSimClock();
    EXPECT_EQ(SimFlags.SimClock, 0x0A0B);
}

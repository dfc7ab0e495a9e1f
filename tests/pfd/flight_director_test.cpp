// The flight-director laws: roll law limits and rate, the pitch law's branches, the
// take-off law on the ground, the held target, the stand-alone word and the simulator's
// own commands.
#include "pfd/flight_director.h"

#include <gtest/gtest.h>

#include "pfd_fixture.h"

namespace {

// Every test starts in level flight at 5000 ft on heading 100 with both targets already met, so
// each test only moves the value it probes. ApVariant is 1 for all but the last test, which
// switches to the simulator's commands.
class FlightDirectorLaws : public PfdStateTest {
  protected:
    void SetUp() override {
        PfdStateTest::SetUp();
        Settings.ApVariant = 1;  // the companion variant: the program's own laws
        Settings.RefBankClean = 25;
        Settings.RefBankFlaps = 18;
        Sim.Altitude = 5000;
        Sim.IAS = 250;
        Sim.Heading = 100;
        // Both engines above the one-engine threshold. The take-off test drops Eng2N1 to 20 to
        // reach the one-engine target of 12.5.
        Engines.Eng1N1 = Engines.Eng2N1 = 80;
        // These four pitches are exactly the attitudes the take-off expectations check: 15, 12.5,
        // 8 and 3.
        TypeData.togapitch = 15;
        TypeData.togapitch1eng = 12.5;
        TypeData.togapitchinit = 8;
        TypeData.togapitchpreinit = 3;
        FD.FDTargetAltitude = 5000;
        FD.FDTargetHeading = 100;
    }
    // One call a given time after the previous one.
    void call(double after = 1.5) {
        // The clock moves before FDProc runs, so the law sees the elapsed time. The default of 1.5
        // s is longer than both the 0.1 s bank step and the once-a-second pitch target.
        advance(after);
        FDProc();
    }
    // On the ground at 120 kt in the takeoff law, pitched 1 degree: the first call
    // captures the rotation pitch.
    void startTakeoffRoll() {
        AutoFlight.ApModesReadFlag10 = -1;
        Sim.OnGround = -1;
        Sim.IAS = 120;
        Sim.Pitch = 1;
        call();
    }
};

// The target bank is three times the heading error, capped at 15, up to 20 degrees. For example,
// an error of 4 gives 12 and an error of 7 gives 21, capped to 15. Past 20 degrees the reference
// bank applies: 25 clean, or 18 with the flap lever at 1000. An error of 0.01 expects 0.
TEST_F(FlightDirectorLaws, HeadingErrorGivesTheTargetBank) {
    struct Case {
        double error, flapLever, targetBank;
    };
    const Case cases[] = {
        {20, 0, 15}, {20.01, 0, 25}, {-20.01, 0, -25}, {20.01, 1000, 18},
        {4, 0, 12},  {-4, 0, -12},   {7, 0, 15},       {0.01, 0, 0},
    };
    for (const Case& c : cases) {
        FD.FDTargetHeading = Sim.Heading + c.error;
        Sim.fsControlsOut1 = c.flapLever;
        call();
        // The target is checked here, not the rate-limited FdCommandedBank.
        EXPECT_NEAR(FD.FdTargetBank, c.targetBank, 1e-4) << "error " << c.error;
    }
}

TEST_F(FlightDirectorLaws, CommandedBankMovesOneDegreePerTenthOfASecond) {
    Settings.RefBankClean = 30;
    FD.FDTargetHeading = Sim.Heading + 90;
    int calls = 0;
    // The cap on calls ends the loop if the bank never gets there.
    while (FD.FdCommandedBank < 30 && calls < 100) {
        call(0.11);
        ++calls;
    }
    EXPECT_EQ(calls, 30) << "30 steps of at least 0.1 s, about 3 s";
    EXPECT_DOUBLE_EQ(FD.FDRollCmd, 30);

    // Calls closer together than 0.1 s do not step.
    FD = {};
    FD.FDTargetHeading = Sim.Heading + 90;
    FD.FdBankStepTime = now_;
    call(0.05);
    EXPECT_EQ(FD.FdCommandedBank, 0);
    // Together 0.05 + 0.06 = 0.11 s, which is at least 0.1, so exactly one step is taken.
    call(0.06);
    EXPECT_EQ(FD.FdCommandedBank, 1);
}

// Both 3.2 and 3.9 have 3 whole degrees, so the new target is taken within 0.01 s, well short of
// the 0.1 s step time.
TEST_F(FlightDirectorLaws, TargetWithTheSameWholeDegreesIsTakenAtOnce) {
    FD.FdCommandedBank = 3.2;
    FD.FdBankStepTime = now_;
    FD.FDTargetHeading = Sim.Heading + 1.3;  // 3 x 1.3 = 3.9
    call(0.01);
    EXPECT_NEAR(FD.FdCommandedBank, 3.9, 1e-4);
}

TEST_F(FlightDirectorLaws, RollCommandIsLimitedToFifty) {
    Settings.RefBankClean = 30;
    FD.FDTargetHeading = Sim.Heading + 90;
    FD.FdCommandedBank = 30;
    // A commanded 30 against a bank of -40 puts 70 degrees between them, which is clipped to 50.
    Sim.Bank = -40;
    call();
    EXPECT_EQ(FD.FDRollCmd, 50);
    AutoFlight.TrkFpaMode = 1;  // track mode: the bank less the target, no rate limit
    Sim.Bank = 10;
    FD.FDTargetHeading = Sim.Heading + 5;  // half the reference bank
    call();
    // The result is 10 - 15 = -5, even though the commanded bank was still 30, because track mode
    // takes the target without stepping.
    EXPECT_NEAR(FD.FDRollCmd, 10 - 15, 1e-4);
}

// The command is the pitch change divided by 4.8, plus the current pitch. For the 1000 ft case: 40
// * 1500 / 4000 = 15, times 0.768 is 11.52, divided by 4.8 is 2.4, plus 2 gives 4.4.
TEST_F(FlightDirectorLaws, PitchLawBranchesByAltitudeError) {
    struct Case {
        double altitudeError, verticalSpeed, pitchChange;
    };
    const Case cases[] = {
        {0, 300, 0},
        {15, 300, 30 * (15.0 / 750 - 300) / 6000},
        {-100, 0, 30 * (-500.0) / 6000},
        {1000, 0, 40 * 1500.0 / 4000 * 0.768},  // target vertical speed 1500
    };
    FD.FDTargetVS = 1500;
    for (const Case& c : cases) {
        FD.FDTargetAltitude = Sim.Altitude + c.altitudeError;
        Sim.VerticalSpeed = c.verticalSpeed;
        Sim.Pitch = 2;
        call();
        EXPECT_NEAR(FD.FDPitchCmd, c.pitchChange / 4.8 + 2, 1e-9) << c.altitudeError;
        // A freshly computed target is also the command.
        EXPECT_EQ(FD.FdTargetPitch, FD.FDPitchCmd);
    }
}

// The two speeds give gains of 20 and 80 in place of 40. For example, 20 * 0.25 * 0.768 / 4.8 =
// 0.8 and 80 gives 3.2. The expectations add no pitch term.
TEST_F(FlightDirectorLaws, CompanionGainsScaleTheVerticalSpeedBranch) {
    CduData.FdClimbLow = 50;
    CduData.FdClimbHigh = 200;
    FD.FDTargetAltitude = Sim.Altitude + 1000;
    FD.FDTargetVS = 1000;
    Sim.IAS = 180;
    call();
    EXPECT_NEAR(FD.FDPitchCmd, 20 * 1000.0 / 4000 * 0.768 / 4.8, 1e-9);
    Sim.IAS = 200;
    call();
    EXPECT_NEAR(FD.FDPitchCmd, 80 * 1000.0 / 4000 * 0.768 / 4.8, 1e-9);
}

// The vertical-speed error is 200 (-100 against -300), under 300. The previous command of 5 is
// reused and scaled: 5 * 0.768 / 4.8 = 0.8, plus the pitch of 2 gives 2.8.
TEST_F(FlightDirectorLaws, SmallErrorAtThreeHundredKeepsThePreviousCommand) {
    FD.FDTargetAltitude = Sim.Altitude + 2000;
    FD.FDTargetVS = -300;
    Sim.VerticalSpeed = -100;  // error 200, below 300
    Sim.Pitch = 2;
    FD.FDPitchCmd = 5;  // the previous call's attitude
    call();
    EXPECT_NEAR(FD.FDPitchCmd, 5 * 0.768 / 4.8 + 2, 1e-9);
}

TEST_F(FlightDirectorLaws, PausedSimulatorHoldsTheTargetAndTheVerticalSpeed) {
    FD.FDTargetAltitude = Sim.Altitude + 1000;
    FD.FDTargetVS = 1000;
    Sim.VerticalSpeed = 200;
    call();
    const double target = FD.FdTargetPitch;
    // In this state the new vertical speed and pitch are ignored.
    SimFlags.SimStateFlags = 2;
    Sim.VerticalSpeed = -3000;
    Sim.Pitch = 7;
    call();
    EXPECT_EQ(FD.FdVerticalSpeed, 200);
    EXPECT_EQ(FD.FDPitchCmd, target);
}

// The target is held for 0.5 s, and still held 1.5 s later while fsAccelOut2 is 1500. It is
// recomputed only once that value drops back.
TEST_F(FlightDirectorLaws, TargetIsRecomputedAtMostOnceASecond) {
    FD.FDTargetAltitude = Sim.Altitude + 1000;
    FD.FDTargetVS = 1000;
    call();
    const double target = FD.FdTargetPitch;
    Sim.Pitch = 4;
    call(0.5);
    EXPECT_EQ(FD.FDPitchCmd, target) << "held within the second";
    Sim.fsAccelOut2 = 1500;
    call(1.5);
    EXPECT_EQ(FD.FDPitchCmd, target) << "held while the acceleration is large";
    Sim.fsAccelOut2 = 0;
    call(1.5);
    EXPECT_NE(FD.FDPitchCmd, target);
}

TEST_F(FlightDirectorLaws, TakeoffLawOnTheGround) {
    struct Case {
        double ias, pitch, attitude;
    };
    // Before 30 kt the pre-rotation pitch, then the initial pitch until rotation.
    const Case cases[] = {{25, 0, 3}, {40, 2, 8}, {40, 0, 8}};
    // This flag selects the take-off law, as in startTakeoffRoll.
    AutoFlight.ApModesReadFlag10 = -1;
    for (const Case& c : cases) {
        Sim.OnGround = -1;
        Sim.IAS = c.ias;
        Sim.Pitch = c.pitch;
        call();
        // At 40 kt a pitch of 2 still gives 8, because nothing has captured a rotation pitch yet.
        EXPECT_NEAR(FD.FDPitchCmd, c.attitude, 1e-9) << c.ias << " kt";
    }
}

TEST_F(FlightDirectorLaws, TakeoffLawCapturesTheRotationPitchAndUsesTheGoAroundTarget) {
    startTakeoffRoll();
    // The first call on the roll captured the pitch of 1.
    EXPECT_EQ(FD.RotationPitch, 1);
    Sim.Pitch = 6;  // rotated: more than 2 degrees above the captured pitch
    call();
    EXPECT_NEAR(FD.FDPitchCmd, 15, 1e-9);
    Engines.Eng2N1 = 20;  // an engine out: the one-engine target
    call();
    EXPECT_NEAR(FD.FDPitchCmd, 12.5, 1e-9);
    // Leaving the ground clears the captured pitch.
    Sim.OnGround = 0;
    call();
    EXPECT_EQ(FD.RotationPitch, 0);
}

TEST_F(FlightDirectorLaws, AnEngineFireOfTheFailureIntakeGivesTheOneEngineTarget) {
    startTakeoffRoll();
    Sim.Pitch = 6;
    // Fire statuses 51 and 52 both give the one-engine target.
    for (int16_t fire : {51, 52}) {
        Ecam.FireStatus = fire;
        call();
        EXPECT_NEAR(FD.FDPitchCmd, 12.5, 1e-9) << fire;
    }
    Ecam.FireStatus = 55;  // the APU: both engines still run
    call();
    EXPECT_NEAR(FD.FDPitchCmd, 15, 1e-9);
}

// With StandAlone1 set, each call writes one word at that address: 10900 at pitch 0. With ApMaster
// and StandAlone4 set, the word written is 0.
TEST_F(FlightDirectorLaws, StandAloneWordCarriesThePitchTarget) {
    SimFlags.StandAlone1 = 1;
    Sim.Pitch = 0;
    call();
    ASSERT_EQ(link_.wordsAt(0x5556).size(), 1u);
    EXPECT_EQ(link_.wordsAt(0x5556)[0], 10900);
    Sim.ApMaster = 1;
    SimFlags.StandAlone4 = 1;
    call();
    EXPECT_EQ(link_.wordsAt(0x5556).back(), 0);
}

// ApVariant 0 takes the flight-director pitch and bank from gaStuff[1] and gaStuff[2]. A bank of
// -40 or 40 gives a roll command of 80 or -80: opposite in sign and not clipped to 50 as in the
// program's own law.
TEST_F(FlightDirectorLaws, SimulatorVariantTakesTheSimulatorsCommands) {
    Settings.ApVariant = 0;
    struct Case {
        double fdPitch, fdBank, pitch, bank, pitchCmd, rollCmd;
    };
    const Case cases[] = {{-5, -10, 2, 5, 7.5, 12.5}, {0, -40, 0, 0, 0, 80}, {0, 40, 0, 0, 0, -80}};
    for (const Case& c : cases) {
        link_.gaStuff[1] = c.fdPitch;
        link_.gaStuff[2] = c.fdBank;
        Sim.Pitch = c.pitch;
        Sim.Bank = c.bank;
        call();
        EXPECT_DOUBLE_EQ(FD.FDPitchCmd, c.pitchCmd);
        EXPECT_DOUBLE_EQ(FD.FDRollCmd, c.rollCmd);
    }
    // An answer of 2 leaves the -80 from the last case in place.
    link_.answer = 2;  // link down: the last values stay
    call();
    EXPECT_DOUBLE_EQ(FD.FDRollCmd, -80);
}

}  // namespace

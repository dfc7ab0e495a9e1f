// Engine failures, flame-out, gear, APU, crew oxygen and surface locks on the shipped chain:
// golden rows per failure code and the timed behaviours on the fake clock.
#include <string>

#include "core/failure_codes.h"
#include "core/state/auto_flight.h"
#include "ecam/warnings/markup.h"
#include "procedure_golden.h"

namespace {

// Adds a stricter per-row reset to ProcedureGolden; the timed tests call ResetForRow themselves
// and then drive AtaHandle frame by frame, moving the fake clock with Advance.
class EngineGearApuOxygen : public ProcedureGolden {
  protected:
    // Clears the simulator, auto-flight, engine and type data first, so that the failure-free
    // frame below runs on empty inputs.
    void ResetForRow() override {
        Sim = {};
        AutoFlight = {};
        Engines = {};
        TypeData = {};
        ProcedureGolden::ResetForRow();
        Ecam.AtaCode = 0;
        AtaHandle();  // a frame without a failure ends the latches of the last row
        // Reset again, so the row starts from the base state whatever that failure-free frame
        // changed.
        ProcedureGolden::ResetForRow();
    }
    // The IF DAMAGE and IF NO DAMAGE lines that close the engine 1 seized-start page in the first
    // golden row.
    static std::string Engine1Tail() {
        return "|      w.IF DAMAGE:" + BlueD31("-ENG FIRE P/B 1", "PUSH") +
               BlueD31("-AGENT 1", "DISCH") +
               "|     w.IF NO DAMAGE:" + BlueD31("-ENG 1 RELIGHT", "CONSIDER");
    }
};

TEST_F(EngineGearApuOxygen, EngineFailureGolden) {
    // Only the IF NO DAMAGE part of that tail; the windmill row expects it without the IF DAMAGE
    // lines.
    const std::string relight1 = "|     w.IF NO DAMAGE:" + BlueD31("-ENG 1 RELIGHT", "CONSIDER");
    CheckRows({
        {.name = "engine 1 start on the ground below 80 kt: ignition fault",
         .code = kFailEng1FailSeized,
         .state =
             [] {
                 // On the ground at 40 kt with both N1 low, the page stacks START FAULT and
                 // IGNITION FAULT under the title and plays sound 5001.
                 Sim.OnGround = 1;
                 Sim.IAS = 40;
                 Engines.Eng1N1 = 10;
                 Engines.Eng2N1 = 20;
             },
         .text = "auENG 1n sFAILt|auENG 1n START FAULT|auENG 1n IGNITION FAULT" +
                 BlueD31("-ENG MOD SEL", "IGN") + Engine1Tail() +
                 "|auENG 1n asSHUT DOWNt#%a*AIR BLEED%a*ELEC%a*HYD",
         .alertKey = " 7000021",
         .pageLimit = 5,
         .sounds = {5001}},
        {.name = "engine 1 running in flight, fuel lever on, bottle discharged",
         .code = kFailEng1FailWindmill,
         .state =
             [this] {
                 // Engine 1 at 30 N1 with the fuel lever on and the bottle discharged: the IF
                 // DAMAGE lines are gone, THR LEVER 1 IDLE and ENG MASTER 1 OFF come in, and SHUT
                 // DOWN has no ENG 1 title.
                 Engines.Eng1N1 = 30;
                 Engines.Eng2N1 = 80;
                 Put("throttle1", 600);
                 Put("cutoffl", 1);
                 Put("LBotDischarged", 1);
                 Put("eng1firehandlepull", 1);
             },
         .text = "auENG 1n sFAILt" + BlueD31("-THR LEVER 1", "IDLE") + "|  w.IF NO RELIGHT:" +
                 BlueD31("-ENG MASTER 1", "OFF") + relight1 + "|     asSHUT DOWNt#%aLAND ASAP",
         .alertKey = " 7000011",
         .pageLimit = 5,
         .sounds = {5001}},
        {.name = "engine 2 starting in flight, fuel lever on: short SHUT DOWN line, chime",
         .code = kFailEng2FailSeized,
         .state =
             [this] {
                 // Engine 2 at 3 N1 in flight with START SELECT at 2 and the master caution set:
                 // the row expects sound 1010 instead of 5001, and the SHUT DOWN line without its
                 // title.
                 Engines.Eng1N1 = 80;
                 Engines.Eng2N1 = 3;
                 AutoFlight.AirbusExtra5High = 3;
                 Put("throttle2", 900);
                 Put("StartSelect", 2);
                 Put("cutoffr", 1);
                 Put("mastercaution", 1);
             },
         .step = 1,
         .text = "auENG 2n sFAILt|auENG 2n START FAULT|  w.IF NO RELIGHT:" +
                 BlueD31("-ENG MASTER 2", "OFF") + "|     w.IF DAMAGE :" +
                 BlueD31("-ENG FIRE P/B 2", "PUSH") + BlueD31("-AGENT 1", "DISCH") +
                 "|    w.IF NO DAMAGE:" + BlueD31("-ENG 2 RELIGHT", "CONSIDER") +
                 "|      asSHUT DOWNt#%aLAND ASAP%a*AIR BLEED%a*ELEC%a*HYD",
         .alertKey = " 7000022",
         .pageLimit = 5,
         .sounds = {1010}},
        {.name = "engine 2 with its fuel lever off: the titled SHUT DOWN line",
         .code = kFailEng2FailWindmill,
         .state =
             [this] {
                 // No fuel lever set for engine 2: the SHUT DOWN line carries the ENG 2 title.
                 Engines.Eng1N1 = 80;
                 Engines.Eng2N1 = 80;
                 Put("lbotdischarge2", 1);
                 Put("eng2firehandlepull", 1);
             },
         .step = 1,
         .text = "auENG 2n sFAILt|    w.IF NO DAMAGE:" + BlueD31("-ENG 2 RELIGHT", "CONSIDER") +
                 "|auENG 2n asSHUT DOWNt#%aLAND ASAP",
         .alertKey = " 7000012",
         .pageLimit = 5},
        {.name = "step 2 starts with the SHUT DOWN line",
         .code = kFailEng1FailSeized,
         .state = [] { Engines.Eng1N1 = Engines.Eng2N1 = 80; },
         .step = 2,
         .text = "auENG 1n asSHUT DOWNt#%aLAND ASAP",
         .alertKey = " 7000021",
         .pageLimit = 5},
        {.name = "step 5: HYD still shown, ELEC gone, HYD page",
         .code = kFailEng1FailSeized,
         .state = [] { Engines.Eng2N1 = 80; },
         .step = 5,
         .text = "#%aLAND ASAP%a*HYD",
         .alertKey = " 7000021",
         .sdPage = 5,
         .pageLimit = 5},
        {.name = "two steps past the last page the SD page call ends",
         .code = kFailEng1FailSeized,
         .state =
             [] {
                 // Both SD page fields start at 5; at step 7, two past the page limit of 5, the
                 // row expects no SD page call.
                 Engines.Eng2N1 = 80;
                 Ecam.FailureSdPage = Ecam.SdPage = 5;
             },
         .step = 7,
         .text = "#%aLAND ASAP",
         .alertKey = " 7000021",
         .pageLimit = 5},
    });
}

TEST_F(EngineGearApuOxygen, EngineFailurePagesAndWarmUp) {
    ResetForRow();
    // Engine 1 at 0 N1 and engine 2 at 80 on the seized-start code serve both the SD page table
    // and the warm-up timer.
    Ecam.AtaCode = kFailEng1FailSeized;
    Engines.Eng1N1 = 0;
    Engines.Eng2N1 = 80;
    // Pairs of page step and SD page: step 3 calls page 2, step 4 calls 4 and step 5 calls 5.
    const std::pair<int16_t, int16_t> pages[] = {{3, 2}, {4, 4}, {5, 5}};
    for (auto [step, sdPage] : pages) {
        Ecam.EcamPageStep = step;
        AtaHandle();
        EXPECT_EQ(Ecam.FailureSdPage, sdPage) << "step " << step;
    }
    Ecam.EcamPageStep = 2;
    Ecam.FailureSdPage = 8;
    AtaHandle();
    EXPECT_EQ(Ecam.SdPage, 8) << "page 2 forces the SD to the page called";

    // The fuel lever is on for one frame only; the warm-up timer counts from that frame.
    Ecam.EcamPageStep = 1;
    Put("cutoffl", 1);
    AtaHandle();
    Put("cutoffl", 0);
    // After 240 s the flag is still 0; one more second, 241 s in all, sets it, so the test is
    // strictly more than 240 s.
    Advance(240);
    AtaHandle();
    EXPECT_EQ(Ecam.EngWarmedUp, 0);
    Advance(1);
    AtaHandle();
    EXPECT_EQ(Ecam.EngWarmedUp, -1) << "more than 240 s since the fuel lever was on";
    // Another failure code clears the flag in its first frame.
    Ecam.AtaCode = kFailGearNose;
    AtaHandle();
    EXPECT_EQ(Ecam.EngWarmedUp, 0);
}

TEST_F(EngineGearApuOxygen, StarterTimeExceededAfterTenSeconds) {
    for (int32_t code : {kFailEng1FailSeized, kFailEng2FailSeized}) {
        SCOPED_TRACE(code);
        ResetForRow();
        Ecam.AtaCode = code;
        // 200 kt with both N1 at 10 gives the start state and the START FAULT line of the engine
        // under test.
        Sim.IAS = 200;
        Engines.Eng1N1 = Engines.Eng2N1 = 10;
        AtaHandle();
        EXPECT_EQ(Ecam.SysStateTag, "start");
        const std::string fault =
            code == kFailEng1FailSeized ? "|auENG 1n START FAULT" : "|auENG 2n START FAULT";
        EXPECT_NE(Ecam.EcamMsgText.find(fault), std::string::npos);
        // At exactly 10 s there is no STARTER TIME EXCEEDED line; at 10.5 s it follows the fault
        // line directly.
        Advance(10);
        AtaHandle();
        EXPECT_EQ(Ecam.EcamMsgText.find("STARTER TIME EXCEEDED"), std::string::npos);
        Advance(0.5);
        AtaHandle();
        EXPECT_NE(Ecam.EcamMsgText.find(fault + "|aSTARTER TIME EXCEEDED"), std::string::npos);
    }
}

// Both N1 at 5 is silent, while engine 2 at 5.5 with engine 1 unset sounds 5001 twice; the last
// row checks that a page limit of 5 and step 3 left by another code survive the frame.
TEST_F(EngineGearApuOxygen, AllEngineFlameOut) {
    CheckRows({
        {.name = "both engines run down: no sound",
         .code = kFailAllEngFlameOut,
         .state = [] { Engines.Eng1N1 = Engines.Eng2N1 = 5; },
         .text = "ruENGn ALL ENG FLAME OUT",
         .warningKey = "allengflame",
         .pageLimit = 1},
        {.name = "one still turning: the chime twice",
         .code = kFailAllEngFlameOut,
         .state = [] { Engines.Eng2N1 = 5.5; },
         .text = "ruENGn ALL ENG FLAME OUT",
         .warningKey = "allengflame",
         .pageLimit = 1,
         .sounds = {5001, 5001}},
        {.name = "later frames: no sound",
         .code = kFailAllEngFlameOut,
         .state = [] { Engines.Eng2N1 = 50; },
         .step = 1,
         .text = "ruENGn ALL ENG FLAME OUT",
         .warningKey = "allengflame",
         .pageLimit = 1},
        {.name = "straight after another code: its limit and step stay",
         .code = kFailAllEngFlameOut,
         .state = [] { Ecam.EcamPageLimit = 5; },
         .step = 3,
         .text = "ruENGn ALL ENG FLAME OUT",
         .warningKey = "allengflame",
         .pageLimit = 5,
         .stepAfter = 3},
    });
}

// Radio altitude 700 gives GEAR NOT DOWN, AtaMode 123 silences it, and at 2000 ft with
// fsControlsOut7 at 16383 the first frame shows nothing, as the downlock test below times.
TEST_F(EngineGearApuOxygen, GearGolden) {
    CheckRows({
        {.name = "low: gear not down",
         .code = kFailGearLeftMain,
         .state = [] { Sim.RadioAlt = 700; },
         .text = "ruL/Gn GEAR NOT DOWN|",
         .warningKey = "notdown",
         .pageLimit = 1},
        {.name = "low with mode 123: nothing",
         .code = kFailGearLeftMain,
         .state =
             [] {
                 Sim.RadioAlt = 700;
                 Ecam.AtaMode = 123;
             },
         .pageLimit = 1},
        {.name = "gear down, first frame of the supervision: nothing yet",
         .code = kFailGearRightMain,
         .state =
             [] {
                 Sim.RadioAlt = 2000;
                 Sim.fsControlsOut7 = 16383;
             },
         .pageLimit = 1},
        {.name = "doors not closed, STATUS on page 2",
         .code = kFailGearNose,
         .state =
             [] {
                 Sim.RadioAlt = 2000;
                 Ecam.AtaMode = 1;
             },
         .step = 2,
         .text = "auL/Gn DOORS NOT CLOSED|b MAX SPEED........250/.60",
         .alertKey = "grvext",
         .pageLimit = 1},
    });
    // Checked after the table, so it reads what the last row, the doors row at AtaMode 1 and step
    // 2, left behind.
    EXPECT_NE(Ecam.StatusPageRequested, 0) << "set by the doors row";
}

TEST_F(EngineGearApuOxygen, GearDownlockSupervision) {
    ResetForRow();
    const std::string title = "ruL/Gn GEAR NOT DOWNLOCKED";
    const std::string recycle = "|b" + DotText(" -L/G", "RECYCLE", 30) + "|w   .IF UNSUCCESSFUL :";
    const std::string gravity = "|b" + DotText(" -L/G", "GRVTY EXTN", 30);
    // Gear down at 2000 ft starts the supervision; the frame 10 s later still shows nothing.
    Ecam.AtaCode = kFailGearLeftMain;
    Sim.RadioAlt = 2000;
    Sim.fsControlsOut7 = 16383;
    AtaHandle();
    Advance(10);
    AtaHandle();
    EXPECT_EQ(Ecam.GearAlertState, 0);
    EXPECT_EQ(Ecam.EcamMsgText, "") << "10 s are not more than 10 s";
    // At 10.5 s the supervision goes to state 2 with the full RECYCLE text, its warning key and SD
    // page 10.
    Advance(0.5);
    AtaHandle();
    EXPECT_EQ(Ecam.GearAlertState, 2);
    EXPECT_EQ(Ecam.EcamMsgText, title + recycle + gravity);
    EXPECT_EQ(Ecam.CurWarningKey, " 3200011");
    EXPECT_EQ(Ecam.FailureSdPage, 10);

    Sim.fsControlsOut7 = 800;  // the gear goes up to recycle
    AtaHandle();
    // Gear up moves to state 3 and drops the RECYCLE lines, leaving only the gravity extension.
    EXPECT_EQ(Ecam.GearAlertState, 3);
    EXPECT_EQ(Ecam.EcamMsgText, title + gravity);
    Sim.fsControlsOut7 = 15000;  // down again, not locked
    AtaHandle();
    EXPECT_EQ(Ecam.GearAlertState, 4);
    EXPECT_EQ(Ecam.EcamMsgText, title + gravity);
    Sim.fsControlsOut7 = 500;
    AtaHandle();
    EXPECT_EQ(Ecam.GearAlertState, 3) << "2 is never entered again";
    EXPECT_EQ(Ecam.EcamMsgText, title + gravity);

    Ecam.AtaCode = kFailCrewOxyPressFall;
    AtaHandle();
    EXPECT_EQ(Ecam.GearAlertState, 0) << "leaving the family resets the supervision";
}

TEST_F(EngineGearApuOxygen, GearUpFromTheStartShowsNothing) {
    // With the gear up from the first frame, three frames 20 s apart never start the supervision.
    ResetForRow();
    Ecam.AtaCode = kFailGearNose;
    Sim.RadioAlt = 2000;
    Sim.fsControlsOut7 = 1000;
    for (int i = 0; i < 3; ++i) {
        AtaHandle();
        Advance(20);
    }
    EXPECT_EQ(Ecam.EcamMsgText, "");
    EXPECT_EQ(Ecam.GearAlertState, 0);
}

// Master fault and master on at mode 2 call APU page 7; without the master fault there is no title
// and the page set before the frame, 4, stays.
TEST_F(EngineGearApuOxygen, ApuGolden) {
    CheckRows({
        {.name = "shut down, master on, mode 2: APU page",
         .code = kFailApuAutoShutdown,
         .state =
             [this] {
                 Put("apumasterfault", 1);
                 Put("apumasteron", 1);
                 Ecam.AtaMode = 2;
             },
         .text = "auAPUn AUTO SHUT DOWN|b" + DotText("-MASTER SW", "OFF", 30),
         .alertKey = "apufault",
         .sdPage = 7,
         .pageLimit = 1},
        {.name = "no master fault: no title, mode 3 later frame keeps its page",
         .code = kFailApuAutoShutdown,
         .state =
             [] {
                 Ecam.AtaMode = 3;
                 Ecam.FailureSdPage = 4;
             },
         .step = 1,
         .sdPage = 4,
         .pageLimit = 1},
        {.name = "mode 1: the paging starts again",
         .code = kFailApuAutoShutdown,
         .state =
             [this] {
                 Put("apumasterfault", 1);
                 Ecam.AtaMode = 1;
                 Ecam.EcamPageLimit = 1;
                 Ecam.FailureSdPage = 7;
             },
         .step = 2,
         .text = "auAPUn AUTO SHUT DOWN",
         .alertKey = "apufault",
         .pageLimit = 1},
    });
    // The mode-1 row began at step 2 and leaves the step at 1, the paging started again.
    EXPECT_EQ(Ecam.EcamPageStep, 1);
}

TEST_F(EngineGearApuOxygen, ApuFailureClockAndAutoShutDownPage) {
    ResetForRow();
    // The low-oil code records 1000 as the failure time in its first frame, and 3 s later it is
    // unchanged.
    Ecam.AtaCode = kFailApuLowOil;
    AtaHandle();
    EXPECT_EQ(Ecam.ApuFailureTime, 1000);
    Advance(3);
    AtaHandle();
    EXPECT_EQ(Ecam.ApuFailureTime, 1000) << "taken once";
    // Auto shutdown at mode 2 from step 0 puts the SD on page 7.
    Ecam.AtaCode = kFailApuAutoShutdown;
    Ecam.AtaMode = 2;
    Ecam.EcamPageStep = 0;
    AtaHandle();
    EXPECT_EQ(Ecam.SdPage, 7);
    // A code outside the APU family clears the failure time.
    Ecam.AtaCode = kFailGearNose;
    AtaHandle();
    EXPECT_EQ(Ecam.ApuFailureTime, 0);
}

TEST_F(EngineGearApuOxygen, CrewOxygenFalls) {
    struct Case {
        // Per engine type: the floor the pressure settles at, and the pressure below which SD page
        // 9 is called.
        bool pw;
        double floor, callBelow;
    } cases[] = {{false, 600, 800}, {true, 400, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pw ? "PW" : "not PW");
        ResetForRow();
        TypeData.IsPW = c.pw;
        Ecam.AtaCode = kFailCrewOxyPressFall;
        AtaHandle();
        EXPECT_EQ(Ecam.CrewOxyPress, 1850);
        // Quarter seconds: 62.5 psi each, so the pressure passes the mark between two frames.
        const double stepsToMark = (1850 - c.callBelow) / 62.5;
        for (int i = 0; i < static_cast<int>(stepsToMark); ++i) {
            Advance(0.25);
            AtaHandle();
        }
        EXPECT_GE(Ecam.CrewOxyPress, c.callBelow);
        EXPECT_EQ(Ecam.FailureSdPage, 0);
        Advance(0.25);
        AtaHandle();
        EXPECT_LT(Ecam.CrewOxyPress, c.callBelow);
        EXPECT_EQ(Ecam.FailureSdPage, 9);
        // At 62.5 psi a quarter second, 30 s would take off 7500 psi, far past either floor, so
        // the expected value shows the floor holds.
        Advance(30);
        AtaHandle();
        EXPECT_EQ(Ecam.CrewOxyPress, c.floor);
    }
    // Ends the occurrence; the next one is expected to start again from 1850.
    Ecam.AtaCode = 0;
    AtaHandle();
    EXPECT_EQ(Ecam.CrewOxyPress, 1850) << "a new occurrence starts from a full bottle";
}

TEST_F(EngineGearApuOxygen, SlatsLockOnceTheLeverMoves) {
    ResetForRow();
    Ecam.AtaCode = kFailSlatsLocked;
    // The lever at 4096 is the reference taken in the first frame; a second later, unmoved, there
    // is still no text.
    Sim.fsControlsOut1 = 4096;
    AtaHandle();
    Advance(1);
    AtaHandle();
    EXPECT_EQ(Ecam.EcamMsgText, "");
    // Moving the lever to 8192 shows SLATS LOCKED with its alert key in that same frame.
    Sim.fsControlsOut1 = 8192;
    AtaHandle();
    EXPECT_EQ(Ecam.EcamMsgText, "auF/CTLn SLATS LOCKED|a -WING TIP BRK ON|");
    EXPECT_EQ(Ecam.CurAlertKey, " 2700050");
    // Moving the lever back does not clear the lock.
    Sim.fsControlsOut1 = 4096;
    AtaHandle();
    EXPECT_EQ(Ecam.SlatsLocked, -1) << "latched while the code stays";
    Ecam.AtaCode = 0;
    AtaHandle();
    EXPECT_EQ(Ecam.SlatsLocked, 0);
}

TEST_F(EngineGearApuOxygen, SurfaceLocksGolden) {
    // The first frame takes the reference, the checked one sees the lever moved.
    auto locked = [](double ias) {
        return [ias] {
            // Rows that give no code leave AtaCode at 0, so FailureCode is set instead, and these
            // rows still expect the flaps text.
            if (Ecam.AtaCode == 0) Ecam.FailureCode = 20;
            AtaHandle();
            Ecam.CurAlertKey.clear();
            Sim.fsControlsOut1 = 100;
            Sim.IAS = ias;
        };
    };
    const std::string head = "auF/CTLn FLAPS LOCKED|a -WING TIP BRK ON";
    // 216 kt, above 215, gives a red MAX SPEED line and both keys; exactly 215 gives the blue line
    // and the alert key alone.
    CheckRows({
        {.name = "lever not moved: nothing", .code = kFailFlapsLocked, .pageLimit = 1},
        {.name = "above 215 kt: red line, both keys",
         .state = locked(216),
         .text = head + "|r " + DotText("MAX SPEED", "215 KT", 30),
         .warningKey = "overspeedlocked",
         .alertKey = "flapslocked"},
        {.name = "at 215 kt: blue line",
         .state = locked(215),
         .text = head + "|b " + DotText("MAX SPEED", "215 KT", 30),
         .alertKey = "flapslocked"},
        {.name = "slats",
         .code = kFailSlatsLocked,
         .state = locked(300),
         .step = 1,
         .text = "auF/CTLn SLATS LOCKED|a -WING TIP BRK ON|",
         .alertKey = " 2700050",
         .pageLimit = 1},
    });
}

}  // namespace

// Golden tables of the warning and display computer faults, the engine start and start valve
// faults, the cabin pressure controller faults and the combined slats and flaps fault, with
// the step clock of a new start, the hot-start steps and the start-valve tag on the fake clock.
#include <tuple>

#include "core/failure_codes.h"
#include "core/state/engine_data.h"
#include "core/state/type_data.h"
#include "procedure_golden.h"

namespace {

// Clears engine, type, sim and sim-flag state before the base reset. These are the globals the
// start and hot-start rows set.
class StartCabinProcedures : public ProcedureGolden {
  protected:
    void ResetForRow() override {
        Engines = {};
        TypeData = {};
        Sim = {};
        SimFlags = {};
        ProcedureGolden::ResetForRow();
    }
};

// The first rows give only a failure number and no code. Numbers 31 and 32 give the FWC titles
// with stepAfter 0. The same number 31 with kFailFwc1Fault gives stepAfter 1, which is the
// difference these rows check.
TEST_F(StartCabinProcedures, WarningAndDisplayComputers) {
    CheckRows({
        {.name = "FWC 1 fault, a failure number without a code: the limit, not the step",
         .state = [] { Ecam.FailureCode = 31; },
         .text = "auFWCn FWC 1 FAULT",
         .pageLimit = 1,
         .stepAfter = 0},
        {.name = "FWC 2 fault",
         .state = [] { Ecam.FailureCode = 32; },
         .text = "auFWCn FWC 2 FAULT",
         .pageLimit = 1,
         .stepAfter = 0},
        {.name = "FWC 1 fault with its code: the epilogue gives the first page",
         .code = kFailFwc1Fault,
         .state = [] { Ecam.FailureCode = 31; },
         .text = "auFWCn FWC 1 FAULT",
         .pageLimit = 1,
         .stepAfter = 1},
        {.name = "FWC 1+2 lists what is lost, no caution",
         .code = kFailFwc12Fault,
         .text = "auFWCn FWC 1+2 FAULT| b-MONITOR SYS| b-MONITOR OVERHEAD PANEL"
                 "#%wuNOT AVAILn%aECAM WRNNG%aALTS ALERT%STATUS%A/CALL OUT%MEMO",
         .pageLimit = 1},
        {.name = "SDAC 1",
         .code = kFailSdac1Fault,
         .text = "auFWSn SDAC 1 FAULT",
         .alertKey = " 3100041",
         .pageLimit = 1},
        {.name = "SDAC 2",
         .code = kFailSdac2Fault,
         .text = "auFWSn SDAC 2 FAULT",
         .alertKey = " 3100042",
         .pageLimit = 1},
        {.name = "SDAC 1+2",
         .code = kFailSdac12Fault,
         .text = "auFWSn SDAC 1+2 FAULT| b-MONITOR OVERHEAD PANEL| b-ECAM ENG FUEL F/CTL"
                 "| b WHEEL SYS PAGES AVAIL",
         .alertKey = " 3100043",
         .pageLimit = 1},
        {.name = "DMC 1, switch to be set",
         .code = kFailDmc1Fault,
         .text = "auEISn DMC 1 FAULT|b -EIS DMC SWITCH...CAPT 3",
         .alertKey = " 3100011",
         .pageLimit = 1},
        {.name = "DMC 1, switch already set: the title only",
         .code = kFailDmc1Fault,
         .state = [this] { Put("EISDMCSwitch", 1); },
         .text = "auEISn DMC 1 FAULT",
         .alertKey = " 3100011",
         .pageLimit = 1},
        {.name = "DMC 2",
         .code = kFailDmc2Fault,
         .text = "auEISn DMC 2 FAULT|b -EIS DMC SWITCH....F/O 3",
         .alertKey = " 3100012",
         .pageLimit = 1},
        {.name = "DMC 3",
         .code = kFailDmc3Fault,
         .text = "auEISn DMC 3 FAULT",
         .alertKey = " 3100020",
         .pageLimit = 1},
    });
}

// DataInvalid1 follows the SDAC 1+2 code on each call. It is 1 while the code is set and back to 0
// on the first call after the code is cleared.
TEST_F(StartCabinProcedures, SdacBothLostMarksTheDataInvalidOnlyWhileActive) {
    ResetForRow();
    Ecam.AtaCode = kFailSdac12Fault;
    Call();
    EXPECT_EQ(SimFlags.DataInvalid1, 1);
    Ecam.AtaCode = 0;
    Call();
    EXPECT_EQ(SimFlags.DataInvalid1, 0);
}

// The N2 thresholds seen in these rows are as follows. A stall at 30 % shows text. Engine 1 at 20
// % shows nothing, but engine 2 at 20 % still raises its key. The ignition fault at 22 % shows
// nothing.
TEST_F(StartCabinProcedures, EngineStartFaults) {
    // Sets both engines' N2 in one step, so each row states engine 1 and engine 2 explicitly.
    const auto n2 = [](double e1, double e2) {
        Engines.Eng1N2 = e1;
        Engines.Eng2N2 = e2;
    };
    CheckRows({
        {.name = "engine 1 stall, companion number",
         .state =
             [&] {
                 // Failure number 81 with no code reaches the same stall text. The row gives no
                 // page limit.
                 Ecam.FailureCode = 81;
                 n2(30, 0);
             },
         .text = "auENG 1n START FAULT|  aENG STALL",
         .alertKey = "eng1stall"},
        {.name = "engine 1 stall by code, a hung start on engines that report one",
         .code = kFailEng1StartStall,
         .state =
             [&] {
                 n2(30, 0);
                 // With IsPW set, the stall line reads HUNG START instead of ENG STALL.
                 TypeData.IsPW = true;
             },
         .text = "auENG 1n START FAULT|  aHUNG START",
         .alertKey = "eng1stall",
         .pageLimit = 1},
        {.name = "engine 1 stall with the master on: a new start first",
         .code = kFailEng1StartStall,
         .state =
             [&, this] {
                 n2(30, 0);
                 // cutoffl at 1 adds the NEW START IN PROGRESS line while the stall is new; the
                 // 30-second test below shows it turning into the master-off line.
                 Put("cutoffl", 1);
             },
         .text = "auENG 1n START FAULT|  aENG STALL|  b*NEW START IN PROGRESS",
         .alertKey = "eng1stall",
         .pageLimit = 1},
        {.name = "engine 1 stall at 20 % N2: nothing at all",
         .code = kFailEng1StartStall,
         .state = [&] { n2(20, 0); },
         .pageLimit = 1},
        {.name = "engine 2 stall at 20 % N2: no text but the key",
         .code = kFailEng2StartStall,
         .state = [&] { n2(0, 20); },
         .alertKey = "eng2stall",
         .pageLimit = 1},
        {.name = "engine 2 stall",
         .state =
             [&, this] {
                 Ecam.FailureCode = 82;
                 n2(0, 30);
                 Put("cutoffr", 1);
             },
         .text = "auENG 2n START FAULT|  aENG STALL|  b*NEW START IN PROGRESS",
         .alertKey = "eng2stall"},
        {.name = "engine 2 ignition fault",
         .code = kFailEng2StartIgnitionFault,
         .state =
             [&, this] {
                 n2(0, 30);
                 Put("cutoffr", 1);
             },
         .text = "auENG 2n START FAULT|  aENG 2 IGNITION FAULT| b*NEW START IN PROGRESS",
         .alertKey = "eng2ign",
         .pageLimit = 1},
        {.name = "engine 2 ignition fault below 22 % N2: nothing",
         .code = kFailEng2StartIgnitionFault,
         .state = [&] { n2(0, 22); },
         .pageLimit = 1},
        {.name = "hot start not yet begun: four pages, no text",
         .code = kFailEng1StartEgtOverlimit,
         .state = [] { Engines.Eng1EGT = 600; },
         .pageLimit = 4},
        {.name = "hot start above 640: step 2, the master by the failure mode",
         .code = kFailEng1StartEgtOverlimit,
         .state =
             [this] {
                 // Above 640 the procedure is on step 2. With AtaMode 4 and the master on, the
                 // action is ENG MASTER 1 OFF. The engine-2 row with mode 1 gets NEW START
                 // instead.
                 Engines.Eng1EGT = 650;
                 Ecam.AtaMode = 4;
                 Put("cutoffl", 1);
             },
         .text = "auENG 1n START FAULT|  aEGT OVERLIMIT| b-ENG MASTER 1.........OFF",
         .alertKey = "eng1hotst",
         .pageLimit = 4},
        {.name = "engine 2 hot start, other mode: a new start",
         .code = kFailEng2StartEgtOverlimit,
         .state =
             [this] {
                 Engines.Eng2EGT = 700;
                 Ecam.AtaMode = 1;
                 Put("cutoffr", 1);
             },
         .text = "auENG 2n START FAULT| aEGT OVERLIMIT| b*NEW START IN PROGRESS",
         .alertKey = "eng2hotst",
         .pageLimit = 4},
    });
}

// The NEW START line holds at 30 s and becomes the master-off line at 30.5 s, so the switch needs
// strictly more than 30 s. Putting cutoffl back to 0 then leaves the title alone.
TEST_F(StartCabinProcedures, NewStartGivesWayToMasterOffAfterThirtySeconds) {
    ResetForRow();
    Ecam.AtaCode = kFailEng1StartStall;
    Engines.Eng1N2 = 30;
    Put("cutoffl", 1);
    const std::string title = "auENG 1n START FAULT|  aENG STALL";
    Call();
    EXPECT_EQ(Ecam.EcamMsgText, title + "|  b*NEW START IN PROGRESS");
    Advance(30);
    Call();
    EXPECT_EQ(Ecam.EcamMsgText, title + "|  b*NEW START IN PROGRESS") << "30 s is not past";
    Advance(0.5);
    Call();
    EXPECT_EQ(Ecam.EcamMsgText, title + "|  b-ENG MASTER 1.........OFF");
    Put("cutoffl", 0);
    Call();
    EXPECT_EQ(Ecam.EcamMsgText, title);
}

// For engine 1, 650 gives step 2, and 400 stays on step 2. At 290 the procedure goes through step
// 3 to step 4 in one call and stamps FailureStepStart with the current time.
TEST_F(StartCabinProcedures, HotStartStepsFollowTheEgt) {
    ResetForRow();
    Ecam.AtaCode = kFailEng1StartEgtOverlimit;
    Engines.Eng1EGT = 650;
    Call();
    EXPECT_EQ(Ecam.EcamPageStep, 2);
    Engines.Eng1EGT = 400;
    Call();
    EXPECT_EQ(Ecam.EcamPageStep, 2) << "cooling, not cool";
    Engines.Eng1EGT = 290;
    Call();
    EXPECT_EQ(Ecam.EcamPageStep, 4) << "below 300: step 3 and on to 4 in one frame";
    EXPECT_EQ(Ecam.EcamPageLimit, 4);
    EXPECT_EQ(Ecam.FailureStepStart, now_);

    // A step 3 reached by CLR waits for 300 on engine 1 and 560 on engine 2.
    for (const auto& [code, egt, step] : {std::tuple{kFailEng1StartEgtOverlimit, 400.0, 3},
                                          std::tuple{kFailEng2StartEgtOverlimit, 400.0, 4},
                                          std::tuple{kFailEng2StartEgtOverlimit, 600.0, 3}}) {
        // Labels any failure in this iteration with the failure code.
        SCOPED_TRACE(code);
        Ecam.AtaCode = code;
        Ecam.EcamPageStep = 3;
        // Both EGTs get the same value, so the engine-1 and engine-2 cases differ only by their
        // threshold: 300 for engine 1 and 560 for engine 2.
        Engines.Eng1EGT = Engines.Eng2EGT = egt;
        Call();
        EXPECT_EQ(Ecam.EcamPageStep, step);
    }
}

// Before the master is on, the tag is "before", the text is empty, the limit is 2 and the step is
// 1. With the master on, the step becomes 2, SD page 1 is called, the step clock restarts and the
// key is eng1svno. Each action line then drops as its input is reset.
TEST_F(StartCabinProcedures, StartValveNotOpenOnceTheMasterIsOn) {
    ResetForRow();
    Ecam.AtaCode = kFailEng1StartValve;
    Call();
    EXPECT_EQ(Ecam.SysStateTag, "before");
    EXPECT_EQ(Ecam.EcamMsgText, "") << "nothing until the master is on";
    EXPECT_EQ(Ecam.EcamPageLimit, 2);
    EXPECT_EQ(Ecam.EcamPageStep, 1);

    // The APU bleed and cross-bleed at 1 produce the APU BLEED and X BLEED lines after the master
    // is on.
    Put("cutoffl", 1);
    Put("APUbleed", 1);
    Put("CrossBleed", 1);
    Call();
    EXPECT_EQ(Ecam.EcamPageStep, 2);
    EXPECT_EQ(Ecam.FailureSdPage, 1);
    EXPECT_EQ(Ecam.FailureStepStart, now_);
    EXPECT_EQ(Ecam.CurAlertKey, "eng1svno");
    EXPECT_EQ(Ecam.EcamMsgText,
              "auENG 1n START VALVE FAULT|  aSTART VALVE NOT OPEN|b -APU BLEED..........OFF|"
              "b -X BLEED...........SHUT|b -ENG MASTER 1.......OFF|");

    Put("APUbleed", 0);
    Put("CrossBleed", 0);
    Put("cutoffl", 0);
    Call();
    EXPECT_EQ(Ecam.EcamMsgText, "auENG 1n START VALVE FAULT|  aSTART VALVE NOT OPEN|")
        << "done actions leave no gap; step 2 keeps the title";
    EXPECT_EQ(Ecam.CurAlertKey, "") << "the key is raised only while the master is on";
}

// The tag selects the branch. "after" and "notclose" give NOT CLOSED with the key eng1svnc or
// eng2svnc. "before" gives NOT OPEN with eng2svno. An ENG MASTER line appears only while the
// matching cutoff is at 1.
TEST_F(StartCabinProcedures, StartValveNotClosed) {
    CheckRows({
        {.name = "engine 1, master on at onset: nothing on step 1",
         .code = kFailEng1StartValve,
         .state = [this] { Put("cutoffl", 1); },
         .pageLimit = 2},
        {.name = "engine 1 on step 2",
         .code = kFailEng1StartValve,
         .state = [] { Ecam.SysStateTag = "after"; },
         .step = 2,
         .text = "auENG 1n START VALVE FAULT|  aSTART VALVE NOT CLOSED|",
         .alertKey = "eng1svnc",
         .sdPage = 1,
         .pageLimit = 2},
        {.name = "engine 2 told by the engine display, with its own key and master",
         .code = kFailEng2StartValve,
         .state =
             [this] {
                 // Tag "notclose" with cutoffr at 1 adds the ENG MASTER 2 OFF line under NOT
                 // CLOSED.
                 Ecam.SysStateTag = "notclose";
                 Put("cutoffr", 1);
             },
         .text = "auENG 2n START VALVE FAULT|  aSTART VALVE NOT CLOSED|b -ENG MASTER 2.......OFF|",
         .alertKey = "eng2svnc",
         .sdPage = 1,
         .pageLimit = 2},
        {.name = "engine 2 not open has its own key",
         .code = kFailEng2StartValve,
         .state =
             [this] {
                 Ecam.SysStateTag = "before";
                 Put("cutoffr", 1);
             },
         .text = "auENG 2n START VALVE FAULT|  aSTART VALVE NOT OPEN|b -ENG MASTER 2.......OFF|",
         .alertKey = "eng2svno",
         .sdPage = 1,
         .pageLimit = 2},
    });
}

// Number 120 on the first call expects SD page 3. With the step preset to 1 the row expects no
// page, so the page is called only once. For number 122 the MODE SEL line drops when compmode is
// 1, and the MAN V/S CTL line stays.
TEST_F(StartCabinProcedures, CabinPressureAndSlatsFlaps) {
    CheckRows({
        {.name = "system 1 on the first call: the PRESS page, no caution",
         .state = [] { Ecam.FailureCode = 120; },
         .text = "auCAB PRn SYS 1 FAULT",
         .sdPage = 3,
         .pageLimit = 1},
        {.name = "system 1 later: the page is not called again",
         .state = [] { Ecam.FailureCode = 120; },
         .step = 1,
         .text = "auCAB PRn SYS 1 FAULT",
         .pageLimit = 1},
        {.name = "system 2",
         .state = [] { Ecam.FailureCode = 121; },
         .text = "auCAB PRn SYS 2 FAULT",
         .sdPage = 3,
         .pageLimit = 1},
        {.name = "systems 1+2, mode selector to be set",
         .state = [] { Ecam.FailureCode = 122; },
         .text = "auCAB PRn SYS 1+2 FAULT|b -MODE SEL............MAN|b -MAN V/S CTL.....AS RQRD",
         .alertKey = "cabsys1+2",
         .sdPage = 3,
         .pageLimit = 1},
        {.name = "systems 1+2 in manual",
         .state =
             [this] {
                 Ecam.FailureCode = 122;
                 // compmode at 1 removes the MODE SEL line and keeps the MAN V/S CTL line.
                 Put("compmode", 1);
             },
         .text = "auCAB PRn SYS 1+2 FAULT|b -MAN V/S CTL.....AS RQRD",
         .alertKey = "cabsys1+2",
         .sdPage = 3,
         .pageLimit = 1},
        {.name = "slats and flaps: two titles from one literal",
         .code = kFailFlapsSlatsFault,
         .text = "auF/CTLn SLATS FAULT|auF/CTLn FLAPS FAULT|",
         .alertKey = "flphinop",
         .pageLimit = 1},
    });
}

}  // namespace

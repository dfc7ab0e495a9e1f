// Golden tables of the APU fire and shut-down procedures, the automatic extinguishing on the
// test clock, the ENG page of the engine fire tests and the ground configuration alerts.
#include "core/failure_codes.h"
#include "core/sysvar_map.h"
#include "ecam/warnings/markup.h"
#include "fire_fuel_fixture.h"

namespace {

// Rows of the APU fire and ground configuration procedures, each started on the ground; rows that
// are meant to be in flight set Sim.OnGround to 0 in their own state.
class ApuFireGroundProcedures : public FireFuelProcedures {
  protected:
    // The base reset runs first, so the ground flag set after it is not cleared again before the
    // row's state runs.
    void ResetForRow() override {
        FireFuelProcedures::ResetForRow();
        Sim.OnGround = 1;
    }
    // Gives the offset of a named system variable, or -1 when the name is unknown, so that a row's
    // writes can name the variable it expects to change.
    static int32_t OffsetOf(const char* name) {
        const SysVarDef* def = LookupSysVar(name);
        return def ? def->offset : -1;
    }
};

// Lines shared by several expected texts; kMaster31 and kMaster30 differ only in DotText's last
// argument, and each procedure expects the one it prints.
const std::string kPush = "|b" + DotText(" -APU FIRE P/B", "PUSH", 31);
const std::string kAtc = "|b" + DotText(" -ATC", "NOTIFY", 31);
const std::string kMaster31 = "|b" + DotText(" -MASTER SW", "OFF", 31);
const std::string kMaster30 = "|b" + DotText(" -MASTER SW", "OFF", 30);

// Each row sets a failure code and/or a state and expects the message text, the warning or alert
// key and the system page. A fire status of 55 alone, with no code, still gives the APU FIRE
// warning.
TEST_F(ApuFireGroundProcedures, ApuFire) {
    CheckRows({
        {.name = "fire on the ground without a code: push the button, no automatic step",
         .state = [] { Ecam.FireStatus = 55; },
         .text = "ruAPU FIREn" + kPush + kAtc,
         .warningKey = "apufire",
         .sdPage = 7},
        {.name = "the fire code: one page from the epilogue",
         .code = kFailApuFireA,
         .text = "ruAPU FIREn" + kPush + kAtc,
         .warningKey = "apufire",
         .sdPage = 7,
         .pageLimit = 1},
        {.name = "in flight, button just pushed: the agent countdown at 10",
         .code = kFailApuFireB,
         .state =
             [this] {
                 // In flight with the button pushed at this very moment, the agent line counts
                 // down from the full 10 s.
                 Ecam.FireStatus = 55;  // as the intake derives it from the code
                 Sim.OnGround = 0;
                 Put("APUFireHandlePull", 1);
                 Put("apumasteron", 1);
                 Ecam.FireHandleTime = now_;
             },
         .text = "ruAPU FIREn| b" + DotText("-AGENT AFT  10S", "DISCH", 30) + kMaster31 + kAtc,
         .warningKey = "apufire",
         .sdPage = 7,
         .pageLimit = 1},
        {.name = "in flight, 10.5 s after the push: the white agent line",
         .code = kFailApuFireA,
         .state =
             [this] {
                 Ecam.FireStatus = 55;
                 Sim.OnGround = 0;
                 Put("APUFireHandlePull", 1);
                 // The push lies 10.5 s back, past the 10 s countdown, so the agent line loses its
                 // count and changes its markup.
                 Ecam.FireHandleTime = now_ - 10.5;
             },
         .text = "ruAPU FIREn| w" + DotText("-AGENT", "DISCH", 30) + kAtc,
         .warningKey = "apufire",
         .sdPage = 7,
         .pageLimit = 1},
        {.name = "agent discharged: no agent line; on the ground never one",
         .code = kFailApuFireA,
         .state =
             [this] {
                 Sim.OnGround = 0;
                 Put("APUFireHandlePull", 1);
                 Put("APUBotDischarged", 1);
                 // Once the agent is discharged the agent line goes, and the page stays at the
                 // failure page already set (3) instead of 7.
                 Ecam.FailureSdPage = 3;
             },
         .text = "ruAPU FIREn" + kAtc,
         .warningKey = "apufire",
         .sdPage = 3,
         .pageLimit = 1},
        {.name = "a fire test in flight: the same text with a closing break",
         .state =
             [this] {
                 Sim.OnGround = 0;
                 // The test switch alone, with no fire, gives the fire text under its own key and
                 // with one more break at the end.
                 Put("TestExtAPU", 1);
             },
         .text = "ruAPU FIREn" + kPush + kAtc + "|",
         .warningKey = "apufiretest",
         .sdPage = 7},
        {.name = "fire out in flight, agent discharged, master on",
         .state =
             [this] {
                 Ecam.FireStatus = 55;
                 Sim.OnGround = 0;
                 // A fire that is out turns the warning into the apuemer alert; in flight with the
                 // master on, it is EMER SHUT DOWN with the MASTER SW line.
                 Put("fireout", 1);
                 Put("APUBotDischarged", 1);
                 Put("apumasteron", 1);
             },
         .text = "auAPUn EMER SHUT DOWN" + kMaster30,
         .alertKey = "apuemer"},
        {.name = "fire out on the ground, master off: the title alone",
         .code = kFailApuFireA,
         .state =
             [this] {
                 // On the ground with the master off, the same alert reads AUTO SHUT DOWN with no
                 // line under it.
                 Put("fireextinguished", 1);
                 Put("APUBotDischarged", 1);
             },
         .text = "auAPUn AUTO SHUT DOWN",
         .alertKey = "apuemer",
         .pageLimit = 1},
        {.name = "fire out, agent not discharged: the master line below the earlier text",
         .state =
             [this] {
                 // A low left-wing fuel level with crossfeed on is also set, so the fuel text
                 // comes first and the master line follows after its empty rows.
                 Ecam.FireStatus = 55;
                 Sim.FuelLeft = 1000;
                 Put("fuelcrossfeed", 1);
                 Put("fireout", 1);
                 Put("apumasteron", 1);
             },
         .text =
             "auFUELn L WING TK LO LVL|w .IF NO FUEL LEAK AND|w  FUEL IMBALANCE||||" + kMaster30,
         .alertKey = "apuemer"},
    });
}

// On the ground each row places the failure time further back and expects one write per threshold:
// at 4 s nothing, past 4 s the button is pushed, past 6 s the bottle is discharged, past 13 s the
// APU is shut down or its start is deselected.
TEST_F(ApuFireGroundProcedures, AutomaticExtinguishingOnTheGround) {
    // The offsets are looked up once here so the rows below can name their expected writes by
    // offset.
    const int32_t handle = OffsetOf("apufirehandlepull");
    const int32_t bottle = OffsetOf("apubotdischarge");
    const int32_t mode = OffsetOf("apumode");
    const int32_t start = OffsetOf("apustarton");
    CheckRows({
        {.name = "4 s after the code: nothing yet",
         .code = kFailApuFireA,
         .state = [this] { Ecam.ApuFailureTime = now_ - 4; },
         .step = 1,
         .text = "ruAPU FIREn" + kPush + kAtc,
         .warningKey = "apufire",
         .sdPage = 7,
         .pageLimit = 1},
        {.name = "just over 4 s: the push-button is pushed before the text is built",
         .code = kFailApuFireA,
         .state = [this] { Ecam.ApuFailureTime = now_ - 4.1; },
         .step = 1,
         .text = "ruAPU FIREn" + kAtc,
         .warningKey = "apufire",
         .sdPage = 7,
         .pageLimit = 1,
         .writes = {{handle, 2}}},
        {.name = "over 6 s, button pushed: the agent is discharged",
         .code = kFailApuFireA,
         .state =
             [this] {
                 Ecam.ApuFailureTime = now_ - 6.1;
                 Put("apufirehandlepull", 1);
             },
         .step = 1,
         .text = "ruAPU FIREn" + kAtc,
         .warningKey = "apufire",
         .sdPage = 7,
         .pageLimit = 1,
         .writes = {{bottle, 128 + 16}}},  // the APU battery bit of the byte stays
        {.name = "over 13 s with the APU running: shut down",
         .code = kFailApuFireB,
         .state =
             [this] {
                 Ecam.ApuFailureTime = now_ - 13.1;
                 Put("apufirehandlepull", 1);
                 Put("apubotdischarge", 1);
                 Put("apun", 95);
             },
         .step = 1,
         .text = "ruAPU FIREn" + kAtc,
         .warningKey = "apufire",
         .sdPage = 7,
         .pageLimit = 1,
         .writes = {{mode, 4}}},
        {.name = "over 13 s with the APU spun down: the start is deselected",
         .code = kFailApuFireB,
         .state =
             [this] {
                 // At 20 s, with the APU N at 50, the row expects the start to be deselected
                 // instead of mode 4, which the 95 of the row above gives.
                 Ecam.ApuFailureTime = now_ - 20;
                 Put("apufirehandlepull", 1);
                 Put("apubotdischarge", 1);
                 Put("apustarton", 1);
                 Put("apun", 50);
             },
         .step = 1,
         .text = "ruAPU FIREn" + kAtc,
         .warningKey = "apufire",
         .sdPage = 7,
         .pageLimit = 1,
         .writes = {{start, 2}}},
        {.name = "no automatic step in flight",
         .code = kFailApuFireA,
         .state =
             [this] {
                 // In flight the same 20 s pass brings no write, and the PUSH line stays in the
                 // text.
                 Sim.OnGround = 0;
                 Ecam.ApuFailureTime = now_ - 20;
                 Put("apun", 95);
             },
         .step = 1,
         .text = "ruAPU FIREn" + kPush + kAtc,
         .warningKey = "apufire",
         .sdPage = 7,
         .pageLimit = 1},
        {.name = "no automatic step during the test",
         .code = kFailApuFireA,
         .state =
             [this] {
                 Put("TestExtAPU", 1);
                 Ecam.ApuFailureTime = now_ - 20;
             },
         .step = 1,
         .text = "ruAPU FIREn" + kPush + kAtc + "|",
         .warningKey = "apufiretest",
         .sdPage = 7,
         .pageLimit = 1},
        {.name = "no automatic step once the fire is out",
         .code = kFailApuFireA,
         .state =
             [this] {
                 Put("fireout", 1);
                 Ecam.ApuFailureTime = now_ - 20;
             },
         .step = 1,
         .alertKey = "apuemer",
         .pageLimit = 1},
    });
}

// Until the button is pushed, FireHandleTime follows the clock, so the countdown starts at the
// push. After 3.5 s, 10 - 3.5 = 6.5 s remain, which shows as "7S". After 7 s more, 10.5 s have
// passed and the white agent line is expected.
TEST_F(ApuFireGroundProcedures, PushButtonTimeFollowsTheClockUntilPushed) {
    ResetForRow();
    Ecam.FireStatus = 55;
    Sim.OnGround = 0;
    // The fire in flight with the handle not pulled: this pass sets FireHandleTime to the current
    // clock.
    Pass();
    EXPECT_EQ(Ecam.FireHandleTime, now_);
    Put("APUFireHandlePull", 1);
    Advance(3.5);
    Pass();
    EXPECT_NE(Ecam.EcamMsgText.find("-AGENT AFT  7S"), std::string::npos) << Ecam.EcamMsgText;
    Advance(7);
    Pass();
    EXPECT_NE(Ecam.EcamMsgText.find("| w" + DotText("-AGENT", "DISCH", 30)), std::string::npos);
}

// An engine fire test calls page 1 when no page is called yet, and an APU fire in the same pass
// keeps page 1 while its warning key wins.
TEST_F(ApuFireGroundProcedures, EngineFireTestCallsTheEngPageOnlyWhenNoneIsCalled) {
    ResetForRow();
    Put("testextr", 1);
    Pass();
    EXPECT_EQ(Ecam.FailureSdPage, 1);
    ResetForRow();
    Ecam.FireStatus = 55;  // the APU page comes later in the call
    Put("testextl", 1);
    Pass();
    EXPECT_EQ(Ecam.FailureSdPage, 1);
    EXPECT_EQ(Ecam.CurWarningKey, "apufire");
}

TEST_F(ApuFireGroundProcedures, GroundConfiguration) {
    // Both engines at N1 20, the parking brake set and TakeoffThrust at -1 make the state that
    // raises the PARK BRK ON warning.
    const auto running = [] {
        Engines.Eng1N1 = Engines.Eng2N1 = 20;
        Sim.ParkBrakeSet = 1;
        Ecam.TakeoffThrust = -1;
    };
    // Rows that give only a name and a state expect neither the warning nor the alert.
    CheckRows({
        {.name = "parking brake set with take-off thrust",
         .state = running,
         .text = "ruCONFIG:n PARK BRK ON|",
         .warningKey = "cnfprk"},
        {.name = "and the brake accumulator low: both, appended",
         .state =
             [this, running] {
                 running();
                 // An accumulator pressure of 199 adds the BRK ACCU LO PR alert after the
                 // configuration warning, in the same text.
                 Put("brakeaccupress", 199);
             },
         .text = "ruCONFIG:n PARK BRK ON|auBRAKES:n BRK ACCU LO PR|",
         .warningKey = "cnfprk",
         .alertKey = "brkaccu"},
        {.name = "the accumulator after an oil warning that ends its row open: a row of its own",
         .state =
             [this] {
                 Engines.Eng1N1 = Engines.Eng2N1 = 20;
                 // Engine 2 oil pressure at 5 against 60 on engine 1, with the start selector on
                 // and N2 at 60, gives the oil warning on page 1; the accumulator alert then takes
                 // a row of its own.
                 Engines.Eng1N2 = Engines.Eng2N2 = 60;
                 Put("startselect", 1);
                 Systems.Eng1OilPress = 60;
                 Systems.Eng2OilPress = 5;
                 Put("brakeaccupress", 199);
             },
         .text = "ruENG 2n OIL LO PR|auBRAKES:n BRK ACCU LO PR|",
         .warningKey = "oil2lopr",
         .alertKey = "brkaccu",
         .sdPage = 1},
        {.name = "one engine at N1 0: neither",
         .state =
             [this, running] {
                 running();
                 Put("brakeaccupress", 0);
                 // One engine at N1 0 is enough to drop the configuration warning.
                 Engines.Eng2N1 = 0;
             }},
        {.name = "systems companion not reporting: neither",
         .state =
             [this, running] {
                 running();
                 Put("brakeaccupress", 0);
                 // Without data from the systems companion, neither the warning nor the alert is
                 // raised.
                 SimFlags.SystemsData1 = 0;
             }},
        {.name = "in flight: neither",
         .state =
             [this, running] {
                 running();
                 Put("brakeaccupress", 0);
                 Sim.OnGround = 0;
             }},
        {.name = "an APU fire: the fire instead",
         .state =
             [this, running] {
                 running();
                 Put("brakeaccupress", 0);
                 // An APU fire in the same state is expected in place of the configuration
                 // warning, with the fire page 7.
                 Ecam.FireStatus = 55;
             },
         .text = "ruAPU FIREn" + kPush + kAtc,
         .warningKey = "apufire",
         .sdPage = 7},
    });
}

}  // namespace

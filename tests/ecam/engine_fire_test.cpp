// Golden tables of the engine fire procedures and their agent countdowns on the test clock.
#include "core/failure_codes.h"
#include "ecam/warnings/markup.h"
#include "fire_fuel_fixture.h"

namespace {

// Checks the engine fire procedures by comparing the text they build in Ecam.EcamMsgText with
// golden rows through CheckRows, and by stepping the test clock with Advance between calls to
// Pass. Fire sets the shared state every row starts from: the fire status (51 for engine 1, 52 for
// engine 2), the air or ground flag, turning engines, levers forward and both master switches on.
// Each row then changes only the inputs it tests. AgentLines reduces the text to the agent items
// it holds, so the timer tests can check which agent line is shown without matching whole
// procedures.
class EngineFireProcedures : public FireFuelProcedures {
  protected:
    // The base reset runs first, so the radio altitude set after it holds in every row and in
    // every timer test that calls this between steps.
    void ResetForRow() override {
        FireFuelProcedures::ResetForRow();
        Sim.RadioAltSmooth = 10000;
    }
    // An engine on fire with its master switches on, the lever forward and the engine turning.
    void Fire(int16_t status, bool onGround) {
        // With the levers at 1000 and the cutoffs at 1, the THR LEVER and ENG MASTER lines of the
        // drill stay open until a row moves the lever back or switches the master off.
        Ecam.FireStatus = status;
        Sim.OnGround = onGround ? 1 : 0;
        Engines.Eng1N1 = Engines.Eng2N1 = 40;
        Put("throttle1", 1000);
        Put("throttle2", 1000);
        Put("cutoffl", 1);
        Put("cutoffr", 1);
    }
    // The order of the fixed list, not the order in the text, gives the order of the result, and
    // found items are joined by "/", so "" means no agent item at all; "-AGENT 1." is the plain
    // first-agent line, kept apart from its countdown form "-AGENT 1 AFTER".
    std::string AgentLines() const {
        const std::string t = Ecam.EcamMsgText;
        std::string out;
        for (const char* item : {"-AGENT 1 AFTER", "-AGENT 1.", ".IF FIRE AFTER", "-AGENT 2"})
            if (t.find(item) != std::string::npos)
                out += std::string(out.empty() ? "" : "/") + item;
        return out;
    }
};

// Width 30 fits the drill lines, whose prefix ends in a space or colour letter; the shut-down
// lines use width 31 with the space moved into the item.
std::string Line(const std::string& prefix, const std::string& item, const std::string& value) {
    return prefix + DotText(item, value, 30);
}
// Every row's expected text ends with "#" and this column, so a row's system pages are checked
// along with its procedure.
const std::string kRightColumn = "%a*AIR BLEED%a*ELEC%a*HYD";
// The shut-down part with the selector not at 2 and no bleed or anti-ice lines: the IGN line is
// present and the X BLEED and WING ANTI ICE lines are not.
const std::string kShutDown1 = "auENG 1n sSHUT DOWNt|b" + DotText(" -ENG MOD SEL", "IGN", 31) +
                               "|w  .IF NO FUEL LEAK:|b" + DotText(" -IMBALANCE", "MONITOR", 31) +
                               "|b AVOID ICING CONDITIONS";

TEST_F(EngineFireProcedures, EngineOneFire) {
    // On the ground the drill lists both agents, the other engine's master and the cabin crew,
    // none of which the flight rows show.
    const std::string groundDrill =
        "ruENG 1 FIREnb" + Line("|b ", "-THR LEVER 1", "IDLE") +
        Line("| ", "-ENG MASTER 1", "OFF") + Line("| ", "-ENG 1 FIRE P/B", "PUSH") +
        Line("| b", "-AGENT 1", "DISCH") + Line("| b", "-AGENT 2", "DISCH") +
        Line("| ", "-ENG MASTER 2", "OFF") + Line("| b", "-ATC", "NOTIFY") +
        Line("| b", "-CABIN CREW", "ALERT") + "|";
    // Only the row that gives the failure code on its first call expects the chime 5003; the same
    // code with step 1 expects no sound.
    CheckRows({
        {.name = "on the ground, nothing done: the whole drill, no shut-down part yet",
         .state = [this] { Fire(51, true); },
         .text = groundDrill + "#" + kRightColumn,
         .warningKey = "eng1fire",
         .pageLimit = 4},
        {.name = "with the failure code: the chime on the first call",
         .code = kFailEng1FireA,
         .state = [this] { Fire(51, true); },
         .text = groundDrill + "#" + kRightColumn,
         .warningKey = "eng1fire",
         .pageLimit = 4,
         .sounds = {5003}},
        {.name = "no chime on a later page",
         .code = kFailEng1FireA,
         .state = [this] { Fire(51, true); },
         .step = 1,
         .text = groundDrill + "#" + kRightColumn,
         .warningKey = "eng1fire",
         .pageLimit = 4},
        {.name = "in flight, drill done but the button: red LAND ASAP",
         .state =
             [this] {
                 Fire(51, false);
                 // The lever back to 500 and the master off remove the THR LEVER 1 and ENG MASTER
                 // 1 lines; with the button not pulled, its line stays and LAND ASAP is red.
                 Put("throttle1", 500);
                 Put("cutoffl", 0);
             },
         .text = "ruENG 1 FIREnb" + Line("| ", "-ENG 1 FIRE P/B", "PUSH") +
                 Line("| b", "-ATC", "NOTIFY") + "|#%rLAND ASAP" + kRightColumn,
         .warningKey = "eng1fire",
         .pageLimit = 4},
        {.name = "the lever detent decides the lever line when the companion gives one",
         .state =
             [this] {
                 Fire(51, false);
                 Put("throttle1", 0);
                 Put("ENG1FireHandlePull", 1);
                 Put("LBotDischarged", 1);
                 Put("RBotDischarged", 1);
                 Put("cutoffl", 0);
                 // With AirbusExtra5 set, the two detent fields decide the lever line, so THR
                 // LEVER 1 stays although throttle1 is 0; their differing values also bring AUTO
                 // FLT into the column.
                 AutoFlight.AirbusExtra5Low = 2;
                 AutoFlight.AirbusExtra5High = 3;
                 AutoFlight.AirbusExtra5 = 1;
                 // Both bottles discharged and the discharge time far back remove every agent
                 // line.
                 Ecam.Agent1DischTime = 900;  // discharged long ago
             },
         .text = "ruENG 1 FIREnb" + Line("|b ", "-THR LEVER 1", "IDLE") +
                 Line("| b", "-ATC", "NOTIFY") + "|#%rLAND ASAP%aAUTO FLT" + kRightColumn,
         .warningKey = "eng1fire",
         .pageLimit = 4},
        {.name = "fire out in flight, engine run down: shut-down part, amber LAND ASAP",
         .state =
             [this] {
                 Fire(51, false);
                 Put("fireout", 1);
                 // Fire out with N1 at 5 gives the shut-down part in place of the drill and turns
                 // LAND ASAP amber.
                 Engines.Eng1N1 = 5;
             },
         .text = kShutDown1 + "#%aLAND ASAP" + kRightColumn,
         .warningKey = "eng1fire",
         .alertKey = "eng1fire",
         .pageLimit = 4},
        {.name = "run down with cross-bleed and wing anti-ice on and the selector at IGN",
         .state =
             [this] {
                 Fire(51, true);
                 Put("fireextinguished", 1);
                 Put("startselect", 2);
                 Put("CrossBleed", 1);
                 Put("antiicewing", 1);
                 // N1 at 11.9 still counts as run down here; the cross-bleed and wing anti-ice
                 // inputs each add their own line, and the selector at 2 removes the IGN line.
                 Engines.Eng1N1 = 11.9;
             },
         .text = "auENG 1n sSHUT DOWNt|w  .IF NO FUEL LEAK:|b" +
                 DotText(" -IMBALANCE", "MONITOR", 31) + "|b" + DotText(" -X BLEED", "SHUT", 31) +
                 "|b" + DotText(" -WING ANTI ICE", "OFF", 31) + "|b AVOID ICING CONDITIONS#" +
                 kRightColumn,
         .warningKey = "eng1fire",
         .alertKey = "eng1fire",
         .pageLimit = 4},
        {.name = "master warning lit on page 1 calls the ENG page",
         .state =
             [this] {
                 // On page step 1 with the master warning lit, the procedure text is empty and the
                 // ENG page (sdPage 1) is called.
                 Fire(51, true);
                 Put("fireout", 1);
                 Put("masterwarning", 1);
             },
         .step = 1,
         .text = "#" + kRightColumn,
         .warningKey = "eng1fire",
         .sdPage = 1,
         .pageLimit = 4},
        {.name = "page 3: no AIR BLEED, the ELEC page",
         .state =
             [this] {
                 Fire(51, true);
                 Put("fireout", 1);
                 Put("masterwarning", 1);
             },
         .step = 3,
         .text = "#%a*ELEC%a*HYD",
         .warningKey = "eng1fire",
         .sdPage = 4,
         .pageLimit = 4},
        {.name = "page 5: an empty column, the ENG page",
         .state =
             [this] {
                 Fire(51, true);
                 Put("fireout", 1);
             },
         .step = 5,
         .text = "#",
         .warningKey = "eng1fire",
         .sdPage = 1,
         .pageLimit = 4},
    });
}

TEST_F(EngineFireProcedures, PagesCallTheirSystemPages) {
    // Each page step calls its own system page: step 2 calls 2, step 3 calls 4, step 4 calls 5 and
    // step 5 goes back to 1.
    for (const auto& [step, page] : {std::pair{2, 2}, {3, 4}, {4, 5}, {5, 1}}) {
        ResetForRow();
        Fire(51, false);
        Ecam.EcamPageStep = static_cast<int16_t>(step);
        Pass();
        EXPECT_EQ(Ecam.FailureSdPage, page) << step;
    }
    ResetForRow();
    Fire(51, false);
    // A page already called while on page step 1 is put on SdPage in the same pass; mode 3 and the
    // level 2 LAND ASAP are set to -1 and the step stays at 1.
    Ecam.FailureSdPage = 7;
    Pass();
    EXPECT_EQ(Ecam.SdPage, 7) << "page 1 forces the called page at once";
    EXPECT_EQ(Ecam.EcamMsgMode3, -1);
    EXPECT_EQ(Ecam.LandAsapLevel2, -1);
    EXPECT_EQ(Ecam.EcamPageStep, 1);
}

TEST_F(EngineFireProcedures, EngineTwoFire) {
    CheckRows({
        {.name = "on the ground: its own lever, button and bottles, the other master",
         .code = kFailEng2FireA,
         .state =
             [this] {
                 Fire(52, true);
                 Put("LBotDischarged", 1);  // engine 1's bottles do not count
                 // This bit counts as engine 2's first bottle (see
                 // EngineTwoCountsDownOnItsOwnBottles), so the expected text holds only the -AGENT
                 // 2 line.
                 Put("LBotDischarged2", 1);
                 Put("throttle1", 0);
                 AutoFlight.AirbusExtra5High = 2;
             },
         .text = "ruENG 2 FIREnb" + Line("|b ", "-THR LEVER 2", "IDLE") +
                 Line("| ", "-ENG MASTER 2", "OFF") + Line("| ", "-ENG 2 FIRE P/B", "PUSH") +
                 Line("| b", "-AGENT 2", "DISCH") + Line("| ", "-ENG MASTER 1", "OFF") +
                 Line("| b", "-ATC", "NOTIFY") + Line("| b", "-CABIN CREW", "ALERT") + "|#" +
                 kRightColumn,
         .warningKey = "eng2fire",
         .pageLimit = 4,
         .sounds = {5003}},
        {.name = "engine 2 run down, fire out: its shut-down part",
         .state =
             [this] {
                 Fire(52, false);
                 Put("fireout", 1);
                 Put("startselect", 2);
                 // The selector at 2 drops the IGN line of the shut-down part, and with no
                 // cross-bleed or anti-ice input only the imbalance and icing lines remain.
                 Engines.Eng2N1 = 0;
             },
         .text = "auENG 2n sSHUT DOWNt|w  .IF NO FUEL LEAK:|b" +
                 DotText(" -IMBALANCE", "MONITOR", 31) + "|b AVOID ICING CONDITIONS#%aLAND ASAP" +
                 kRightColumn,
         .warningKey = "eng2fire",
         .alertKey = "eng2fire",
         .pageLimit = 4},
    });
}

TEST_F(EngineFireProcedures, FirstAgentCountsDownFromThePushButton) {
    ResetForRow();
    Fire(51, false);
    Pass();
    // In flight the agent lines wait for the push-button, so the result is "".
    EXPECT_EQ(AgentLines(), "") << "in flight no agent line before the button is pulled";
    Put("ENG1FireHandlePull", 1);
    // The first agent is due 10.5 s after the pull: 3 s later 7.5 s remain, shown as 8S when
    // rounded to even.
    Advance(3);
    Pass();
    EXPECT_NE(Ecam.EcamMsgText.find(Line("| w", "-AGENT 1 AFTER  8S", "DISCH")), std::string::npos)
        << Ecam.EcamMsgText;
    // At 10.4 s 0.1 s remain and the line reads 0S; 0.2 s later the time has passed and the
    // countdown gives way to the plain -AGENT 1 line.
    Advance(7.4);
    Pass();
    EXPECT_NE(Ecam.EcamMsgText.find("-AGENT 1 AFTER  0S"), std::string::npos);
    Advance(0.2);
    Pass();
    EXPECT_NE(Ecam.EcamMsgText.find(Line("| w", "-AGENT 1", "DISCH")), std::string::npos)
        << "after 10.5 s";
    Put("LBotDischarged", 1);
    Pass();
    // With the first bottle discharged, the text moves on to the second agent's countdown and its
    // line.
    EXPECT_EQ(AgentLines(), ".IF FIRE AFTER/-AGENT 2") << "the first agent is done";
}

TEST_F(EngineFireProcedures, SecondAgentCountsDownFromTheFirstDischarge) {
    ResetForRow();
    Fire(51, false);
    Put("ENG1FireHandlePull", 1);
    Put("LBotDischarged", 1);
    Pass();
    // The second agent is due 20.5 s after the first discharge: at once this shows as 20S, and 5 s
    // later the 15.5 s left show as 16S.
    EXPECT_NE(
        Ecam.EcamMsgText.find("| w .IF FIRE AFTER  20S:| b" + DotText("-AGENT 2", "DISCH", 30)),
        std::string::npos)
        << Ecam.EcamMsgText;
    Advance(5);
    Pass();
    EXPECT_NE(Ecam.EcamMsgText.find(".IF FIRE AFTER  16S:"), std::string::npos);
    Put("RBotDischarged", 1);
    Pass();
    // While the countdown runs, the second bottle's state does not change the lines shown.
    EXPECT_EQ(AgentLines(), ".IF FIRE AFTER/-AGENT 2") << "shown whatever the second bottle says";
    Put("RBotDischarged", 0);
    // After 21 s in all the countdown has passed, and only the plain -AGENT 2 line remains until
    // the second bottle reads discharged.
    Advance(16);
    Pass();
    EXPECT_NE(Ecam.EcamMsgText.find(Line("|b ", "-AGENT 2", "DISCH")), std::string::npos);
    EXPECT_EQ(AgentLines(), "-AGENT 2");
    Put("RBotDischarged", 1);
    Pass();
    EXPECT_EQ(AgentLines(), "");
    // The first bottle read clear and then discharged again starts the 20.5 s countdown from the
    // new discharge.
    Put("LBotDischarged", 0);
    Pass();
    Put("LBotDischarged", 1);
    Pass();
    EXPECT_NE(Ecam.EcamMsgText.find(".IF FIRE AFTER  20S:"), std::string::npos)
        << "a bottle found discharged again starts the countdown again";
}

TEST_F(EngineFireProcedures, EngineTwoCountsDownOnItsOwnBottles) {
    ResetForRow();
    Fire(52, false);
    Put("ENG2FireHandlePull", 1);
    // Engine 1's first bottle leaves engine 2's first agent line in place.
    Put("LBotDischarged", 1);  // engine 1's first bottle
    Pass();
    EXPECT_EQ(AgentLines(), "-AGENT 1.") << Ecam.EcamMsgText;
    // LBotDischarged2 completes engine 2's first agent and starts its second-agent countdown.
    Put("LBotDischarged2", 1);
    Pass();
    EXPECT_EQ(AgentLines(), ".IF FIRE AFTER/-AGENT 2");
}

TEST_F(EngineFireProcedures, TimersAreClearedOnceTheFireIsOver) {
    ResetForRow();
    Fire(51, false);
    Put("ENG1FireHandlePull", 1);
    Put("LBotDischarged", 1);
    Pass();
    EXPECT_NE(Ecam.Agent1DischTime, 0);
    // With the fire status at 0, both times go back to 0 and no procedure text is built.
    Ecam.FireStatus = 0;
    Pass();
    EXPECT_EQ(Ecam.FireHandleTime, 0);
    EXPECT_EQ(Ecam.Agent1DischTime, 0);
    EXPECT_EQ(Ecam.EcamMsgText, "");
}

TEST_F(EngineFireProcedures, TheFireHidesAnEarlierProcedureOfTheCall) {
    // The fire procedure takes the place of the oil filter clog given as the call's code; the row
    // still expects the chime and the ENG page.
    CheckRows({{.name = "oil filter clog during an engine 1 fire in flight",
                .code = kFailEng1OilFilterClog,
                .state = [this] { Fire(51, false); },
                .text = "ruENG 1 FIREnb" + Line("|b ", "-THR LEVER 1", "IDLE") +
                        Line("| ", "-ENG MASTER 1", "OFF") + Line("| ", "-ENG 1 FIRE P/B", "PUSH") +
                        Line("| b", "-ATC", "NOTIFY") + "|#%rLAND ASAP" + kRightColumn,
                .warningKey = "eng1fire",
                .sdPage = 1,
                .pageLimit = 4,
                .sounds = {5003}}});
}

}  // namespace

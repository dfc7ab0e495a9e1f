// Loss of green with yellow or with blue on the shipped chain: golden rows of both phases
// and the whole G+Y scenario on the fake clock, from the reservoir procedure through the
// 20-second wait to the second system's loss.
#include <string>

#include "core/failure_codes.h"
#include "core/state/auto_flight.h"
#include "core/sysvar_map.h"
#include "ecam/warnings/markup.h"
#include "procedure_golden.h"

namespace {

// Action lines are built once and shared. A row's expected text is then the concatenation of the
// lines the chain should emit, in order.
const std::string kPtuOff = ActionD31("-PTU", "OFF");
const std::string kGreenPumpOff = ActionD31("-GREEN ENG 1 PUMP", "OFF");
const std::string kYellowPumpOff = ActionD31("-YELLOW ENG 2 PUMP", "OFF");
const std::string kBlueElecPumpOff = ActionD31("-BLUE ELEC PUMP", "OFF");
// These are the law lines shared by the ALTN LAW and DIRECT LAW titles.
const std::string kLaw = "a      (PROT LOST)| bMAX SPEED.........320/.77";
// A raw link offset. The double-loss-in-flight row expects 99 to be written there when the
// autopilot disconnects.
constexpr int32_t kApCmd = 0x04F2;

// Fixture for the green-with-yellow and green-with-blue double losses. Rows start from zeroed
// simulator, autoflight and systems state with the autopilot engaged.
class HydDoubleLoss : public ProcedureGolden {
  protected:
    // The structs are zeroed before the base reset so that whatever the base sets survives.
    // ApMaster is set last, so rows run with the autopilot engaged unless their state sets it to
    // 0.
    void ResetForRow() override {
        Sim = {};
        AutoFlight = {};
        Systems = {};
        ProcedureGolden::ResetForRow();
        Sim.ApMaster = 1;
    }
    // The offset of "atamode". Phase-1 rows expect 0 written there and phase-2 rows expect 8.
    int32_t AtaModeOffset() { return LookupSysVar("atamode")->offset; }
    // The argument order is green, blue, yellow, stored at indices 0, 1, 2. For example,
    // Pressures(400, 3000, 400) makes green and yellow low and leaves blue at 3000.
    void Pressures(int32_t green, int32_t blue, int32_t yellow) {
        Systems.MessageAnalyzeVar1[0] = green;
        Systems.MessageAnalyzeVar1[1] = blue;
        Systems.MessageAnalyzeVar1[2] = yellow;
    }
    // Brings the failure to the given step of phase 2: a phase-1 frame, the frame that starts
    // the wait and, when asked, the 20 seconds after it; the outputs of those frames cleared.
    void PhaseTwo(int16_t step, bool waited) {
        // The step-1 frame runs phase 1 and the step-8 frame starts the wait. The two must come in
        // this order, because the scenario test shows a later phase 2 only waits afresh after a
        // phase-1 frame.
        Ecam.EcamPageStep = 1;
        AtaHandle();
        Ecam.EcamPageStep = 8;
        AtaHandle();
        // 21 s passes the wait, which needs strictly more than 20 s.
        if (waited) Advance(21);
        // The outputs of the set-up frames are cleared so the row's expectations reflect only its
        // own frame. Pressures a row sets after PhaseTwo apply to that frame alone.
        Ecam.EcamMsgText.clear();
        Ecam.CurAlertKey.clear();
        Ecam.CurWarningKey.clear();
        Ecam.FailureSdPage = 0;
        Ecam.EcamPageLimit = 0;
        Ecam.EcamPageStep = step;
    }
};

// Phase-1 rows have a page limit of 15 and write mode 0. Phase-2 rows have 13 and write 8. Only
// the in-flight double loss raises the "gyfail" keys and the autopilot write.
TEST_F(HydDoubleLoss, GreenYellowGolden) {
    const int32_t mode = AtaModeOffset();
    const std::string reservoir =
        "auHYDn G RSVR LO LVL|" + kGreenPumpOff + "a    G ENG 1 PUMP LO PR|a    sG SYS LO PRt|";
    CheckRows({
        {.name = "phase 1: green reservoir, PTU and pump on",
         .code = kFailHydGreenYellowLoPress,
         .state =
             [this] {
                 Pressures(1200, 3000, 3000);
                 Put("hydptu", 1);
             },
         .text = "auHYDn G RSVR LO LVL|" + kPtuOff + kGreenPumpOff +
                 "a    G ENG 1 PUMP LO PR|a    sG SYS LO PRt|#%a*WHEEL%a*F/CTL",
         .alertKey = " 2900101",
         .sdPage = 5,
         .pageLimit = 15,
         .writes = {{mode, 0}}},
        {.name = "phase 1: autopilot off in flight leads with AP OFF, green above 1300",
         .code = kFailHydGreenYellowLoPress,
         .state =
             [this] {
                 // At green 1400 the F/CTL reminder that 1200 gives is absent, and no PTU line
                 // appears because "hydptu" is not put.
                 Pressures(1400, 3000, 3000);
                 Sim.ApMaster = 0;
             },
         .text = "ruAUTO FLTn AP OFF|" + reservoir + "#%a*WHEEL",
         .alertKey = " 2900101",
         .sdPage = 5,
         .pageLimit = 15,
         .writes = {{mode, 0}}},
        {.name = "phase 1 step 4: WHEEL page and reminders",
         .code = kFailHydGreenYellowLoPress,
         .state =
             [this] {
                 Pressures(1200, 3000, 3000);
                 Ecam.EcamPageLimit = 15;
             },
         .step = 4,
         .text = "#%a*WHEEL%a*F/CTL",
         .sdPage = 10,
         .pageLimit = 15,
         .writes = {{mode, 0}}},
        {.name = "phase 1 step 5: F/CTL page",
         .code = kFailHydGreenYellowLoPress,
         .state =
             [this] {
                 Pressures(1200, 3000, 3000);
                 Ecam.EcamPageLimit = 15;
             },
         .step = 5,
         .text = "#%a*F/CTL",
         .sdPage = 11,
         .pageLimit = 15,
         .writes = {{mode, 0}}},
        {.name = "phase 2 waiting, autopilot engaged: nothing shown",
         .code = kFailHydGreenYellowLoPress,
         .state = [this] { PhaseTwo(8, false); },
         .step = 8,
         .pageLimit = 13},
        {.name = "phase 2: double loss in flight, autopilot disconnected",
         .code = kFailHydGreenYellowLoPress,
         .state =
             [this] {
                 PhaseTwo(8, true);
                 Pressures(400, 3000, 400);
             },
         .step = 8,
         .text = "ruHYDn sG+Y SYS LO PRt|" + kGreenPumpOff + kYellowPumpOff +
                 "b MANEUVER WITH CARE|b FUEL CONSUMPT INCRSD|auF/CTLn ALTN LAW|" + kLaw +
                 "#%rLAND ASAP%a*F/CTL%a*WHEEL",
         .warningKey = "gyfail",
         .alertKey = "gyfail",
         .sdPage = 5,
         .pageLimit = 13,
         .writes = {{kApCmd, 99}, {mode, 8}}},
        {.name = "phase 2: yellow reservoir shows its pump line twice",
         .code = kFailHydGreenYellowLoPress,
         .state =
             [this] {
                 PhaseTwo(9, true);
                 Pressures(400, 3000, 1000);
                 Sim.ApMaster = 0;
             },
         .step = 9,
         .text = "auHYDn Y RSVR LO LVL|" + kYellowPumpOff + "a    Y ENG 2 PUMP LO PR|" +
                 kYellowPumpOff + "#%rLAND ASAP%a*F/CTL%a*WHEEL",
         .sdPage = 5,
         .pageLimit = 13,
         .writes = {{mode, 8}}},
        {.name = "phase 2 step 10 on the ground: PTU fault and direct law, no LAND ASAP",
         .code = kFailHydGreenYellowLoPress,
         .state =
             [this] {
                 // These are set before PhaseTwo, so the phase-1 and wait frames also run on the
                 // ground with the autopilot off. On the ground the right column lacks LAND ASAP.
                 Sim.OnGround = 1;
                 Sim.ApMaster = 0;
                 Sim.fsControlsOut7 = 16383;
                 Put("hydeng1", 0);
                 Put("hydptu", 1);
                 PhaseTwo(10, true);
                 Pressures(400, 3000, 700);
             },
         .step = 10,
         .text =
             "auHYDn PTU FAULT|" + kPtuOff + "auF/CTLn DIRECT LAW|" + kLaw + "#%a*F/CTL%a*WHEEL",
         .sdPage = 5,
         .pageLimit = 13,
         .writes = {{mode, 8}}},
        {.name = "phase 2 step 12: right-hand items only, F/CTL page",
         .code = kFailHydGreenYellowLoPress,
         .state =
             [this] {
                 PhaseTwo(12, true);
                 Pressures(400, 3000, 400);
                 Sim.ApMaster = 0;
             },
         .step = 12,
         .text = "#%rLAND ASAP%a*F/CTL%a*WHEEL",
         .warningKey = "gyfail",
         .alertKey = "gyfail",
         .sdPage = 11,
         .pageLimit = 13},
        {.name = "phase 2 step 13 with pressures back: empty",
         .code = kFailHydGreenYellowLoPress,
         .state = [this] { PhaseTwo(13, true); },
         .step = 13,
         .pageLimit = 13,
         .writes = {}},
    });
}

// Phase 1 adds FUEL CONSUMPT INCRSD and FMS PRED UNRELIABLE to the green reservoir procedure. In
// phase 2, blue at 1600 alone gives the blue reservoir procedure. Blue at 700 with green at 1000
// gives the double loss, with AP OFF leading.
TEST_F(HydDoubleLoss, GreenBlueGolden) {
    const int32_t mode = AtaModeOffset();
    CheckRows({
        {.name = "phase 1: green reservoir with the two more literals",
         .code = kFailHydGreenBlueLoPress,
         .state = [this] { Pressures(1200, 3000, 3000); },
         .text = "auHYDn G RSVR LO LVL|" + kGreenPumpOff +
                 "a    G ENG 1 PUMP LO PR|a    sG SYS LO PRt|b FUEL CONSUMPT INCRSD|b FMS PRED "
                 "UNRELIABLE|#%a*WHEEL%a*F/CTL",
         .alertKey = " 2900102",
         .sdPage = 5,
         .pageLimit = 15,
         .writes = {{mode, 0}}},
        {.name = "phase 2: blue reservoir ends with the green line",
         .code = kFailHydGreenBlueLoPress,
         .state =
             [this] {
                 PhaseTwo(8, true);
                 Pressures(1400, 1600, 3000);
             },
         .step = 8,
         .text =
             "auHYDn B RSVR LO LVL|" + kBlueElecPumpOff + "g FMS PRED UNRELIABLE|#%a*F/CTL%a*WHEEL",
         .sdPage = 5,
         .pageLimit = 13,
         .writes = {{mode, 8}}},
        {.name = "phase 2: double loss with AP OFF, PTU lines and the speed-brake law line",
         .code = kFailHydGreenBlueLoPress,
         .state =
             [this] {
                 PhaseTwo(8, true);
                 Pressures(1000, 700, 3000);
                 Sim.ApMaster = 0;
                 Put("hydptu", 1);
             },
         .step = 8,
         .text = "ruAUTO FLTn AP OFF|ruHYDn sG+B SYS LO PRt|" + kBlueElecPumpOff + kGreenPumpOff +
                 "b MANEUVER WITH CARE|auHYDn PTU FAULT|" + kPtuOff +
                 "b FUEL CONSUMPT INCRSD|b FMS PRED UNRELIABLE|auF/CTLn ALTN LAW|" + kLaw +
                 "| b-SPD BRK...... DO NOT USE#%rLAND ASAP%a*F/CTL%a*WHEEL",
         .sdPage = 5,
         .pageLimit = 13,
         .writes = {{mode, 8}}},
    });
}

TEST_F(HydDoubleLoss, GreenYellowScenarioOnTheClock) {
    // The scenario drives AtaHandle itself, so it must reset the row state first.
    ResetForRow();
    const int32_t mode = AtaModeOffset();
    Ecam.AtaCode = kFailHydGreenYellowLoPress;
    Pressures(1200, 3000, 3000);
    Put("hydptu", 1);
    AtaHandle();
    EXPECT_EQ(Ecam.EcamPageStep, 1);
    EXPECT_EQ(Ecam.EcamPageLimit, 15);

    // With both the PTU and the green pump off, the reservoir procedure ends and the step jumps
    // from 1 to 3.
    Put("hydptu", 0);
    Put("hydeng1", 0);
    AtaHandle();
    EXPECT_EQ(Ecam.EcamPageStep, 3) << "both switched off: the reservoir procedure is done";

    // Each pair gives a step and the system display page it must select.
    const std::pair<int16_t, int16_t> pages[] = {{4, 10}, {5, 11}};
    for (auto [step, sdPage] : pages) {
        Ecam.EcamPageStep = step;
        AtaHandle();
        EXPECT_EQ(Ecam.FailureSdPage, sdPage) << "step " << step;
    }
    Ecam.EcamPageStep = 6;
    AtaHandle();
    EXPECT_NE(Ecam.StatusPageRequested, 0);

    Ecam.EcamPageStep = 7;
    AtaHandle();
    EXPECT_EQ(Ecam.EcamPageStep, 8);
    EXPECT_EQ(Ecam.StatusPageRequested, 0);
    EXPECT_EQ(Ecam.EcamMsgText, "") << "the wait shows nothing";
    EXPECT_EQ(Ecam.EcamPageLimit, 13);

    link.writes.clear();
    // Exactly 20 s writes nothing. Another 0.5 s gives a single write of 8.
    Advance(20);
    AtaHandle();
    EXPECT_TRUE(WritesAt(mode).empty()) << "20 s are not yet more than 20 s";
    Advance(0.5);
    AtaHandle();
    EXPECT_EQ(WritesAt(mode), (std::vector<double>{8}));
    EXPECT_EQ(Ecam.EcamMsgText, "#") << "after the wait a lone break hides the message list";

    Pressures(400, 3000, 400);
    AtaHandle();
    EXPECT_EQ(Ecam.CurWarningKey, "gyfail");
    // rfind with position 0 tests that the text begins with the G+Y title.
    EXPECT_EQ(Ecam.EcamMsgText.rfind("ruHYDn sG+Y SYS LO PRt|", 0), 0u);
    EXPECT_NE(Ecam.LandAsapLevel2, 0);
    EXPECT_EQ(AutoFlight.ControlLaw, "ALTN");

    // Back in phase 1, a later phase 2 waits afresh.
    Ecam.EcamPageStep = 1;
    AtaHandle();
    Ecam.EcamPageStep = 8;
    link.writes.clear();
    AtaHandle();
    EXPECT_TRUE(WritesAt(mode).empty());
}

}  // namespace

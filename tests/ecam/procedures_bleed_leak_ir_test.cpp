// Bleed leaks and IR faults on the shipped chain: title, the actions still to do, the amber
// key of the code and the BLEED page of the air procedures.
#include <string>

#include "core/failure_codes.h"
#include "core/state/auto_flight.h"
#include "ecam/warnings/markup.h"
#include "procedure_golden.h"

namespace {

// Runs the base reset first and then clears AutoFlight, so every row starts with an empty
// ControlLaw and default autopilot fields.
class BleedLeakIr : public ProcedureGolden {
  protected:
    void ResetForRow() override {
        ProcedureGolden::ResetForRow();
        AutoFlight = {};
    }
};

// Engine bleed leak rows. Each action line is expected only while its input is in the state it
// must leave. At reset values every push-button counts as off and the cross-bleed counts as shut.
TEST_F(BleedLeakIr, EngineBleedLeakGolden) {
    const std::string title1 = "auAIRn ENG 1 BLEED LEAK|b AVOID ICING CONDITIONS|";
    const std::string title2 = "auAIRn ENG 2 BLEED LEAK|b AVOID ICING CONDITIONS|";
    // Expected for cross-bleed values 1 and 2. At its reset value the line is absent, which the
    // second row checks.
    const std::string crossbleed = "b" + D31(" -X-BLEED", "SHUT") + "|";
    const std::string antiIce = "b" + D31(" -WING ANTI-ICE", "OFF") + "|";
    CheckRows({
        {.name = "engine 1, every action to do",
         .code = kFailEng1BleedLeak,
         .state =
             [this] {
                 // With APU bleed, cross-bleed and wing anti-ice at 1 and engine 1 bleed at its
                 // reset value, all four lines appear. The order is ENG 1 BLEED, APU BLEED,
                 // X-BLEED, WING ANTI-ICE.
                 Put("apubleed", 1);
                 Put("crossbleed", 1);
                 Put("antiicewing", 1);
             },
         .text = title1 + "b -ENG 1 BLEED..........OFF|b" + D31(" -APU BLEED", "OFF") + "|" +
                 crossbleed + antiIce,
         .alertKey = " 3600031",
         .sdPage = 2,
         .pageLimit = 1},
        {.name = "engine 1, every push-button off and the cross-bleed shut",
         .code = kFailEng1BleedLeak,
         .state = [this] { Put("eng1bleed", 0); },
         .text = title1,
         .alertKey = " 3600031",
         .sdPage = 2,
         .pageLimit = 1},
        {.name = "engine 1, cross-bleed open is not shut",
         .code = kFailEng1BleedLeak,
         .state =
             [this] {
                 // Engine 1 bleed at 0 removes its line. Cross-bleed at 2 still yields the X-BLEED
                 // line.
                 Put("eng1bleed", 0);
                 Put("crossbleed", 2);
             },
         .text = title1 + crossbleed,
         .alertKey = " 3600031",
         .sdPage = 2,
         .pageLimit = 1},
        {.name = "engine 2 never asks for the APU bleed",
         .code = kFailEng2BleedLeak,
         .state =
             [this] {
                 // Engine 2 with APU bleed at 1 still gives the title alone, so the APU BLEED
                 // action belongs to the engine 1 procedure only.
                 Put("eng2bleed", 0);
                 Put("apubleed", 1);
             },
         .text = title2,
         .alertKey = " 3600032",
         .sdPage = 2,
         .pageLimit = 1},
        {.name = "engine 2, every action to do",
         .code = kFailEng2BleedLeak,
         .state =
             [this] {
                 Put("crossbleed", 1);
                 Put("antiicewing", 1);
             },
         .text = title2 + "b" + D31(" -ENG 2 BLEED", "OFF") + "|" + crossbleed + antiIce,
         .alertKey = " 3600032",
         .sdPage = 2,
         .pageLimit = 1},
    });
}

TEST_F(BleedLeakIr, WingLeakGolden) {
    CheckRows({
        {.name = "left wing: the text hides the message list",
         .code = kFailLeftWingLeak,
         .text = "auAIRn L WING LEAK|b AVOID ICING CONDITIONS#",
         .alertKey = " 3600041",
         .sdPage = 2,
         .pageLimit = 1},
        {.name = "right wing",
         .code = kFailRightWingLeak,
         .text = "auAIRn R WING LEAK|b AVOID ICING CONDITIONS#",
         .alertKey = " 3600042",
         .sdPage = 2,
         .pageLimit = 1},
    });
}

TEST_F(BleedLeakIr, IrFaultGolden) {
    // Returns a state lambda that captures v by value, so each row keeps its own selector setting
    // after the helper returns.
    auto attHdg = [this](double v) { return [this, v] { Put("atthdgswitch", v); }; };
    // Starts with the line separator so it can be appended straight after a title.
    const std::string capt3 = "|b " + D31("-ATT HDG SWTG", "CAPT 3");
    // Each IR asks for a different selector position and drops the line once the selector is
    // there. IR 1 wants CAPT 3 (value 1), IR 2 wants F/O 2 (value 2) and IR 3 wants NORM (value
    // 0). The IR 3 row at NORM therefore expects the title alone.
    CheckRows({
        {.name = "IR 1, selector at F/O",
         .code = kFailIr1Fault,
         .state = attHdg(2),
         .text = "auNAVn IR 1 FAULT|b -ATT HDG SWTG.......CAPT 3",
         .alertKey = " 3400011",
         .pageLimit = 1},
        {.name = "IR 1, selector at NORM",
         .code = kFailIr1Fault,
         .state = attHdg(0),
         .text = "auNAVn IR 1 FAULT" + capt3,
         .alertKey = " 3400011",
         .pageLimit = 1},
        {.name = "IR 1, selector at CAPT 3",
         .code = kFailIr1Fault,
         .state = attHdg(1),
         .text = "auNAVn IR 1 FAULT",
         .alertKey = " 3400011",
         .pageLimit = 1},
        {.name = "IR 2, selector at NORM",
         .code = kFailIr2Fault,
         .state = attHdg(0),
         .text = "auNAVn IR 2 FAULT|b " + D31("-ATT HDG SWTG", "F/O 2"),
         .alertKey = " 3400012",
         .pageLimit = 1},
        {.name = "IR 2, selector at F/O 2",
         .code = kFailIr2Fault,
         .state = attHdg(2),
         .text = "auNAVn IR 2 FAULT",
         .alertKey = " 3400012",
         .pageLimit = 1},
        {.name = "IR 3, selector at NORM: the title alone",
         .code = kFailIr3Fault,
         .state = attHdg(0),
         .text = "auNAVn IR 3 FAULT",
         .alertKey = " 3400013",
         .pageLimit = 1},
        {.name = "IR 3, selector at CAPT",
         .code = kFailIr3Fault,
         .state = attHdg(1),
         .text = "auNAVn IR 3 FAULT|b " + D31("-ATT HDG SWTG", "NORM"),
         .alertKey = " 3400013",
         .pageLimit = 1},
    });
}

// Both rows keep the AP OFF title and the fixed tail. The AIR DATA and both ADR lines appear only
// while the ADRs are at their reset values and the selector is not at 1.
TEST_F(BleedLeakIr, Ir12FaultGolden) {
    const std::string title = "ruAUTO FLTn AP OFF|auNAVn IR 1+2 FAULT";
    // The TCAS STBY, alternate-law and A/THR OFF lines expected in every IR 1+2 row, after any
    // switch lines.
    const std::string fixed = "|a    TCAS STBY|auF/CTLn ALTN LAW|a      (PROT LOST)|b " +
                              D31(" MAX SPEED", "320 KT") + "|auAUTO FLTn A/THR OFF";
    CheckRows({
        {.name = "every switch to set (both ADR on)",
         .code = kFailIr12Fault,
         .text = title + "|b " + D31("-AIR DATA SWTG", "CAPT 3") + "|b " +
                 D31("-ADR 1 P/B", "OFF") + "|b " + D31("-ADR 2 P/B", "OFF") + fixed,
         .alertKey = " 3400015",
         .pageLimit = 1},
        {.name = "both ADR off and the AIR DATA selector at CAPT 3",
         .code = kFailIr12Fault,
         .state =
             [this] {
                 Put("adr1", 0);
                 Put("adr2", 0);
                 Put("airdataswitch", 1);
             },
         .text = title + fixed,
         .alertKey = " 3400015",
         .pageLimit = 1},
    });
}

// ControlLaw is cleared before each of two AtaHandle frames. ALTN is expected both times, so the
// law is written every frame, not only at onset. No warning key is raised and ApOffWarnShown stays
// 0, although the text carries an AP OFF title.
TEST_F(BleedLeakIr, Ir12FaultSetsAlternateLawEveryFrameAndNoWarning) {
    Ecam.AtaCode = kFailIr12Fault;
    for (int frame = 0; frame < 2; ++frame) {
        AutoFlight.ControlLaw.clear();
        AtaHandle();
        EXPECT_EQ(AutoFlight.ControlLaw, "ALTN");
    }
    EXPECT_EQ(Ecam.CurWarningKey, "");
    EXPECT_EQ(Ecam.ApOffWarnShown, 0);
}

}  // namespace

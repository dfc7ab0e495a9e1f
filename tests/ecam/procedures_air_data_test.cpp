// Golden tables of the air data, attitude, heading and radio altimeter faults, the paging of
// ADR 1+3 and the gear-down restart of RA 1+2, and the place of these procedures in the chain.
#include "core/failure_codes.h"
#include "core/state/auto_flight.h"
#include "procedure_golden.h"

namespace {

// The autopilot disconnect is written to this link offset; the rows expect the value 99 there.
constexpr int32_t kApCommand = 0x04F2;
// The RA 1+2 rows treat this value of fsControlsOut7 as gear down, and 0 as gear up.
constexpr double kGearDown = 16383;

class AirDataProcedures : public ProcedureGolden {
  protected:
    // The autopilot and sim records are cleared before the healthy base, so an engaged autopilot
    // or a lowered gear set by one row does not carry into the next.
    void ResetForRow() override {
        AutoFlight = {};
        Sim = {};
        ProcedureGolden::ResetForRow();
    }
};

// The alternate-law and A/THR OFF tail shared by ADR 1+2 and ADR 2+3 opens with "|" because the
// ADR lines before it end without one.
const std::string kLaw =
    "|auF/CTLn ALTN LAW|a      (PROT LOST)|b  MAX SPEED..........320 KT|auAUTO FLTn A/THR OFF";

// Every row is a first call at step 0, and the switch records decide which action lines remain.
// For ADR 2, BARO REF stays even once both actions are done.
TEST_F(AirDataProcedures, AirDataReferences) {
    CheckRows({
        {.name = "ADR 1, both actions to do",
         .code = kFailAdr1Fault,
         .text = "auNAVn ADR 1 FAULT|b -AIR DATA SWTG......CAPT 3|b -ADR 1 P/B.............OFF",
         .alertKey = " 3400061",
         .pageLimit = 1},
        {.name = "ADR 1, switched and off",
         .code = kFailAdr1Fault,
         .state =
             [this] {
                 Put("airdataswitch", 1);
                 Put("adr1", 0);
             },
         .text = "auNAVn ADR 1 FAULT",
         .alertKey = " 3400061",
         .pageLimit = 1},
        {.name = "ADR 2, switched and off: the BARO REF line stays",
         .code = kFailAdr2Fault,
         .state =
             [this] {
                 Put("airdataswitch", 2);
                 Put("adr2", 0);
             },
         .text = "auNAVn ADR 2 FAULT|b -BARO REF..........X-CHECK",
         .alertKey = " 3400062",
         .pageLimit = 1},
        {.name = "ADR 2, both actions to do",
         .code = kFailAdr2Fault,
         .text = "auNAVn ADR 2 FAULT|b -AIR DATA SWTG.......F/O 3|b -ADR 2 P/B.............OFF"
                 "|b -BARO REF..........X-CHECK",
         .alertKey = " 3400062",
         .pageLimit = 1},
        {.name = "ADR 3",
         .code = kFailAdr3Fault,
         .text = "auNAVn ADR 3 FAULT|b -ADR 3 P/B.............OFF",
         .alertKey = " 3400063",
         .pageLimit = 1},
        {.name = "ADR 1+2",
         .code = kFailAdr12Fault,
         .text = "ruAUTO FLTn AP OFF|auNAVn ADR 1+2 FAULT|b -AIR DATA SWTG......CAPT 3"
                 "|b -ADR 1 P/B.............OFF|b -ADR 2 P/B.............OFF|a    TCAS STBY" +
                 kLaw,
         .alertKey = " 3400065",
         .pageLimit = 1},
        {.name = "ADR 2+3",
         .code = kFailAdr23Fault,
         .text = "ruAUTO FLTn AP OFF|auNAVn ADR 2+3 FAULT|b -ATC/XPDR............SYS 2"
                 "|b -ADR 2 P/B.............OFF|b -ADR 3 P/B.............OFF" +
                 kLaw,
         .alertKey = " 3400067",
         .pageLimit = 1},
    });
}

// ADR 1+3 pages over four steps and sets both keys. From page 2, each page drops lines from the
// front: page 2 loses AP OFF, page 3 keeps the law and A/THR, page 4 keeps A/THR only.
TEST_F(AirDataProcedures, AdrOnePlusThreeShrinksPageByPage) {
    const std::string adr =
        "auNAVn ADR 1+3 FAULT|b -ATC/XPDR............SYS 2|b -ADR 1 P/B.............OFF|"
        "b -ADR 3 P/B.............OFF|";
    const std::string law = "auF/CTLn ALTN LAW|a      (PROT LOST)|b  MAX SPEED..........320 KT|";
    const std::string athr = "auAUTO FLTn A/THR OFF|";
    const std::string key = " 3400066";
    CheckRows({
        {.name = "first call",
         .code = kFailAdr13Fault,
         .text = "ruAUTO FLTn AP OFF|" + adr + law + athr,
         .warningKey = key,
         .alertKey = key,
         .pageLimit = 4},
        {.name = "page 2 drops the AP OFF line",
         .code = kFailAdr13Fault,
         .step = 2,
         .text = adr + law + athr,
         .warningKey = key,
         .alertKey = key,
         .pageLimit = 4},
        {.name = "page 3: the law only",
         .code = kFailAdr13Fault,
         .step = 3,
         .text = law + athr,
         .warningKey = key,
         .alertKey = key,
         .pageLimit = 4},
        {.name = "page 4: A/THR OFF only",
         .code = kFailAdr13Fault,
         .step = 4,
         .text = athr,
         .warningKey = key,
         .alertKey = key,
         .pageLimit = 4},
    });
}

// For all three double ADR losses the call sets ControlLaw to ALTN. The preset
// ProcedureAcknowledged of -1 is turned back to 0 only for ADR 1+3.
TEST_F(AirDataProcedures, AirDataLossSetsTheLawAndKeepsTheTextWhole) {
    for (int32_t code : {kFailAdr12Fault, kFailAdr13Fault, kFailAdr23Fault}) {
        SCOPED_TRACE(code);
        ResetForRow();
        Ecam.AtaCode = code;
        Ecam.ProcedureAcknowledged = -1;
        Call();
        EXPECT_EQ(AutoFlight.ControlLaw, "ALTN");
        EXPECT_EQ(Ecam.ProcedureAcknowledged, code == kFailAdr13Fault ? 0 : -1);
    }
}

// The captain and first officer variants differ only in their alert keys, except that atthdgswitch
// at 1 drops the AS RQRD line.
TEST_F(AirDataProcedures, AttitudeHeadingAndRadioAltimeters) {
    const std::string switching = "|b -ATT HDG SWTG......AS RQRD";
    CheckRows({
        {.name = "ATT, captain side",
         .code = kFailAttDiscrepancyCapt,
         .text = "auNAVn ATT DISCREPANCY|b -ATT...............X-CHECK" + switching,
         .alertKey = " 3400041",
         .pageLimit = 1},
        {.name = "ATT, first officer side, switched",
         .code = kFailAttDiscrepancyFo,
         .state = [this] { Put("atthdgswitch", 1); },
         .text = "auNAVn ATT DISCREPANCY|b -ATT...............X-CHECK",
         .alertKey = " 3400042",
         .pageLimit = 1},
        {.name = "HDG, captain side",
         .code = kFailHdgDiscrepancyCapt,
         .text = "auNAVn HDG DISCREPANCY|b -HDG...............X-CHECK" + switching,
         .alertKey = " 3400051",
         .pageLimit = 1},
        {.name = "HDG, first officer side",
         .code = kFailHdgDiscrepancyFo,
         .text = "auNAVn HDG DISCREPANCY|b -HDG...............X-CHECK" + switching,
         .alertKey = " 3400052",
         .pageLimit = 1},
        {.name = "RA 1",
         .code = kFailRa1Fault,
         .text = "auNAVn RA 1 FAULT",
         .alertKey = " 3400211",
         .pageLimit = 1},
        {.name = "RA 2 names its own radio altimeter",
         .code = kFailRa2Fault,
         .text = "auNAVn RA 2 FAULT",
         .alertKey = " 3400212",
         .pageLimit = 1},
    });
}

const std::string kRaDirectLaw =
    "ruAUTO FLTn AP OFF|auF/CTLn DIRECT LAW|a      (PROT LOST)|bMAN PITCH TRIM.........USE|#";

TEST_F(AirDataProcedures, RadioAltimetersBoth) {
    CheckRows({
        {.name = "gear up",
         .code = kFailRa12Fault,
         .text = "auNAVn RA 1+2 FAULT|#",
         .alertKey = " 3400213start",
         .pageLimit = 2},
        {.name = "gear down with the autopilot on: disconnect, held on page 1",
         .code = kFailRa12Fault,
         .state =
             [] {
                 // Gear down with the autopilot engaged sends 99, holds the step on page 1 and
                 // sets the warning key rafault instead of the caution.
                 Sim.fsControlsOut7 = kGearDown;
                 Sim.ApMaster = 1;
             },
         .text = kRaDirectLaw,
         .warningKey = "rafault",
         .pageLimit = 2,
         .writes = {{kApCommand, 99}}},
        {.name = "gear down, autopilot off: on to page 2 and the caution goes on",
         .code = kFailRa12Fault,
         .state = [] { Sim.fsControlsOut7 = kGearDown; },
         .step = 1,
         .text = kRaDirectLaw,
         .alertKey = " 3400213cont",
         .pageLimit = 2},
        {.name = "AP OFF shown and not acknowledged: the red line stands once",
         .code = kFailRa12Fault,
         .state =
             [] {
                 // With ApOffWarnShown at -1 at step 2, the text is unchanged and both keys stay
                 // empty.
                 Sim.fsControlsOut7 = kGearDown;
                 Ecam.ApOffWarnShown = -1;
             },
         .step = 2,
         .text = kRaDirectLaw,
         .pageLimit = 2},
    });
}

TEST_F(AirDataProcedures, RadioAltimetersRestartOncePerGearExtension) {
    ResetForRow();
    Ecam.AtaCode = kFailRa12Fault;
    Ecam.ApOffWarnShown = -1;
    Call();  // gear up
    Sim.fsControlsOut7 = kGearDown;
    // Step 3 is set by hand; lowering the gear restarts the procedure at step 1 and sets MasterAck
    // to 0.
    Ecam.EcamPageStep = 3;
    Call();
    EXPECT_EQ(Ecam.EcamPageStep, 1) << "the extension restarts the procedure";
    EXPECT_EQ(Ecam.MasterAck, 0);
    // A second call with the gear still down keeps step 3 and sets MasterAck to -1.
    Ecam.EcamPageStep = 3;
    Call();
    EXPECT_EQ(Ecam.EcamPageStep, 3) << "only once";
    EXPECT_EQ(Ecam.MasterAck, -1) << "past the direct-law page the warning counts as seen";
    // Gear up, then a fresh AP OFF warning with a cleared acknowledgement, then gear down again,
    // and the procedure restarts once more.
    Sim.fsControlsOut7 = 0;
    Call();
    // The acknowledgement ended the first AP OFF warning; a new one stands for the next extension.
    Ecam.MasterAck = 0;
    Ecam.ApOffWarnShown = -1;
    Sim.fsControlsOut7 = kGearDown;
    Call();
    EXPECT_EQ(Ecam.EcamPageStep, 1) << "a new extension restarts it again";
}

TEST_F(AirDataProcedures, SecondHandlerCodesStandAgainstTheRestOfTheChain) {
    // Low wing tanks append in the first stretch; the ADR procedure set later replaces
    // them, and nothing after the second handler touches it.
    ResetForRow();
    Ecam.AtaCode = kFailAdr3Fault;
    // Fuel of 1000 on each side with N1 at 85 sets up the low wing tank case, yet the text, key
    // and page limit checked are those of ADR 3 alone.
    Sim.FuelLeft = Sim.FuelRight = 1000;
    Engines.Eng1N1 = Engines.Eng2N1 = 85;
    Call();
    EXPECT_EQ(Ecam.EcamMsgText, "auNAVn ADR 3 FAULT|b -ADR 3 P/B.............OFF");
    EXPECT_EQ(Ecam.CurAlertKey, " 3400063");
    EXPECT_EQ(Ecam.EcamPageLimit, 1);
}

}  // namespace

// EPR mode after an AC bus loss, landing elevation fault, pack overheats, excessive cabin
// altitude and A/THR OFF on the shipped chain: a golden table per failure code and the
// page-by-page behaviour of the multi-page procedures.
#include <string>

#include "core/failure_codes.h"
#include "core/state/sim_data_flags.h"
#include "ecam/warnings/markup.h"
#include "procedure_golden.h"

namespace {

// Fixture for the golden rows in this file. Before each row it clears the sim, auto-flight, flag
// and systems blocks and runs the base reset. It then engages the autopilot, so every row starts
// with the autopilot engaged unless its state lambda sets ApMaster back to 0.
class EprCabinPackAthr : public ProcedureGolden {
  protected:
    // The four blocks are cleared before the base reset so that no value from the previous row
    // leaks into the next one. ApMaster is set last, so the reset cannot undo it.
    void ResetForRow() override {
        Sim = {};
        AutoFlight = {};
        SimFlags = {};
        Systems = {};
        ProcedureGolden::ResetForRow();
        Sim.ApMaster = 1;
    }
};

// The address at which rows expect queued writes. Rows here expect the values 99 and 20 at it.
constexpr int32_t kApCmd = 0x04F2;

// Failure numbers 91 and 92 are set through Ecam.FailureCode, not through the row's code. The
// middle row runs 91 together with the landing-elevation code at step 1. Its expected text is the
// whole of epr91 with the later block's lines after it, and its warning and alert keys replace
// acbus1.
TEST_F(EprCabinPackAthr, EprModeByFailureNumber) {
    // The row for 91 alone and the appended row both use this string, so the appended row's
    // expected text is exactly epr91 followed by the later block.
    const std::string epr91 =
        "ruAUTO FLTn AP OFF|auENG 1n EPR MODE FAULT" + BlueD30(" -ENG 1 N1 MODE", "ON") +
        BlueD30(" -ENG 2 N1 MODE", "ON") + BlueD30(" -MAN THR", "ADJUST") +
        "|auENG 2n EIU FAULT|auELECn sAC ESS BUS FAULTt#%aELEC%aNAV%aF/CTL%aAUTO FLT%aWHEEL%a*CAB "
        "PRESS%a*HYD";
    const std::string epr92 = "auELECn sAC BUS 2 FAULTt" + BlueD30("-EXTRACT", "OVRD") +
                              "|auL/Gn LG CIU2 FAULT|auENGn EPR MODE FAULT" +
                              BlueD30("-ENG 1 N1 MODE", "ON") + BlueD30("-ENG 2 N1 MODE", "ON") +
                              BlueD30("-MAN THR", "ADJUST") + "#%a*AVNCS VENT%a*FUEL";
    // A field that a row leaves out of its designated initializer keeps its default value. For
    // example, the row for 92 gives only an alert key and no warning key.
    CheckRows({
        {.name = "91 alone",
         .state = [] { Ecam.FailureCode = 91; },
         .text = epr91,
         .warningKey = "acbus1"},
        {.name = "a later code block appends below 91 and its keys win",
         .code = kFailCabPrLdgElevFault,
         .state = [] { Ecam.FailureCode = 91; },
         .step = 1,
         .text = epr91 + "auCAB PRn LDG ELEV FAULT|" + ActionD31("-LDG ELEV", "MAN ADJUST") +
                 "auAUTO FLTn A/THR OFF|",
         .warningKey = " 2100030",
         .alertKey = " 2100030",
         .sdPage = 3,
         .pageLimit = 3,
         .writes = {{kApCmd, 99}}},
        {.name = "92", .state = [] { Ecam.FailureCode = 92; }, .text = epr92, .alertKey = "acbus2"},
    });
}

// This test runs frames by hand instead of through CheckRows, so it calls ResetForRow itself
// first.
TEST_F(EprCabinPackAthr, EprModeFlagFollowsTheFailureAndAc2SwitchesTheSdOnCaution) {
    ResetForRow();
    Ecam.FailureCode = 91;
    AtaHandle();
    EXPECT_EQ(Ecam.Failure91Flag, -1);
    Ecam.FailureCode = 92;
    // SdPage is preset to 1 so the next frame shows whether the handler moves it. With no master
    // caution the page stays at 1. Once mastercaution is put to 1, the same frame with code 92
    // moves it to 4.
    Ecam.SdPage = 1;
    AtaHandle();
    EXPECT_EQ(Ecam.Failure91Flag, 0);
    EXPECT_EQ(Ecam.SdPage, 1) << "no master caution: the SD stays";
    Put("mastercaution", 1);
    AtaHandle();
    EXPECT_EQ(Ecam.SdPage, 4);
}

// MasterAck stays at -1 while the A/THR OFF code is active. It drops to 0 on the first frame with
// AtaCode 0.
TEST_F(EprCabinPackAthr, MasterAcknowledgementEndsWithTheFailure) {
    ResetForRow();
    Ecam.MasterAck = -1;
    Ecam.AtaCode = kFailAthrOff;
    AtaHandle();
    EXPECT_EQ(Ecam.MasterAck, -1);
    Ecam.AtaCode = 0;
    AtaHandle();
    EXPECT_EQ(Ecam.MasterAck, 0);
}

// The rows trace how the autopilot state changes the landing-elevation procedure. With the
// autopilot engaged, the row expects write 99 and no AP OFF line. With it off and FmaModeA at 3,
// AP OFF comes first and the write is 20. After acknowledgement at step 1 the AP OFF line is gone.
// At step 3 only the A/THR line is left and no SD page is expected.
TEST_F(EprCabinPackAthr, LandingElevationFault) {
    const std::string ldg = "auCAB PRn LDG ELEV FAULT|";
    const std::string knob = ActionD31("-LDG ELEV", "MAN ADJUST");
    const std::string athr = "auAUTO FLTn A/THR OFF|";
    CheckRows({
        {.name = "autopilot engaged: disconnect, no AP OFF line",
         .code = kFailCabPrLdgElevFault,
         .text = ldg + knob + athr,
         .warningKey = " 2100030",
         .alertKey = " 2100030",
         .sdPage = 3,
         .pageLimit = 3,
         .writes = {{kApCmd, 99}}},
        {.name = "autopilot off, autothrust on: AP OFF leads, A/THR disconnected",
         .code = kFailCabPrLdgElevFault,
         .state =
             [this] {
                 // With laknob at 2, the expected text has no LDG ELEV MAN ADJUST line, unlike the
                 // first row.
                 Sim.ApMaster = 0;
                 AutoFlight.FmaModeA = 3;
                 Put("laknob", 2);
             },
         .text = "ruAUTO FLTn AP OFF|" + ldg + athr,
         .warningKey = " 2100030",
         .alertKey = " 2100030",
         .sdPage = 3,
         .pageLimit = 3,
         .writes = {{kApCmd, 20}}},
        {.name = "AP OFF acknowledged appends to earlier text",
         .code = kFailCabPrLdgElevFault,
         .state =
             [] {
                 // Autopilot off and MasterAck at -1: the row expects neither the AP OFF line nor
                 // any write.
                 Sim.ApMaster = 0;
                 Ecam.MasterAck = -1;
             },
         .step = 1,
         .text = ldg + knob + athr,
         .warningKey = " 2100030",
         .alertKey = " 2100030",
         .sdPage = 3,
         .pageLimit = 3},
        {.name = "step 3: only the A/THR line, no SD page",
         .code = kFailCabPrLdgElevFault,
         .state = [] { Sim.ApMaster = 0; },
         .step = 3,
         .text = athr,
         .warningKey = " 2100030",
         .alertKey = " 2100030",
         .pageLimit = 3},
    });
    // These checks read state that the last row, step 3, left behind.
    EXPECT_EQ(Ecam.KeepProcText, 1);
    EXPECT_EQ(Ecam.ApOffWarnShown, 0) << "the last row showed no AP OFF line";
}

// The expected text depends on the pack switch and the pack temperature. With pack 1 on, the OFF
// action and the PACK 1 FAULT block are shown. With pack2 at 0, the row expects no -PACK 2 OFF
// line. Once SysStateTag is "hot", the temperature decides whether anything shows at all.
TEST_F(EprCabinPackAthr, PackOverheats) {
    const std::string pack1 = "auAIRn PACK 1 OVHT|" + ActionD31("-PACK 1", "OFF") +
                              "w . WHEN PACK OVHT OUT:n|" + ActionD31("-PACK 1", "ON");
    const std::string fault1 = "a    PACK 1 FAULT|" + ActionD31("-PACK 1", "OFF");
    const std::string pack2 =
        "auAIRn PACK 2 OVHT|w . WHEN PACK OVHT OUT:n|" + ActionD31("-PACK 2", "ON");
    CheckRows({
        {.name = "pack 1 on",
         .code = kFailPack1Overheat,
         .text = pack1 + fault1 + "#%aPACK 1",
         .alertKey = " 2100081",
         .sdPage = 2,
         .pageLimit = 1},
        {.name = "pack 2 off",
         .code = kFailPack2Overheat,
         .state = [this] { Put("pack2", 0); },
         .text = pack2 + "#%aPACK 2",
         .alertKey = " 2100082",
         .sdPage = 2,
         .pageLimit = 1},
        {.name = "pack 2 with the state tag set and pack 2 on: nothing",
         .code = kFailPack2Overheat,
         .state =
             [] {
                 // With the tag set, pack 2 at 100 and switched on, the row expects no text and no
                 // keys.
                 Ecam.SysStateTag = "hot";
                 Ecam.PackTemp[2] = 100;
                 Systems.Pack2 = 1;
             },
         .pageLimit = 1},
        {.name = "pack 1 with the tag set, still hot: shown",
         .code = kFailPack1Overheat,
         .state =
             [] {
                 // With the tag set, pack 1 at 190 still shows the full procedure. The next test
                 // ends it at 189.
                 Ecam.SysStateTag = "hot";
                 Ecam.PackTemp[1] = 190;
                 Systems.Pack2 = 1;
             },
         .text = pack1 + fault1 + "#%aPACK 1",
         .alertKey = " 2100081",
         .sdPage = 2,
         .pageLimit = 1},
    });
}

// At 250 the procedure sits on page 1 with SD page 2. At 189 the step jumps to 3 and the SD page
// is released to 0 in the same frame.
TEST_F(EprCabinPackAthr, PackOverheatEndsOnceCooled) {
    ResetForRow();
    Ecam.AtaCode = kFailPack1Overheat;
    Ecam.SysStateTag = "hot";
    Ecam.PackTemp[1] = 250;
    AtaHandle();
    EXPECT_EQ(Ecam.EcamPageStep, 1);
    EXPECT_EQ(Ecam.FailureSdPage, 2);
    Ecam.PackTemp[1] = 189;
    AtaHandle();
    EXPECT_EQ(Ecam.EcamPageStep, 3) << "past the last page: the procedure is finished";
    EXPECT_EQ(Ecam.FailureSdPage, 0);
}

// Cabin altitude has to be above 10000 for any text: 10000 exactly gives nothing. At 30000 ft the
// EMER DESCENT block with SPD BRK, SPD and ENG MODE is expected, with a warning key only. At 16000
// ft a MAX FL line and LO DIFF PR are expected instead, and an alert key is added.
TEST_F(EprCabinPackAthr, ExcessCabinAltitudeVariants) {
    const std::string head = "ruCAB PRn EXCESS CAB ALT|" + ActionD31("-CREW OXY MASKS", "ON");
    const std::string descent = ActionD31("-DESCENT", "INITIATE");
    const std::string spdBrk = ActionD31("-SPD BRK", "FULL");
    const std::string spd = ActionD31("SPD", "MAX/APPROPRIATE");
    const std::string engMode = ActionD31("-ENG MODE", "IGN");
    const std::string tail = "w  .IF CAB ALT>14000FT:|" + ActionD31("-PAX OXY MASKS", "MAN ON");
    const std::string modeSel = BlueD30(" -MODE SEL", "MAN");
    const std::string vs = BlueD30(" -MAN V/S CTL", "AS RQRD");
    // Builds a row state lambda. The cabin altitude goes through Put and the aircraft altitude is
    // written straight into Sim.
    auto at = [this](double cabin, double altitude) {
        return [this, cabin, altitude] {
            Put("cabinalt", cabin);
            Sim.Altitude = altitude;
        };
    };
    CheckRows({
        {.name = "cabin at 10000 exactly: nothing",
         .code = kFailExcessCabAlt,
         .state = at(10000, 30000),
         .pageLimit = 1},
        {.name = "2100040 above 16000 ft: emergency descent",
         .code = kFailExcessCabAlt,
         .state = at(12000, 30000),
         .text = head + "w     u.EMER DESCENTn:|" + descent + spdBrk + spd + engMode + tail +
                 modeSel + vs + "#%aCAB PR",
         .warningKey = " 2100040",
         .sdPage = 3,
         .pageLimit = 4},
        {.name = "2100040 at 16000 ft: MAX FL and LO DIFF PR",
         .code = kFailExcessCabAlt,
         .state = at(12000, 16000),
         .text = head + descent + ActionD31("MAX FL", "100/MEA") + tail + "auCAB PRn LO DIFF PR|" +
                 modeSel + vs + "#%aCAB PR",
         .warningKey = " 2100040",
         .alertKey = " 2100040",
         .sdPage = 3,
         .pageLimit = 4},
        {.name = "2100040 at 16000 ft, page 2: LO DIFF PR stays",
         .code = kFailExcessCabAlt,
         .state =
             [this] {
                 // With compmode at 1 on page 2, only LO DIFF PR and the V/S line are expected.
                 // The MODE SEL line is absent.
                 Put("cabinalt", 12000);
                 Sim.Altitude = 16000;
                 Put("compmode", 1);
             },
         .step = 2,
         .text = "auCAB PRn LO DIFF PR|" + vs + "#%aCAB PR",
         .warningKey = " 2100040",
         .alertKey = " 2100040",
         .sdPage = 3,
         .pageLimit = 4},
        {.name = "2100050: decompression, speed brake out, IGN selected",
         .code = kFailExcessCabAltRapidDecomp,
         .state =
             [this] {
                 // Altitude is left at its reset value. With fsControlsOut2 at 9000 and
                 // StartSelect at 2, the expected text drops the SPD BRK and ENG MODE lines that
                 // the 30000 ft row shows, and adds the rapid-decompression lines.
                 Put("cabinalt", 12000);
                 Sim.fsControlsOut2 = 9000;
                 Put("StartSelect", 2);
             },
         .text = head + descent + "w .IF RAPID DECOMPRESSIONn|b uEMER DESCENT  FL 100 / MEAn|" +
                 spd + ActionD31("-ATC", "NOTIFY") + tail + modeSel + vs + "#%aCAB PR",
         .warningKey = " 2100050",
         .alertKey = " 2100050",
         .sdPage = 3,
         .pageLimit = 4},
        {.name = "2100170 page 2: SYS 1+2 FAULT",
         .code = kFailExcessCabAltSys12Fault,
         .state = at(12000, 30000),
         .step = 2,
         .text = "auCAB PRn SYS 1+2 FAULT" + modeSel + vs + "#%aCAB PR",
         .warningKey = " 2100170",
         .alertKey = " 2100170",
         .sdPage = 3,
         .pageLimit = 4},
        {.name = "page 3: only the right-hand item, SD page kept",
         .code = kFailExcessCabAltSys12Fault,
         .state =
             [this] {
                 // FailureSdPage is preset to 7. Step 3 expects it kept at 7, while step 4, with
                 // the same preset, expects no SD page.
                 Put("cabinalt", 12000);
                 Ecam.FailureSdPage = 7;
             },
         .step = 3,
         .text = "#%aCAB PR",
         .sdPage = 7,
         .pageLimit = 4},
        {.name = "page 4: SD page released",
         .code = kFailExcessCabAltSys12Fault,
         .state =
             [this] {
                 Put("cabinalt", 12000);
                 Ecam.FailureSdPage = 7;
             },
         .step = 4,
         .text = "#%aCAB PR",
         .pageLimit = 4},
    });
}

// EcamMsgMode3 is set to -1 only for the plain excess cabin altitude code at 30000 ft.
TEST_F(EprCabinPackAthr, ExcessCabinAltitudeAsksForTheAdvisoryBoxAbove16000Only) {
    ResetForRow();
    Put("cabinalt", 12000);
    Ecam.AtaCode = kFailExcessCabAlt;
    Sim.Altitude = 30000;
    AtaHandle();
    EXPECT_EQ(Ecam.EcamMsgMode3, -1);
    // Cleared so the second frame shows whether the rapid-decompression code sets it again. It
    // does not.
    Ecam.EcamMsgMode3 = 0;
    Ecam.AtaCode = kFailExcessCabAltRapidDecomp;
    AtaHandle();
    EXPECT_EQ(Ecam.EcamMsgMode3, 0);
}

// With FmaModeA at 1 and the autopilot engaged, the first row expects write 99 then 20. After
// acknowledgement at step 3, both keys gain an X suffix. At step 4 no text is left, the keys are
// plain again, and only 99 is written.
TEST_F(EprCabinPackAthr, AthrOff) {
    const std::string athr = "auAUTO FLTn A/THR OFF|";
    const std::string levers = "b -THR LEVERS........MOVE|";
    CheckRows({
        {.name = "autopilot engaged, levers not moved",
         .code = kFailAthrOff,
         .state = [] { AutoFlight.FmaModeA = 1; },
         .text = athr + levers,
         .warningKey = " 2200053",
         .alertKey = " 2200053",
         .pageLimit = 4,
         .writes = {{kApCmd, 99}, {kApCmd, 20}}},
        {.name = "autopilot off: AP OFF line",
         .code = kFailAthrOff,
         .state = [] { Sim.ApMaster = 0; },
         .text = "ruAUTO FLTn AP OFF|" + athr + levers,
         .warningKey = " 2200053",
         .alertKey = " 2200053",
         .pageLimit = 4},
        {.name = "acknowledged: keys marked X",
         .code = kFailAthrOff,
         .state =
             [] {
                 // With the autopilot off and MasterAck at -1, the row expects no AP OFF line.
                 // This is unlike the row above it.
                 Sim.ApMaster = 0;
                 Ecam.MasterAck = -1;
             },
         .step = 3,
         .text = athr + levers,
         .warningKey = " 2200053X",
         .alertKey = " 2200053X",
         .pageLimit = 4},
        {.name = "page 4: nothing left",
         .code = kFailAthrOff,
         .step = 4,
         .warningKey = " 2200053",
         .alertKey = " 2200053",
         .pageLimit = 4,
         .writes = {{kApCmd, 99}}},
    });
}

}  // namespace

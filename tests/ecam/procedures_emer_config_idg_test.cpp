// The emergency configuration procedure, which follows the crew's actions page by page, and
// the IDG overheat procedures, which hold their page until the IDG is disconnected.
#include "elec_fctl_golden.h"

namespace {

// Adds nothing to ElecFctlGolden; every test below drives the procedure through its Start, Put,
// Call and CheckStepRows helpers and reads the Ecam, Sim and Systems state they share.
class EmerConfigIdg : public ElecFctlGolden {};

const std::string kTitle = "ruELECn sEMER CONFIGt|";
const std::string kApOff = "ruAUTO FLTn AP OFF|";
const std::string kFuelFeed =
    " bFUEL GRAVITY FEED| bPROC: GRVTY FUEL FEEDING| bFUEL CONSUMPT INCRSD| bFMS PRED UNRELIABLE|";
const std::string kAltn = "auF/CTLn ALTN LAW|a      (PROT LOST)|b-MAX SPEED ......320 KT|";
const std::string kDirect = "auF/CTLn DIRECT LAW|a      (PROT LOST)|b-MAX SPEED ......320 KT|";
// Closes every emergency-configuration row: the "#" opens the right-hand column and each "%"
// begins one of its items, LAND ASAP, F/CTL and AUTO FLT.
const std::string kRight = "#%rLAND ASAP%aF/CTL%aAUTO FLT";
// Given as both the warning key and the alert key in every emergency-configuration row.
const std::string kEmerKey = " 2400030";

// The lines of the first pages with every action still to do: BUS TIE in AUTO, the mode
// selector off IGN, FAC 1 on and the ventilation not in override.
std::string FirstPages() {
    // Pages 1 and 2 as they read with FAC 1 on and no action taken yet; rows for later pages or
    // other switch positions spell their text out, because each action taken removes its own line.
    return kTitle + D31(" bMIN RAT SPEED", "140KT|") + D31(" b-GEN 1+2", "OFF THEN ON|") +
           " w.IF UNSUCCESSFUL|" + D31(" b-BUS TIE OFF", "OFF|") +
           D31(" b-GEN 1+2", "OFF THEN ON|") + D31(" b-ENG MODE SEL", "IGN|") +
           D31(" b-VHF1/ATC1", "USE|") + kFuelFeed + D31(" b-FAC 1", "OFF THEN ON|") +
           D31(" b-APU (IF AVAIL)", "START|") + D31(" b-BLOWER+EXTRACT", "OVRD|");
}

TEST_F(EmerConfigIdg, EmerConfigGoldenTable) {
    // Shared by most rows: with FAC 1 on, the fuel-feed lines stay in the text, while the FAC 1
    // off row below loses them.
    const auto fac1On = [this] { Put("fac1", 1); };
    CheckStepRows({
        {{.name = "first frame, autopilot off and not acknowledged: AP OFF heads the text",
          .code = kFailElecEmerConfig,
          .state = fac1On,
          .step = 0,
          .text = kApOff + FirstPages() + kAltn + kRight,
          .warningKey = kEmerKey,
          .alertKey = kEmerKey,
          .sdPage = 11,
          .pageLimit = 8}},
        {{.name = "autopilot and auto-thrust engaged: both disconnects sent, no AP OFF",
          .code = kFailElecEmerConfig,
          .state =
              [&] {
                  // With the autopilot master and the auto-thrust mode both set, the row expects
                  // two writes to offset 0x04F2, 99 then 20, and no AP OFF line at page 1.
                  fac1On();
                  Sim.ApMaster = 1;
                  AutoFlight.FmaModeA = 3;
              },
          .step = 1,
          .text = FirstPages() + kAltn + kRight,
          .warningKey = kEmerKey,
          .alertKey = kEmerKey,
          .sdPage = 11,
          .pageLimit = 8,
          .writes = {{0x04F2, 99}, {0x04F2, 20}}}},
        {{.name = "acknowledged: no AP OFF line",
          .code = kFailElecEmerConfig,
          .state =
              [&] {
                  fac1On();
                  // A MasterAck of -1 takes the AP OFF line away even though the autopilot is off.
                  Ecam.MasterAck = -1;
              },
          .step = 1,
          .text = FirstPages() + kAltn + kRight,
          .warningKey = kEmerKey,
          .alertKey = kEmerKey,
          .sdPage = 11,
          .pageLimit = 8}},
        {{.name = "page 3, BUS TIE off, gear down: BUS TIE AUTO line and DIRECT LAW",
          .code = kFailElecEmerConfig,
          .state =
              [&] {
                  fac1On();
                  // BUS TIE off swaps the BUS TIE OFF action for BUS TIE AUTO, blower and extract
                  // at 1 drop the BLOWER+EXTRACT line, and fsControlsOut7 at 16383 turns ALTN LAW
                  // into DIRECT LAW.
                  Put("bustie", 0);
                  Put("blower", 1);
                  Put("extract", 1);
                  Sim.fsControlsOut7 = 16383;
              },
          .step = 3,
          .text = kTitle + D31(" bMIN RAT SPEED", "140KT|") + D31(" b-GEN 1+2", "OFF THEN ON|") +
                  D31(" b-ENG MODE SEL", "IGN|") + D31(" b-VHF1/ATC1", "USE|") + kFuelFeed +
                  D31(" b-FAC 1", "OFF THEN ON|") + D31(" b-BUS TIE", "AUTO|") +
                  D31(" b-APU (IF AVAIL)", "START|") + kDirect + kRight,
          .warningKey = kEmerKey,
          .alertKey = kEmerKey,
          .sdPage = 11,
          .pageLimit = 8},
         3},
        {{.name = "FAC 1 off on page 2: fuel-feed lines hidden and its fault reset",
          .code = kFailElecEmerConfig,
          .state =
              [&] {
                  // FAC 1 off hides the fuel-feed lines, START SELECT at 2 drops the ENG MODE SEL
                  // line, and the FAC 1 fault at 1 is expected to be cleared by one write of 0 to
                  // offset 0x59B9.
                  Systems.FacState[1] = 0;
                  Put("fac1fault", 1);
                  Put("startselect", 2);
              },
          .step = 2,
          .text = kTitle + D31(" bMIN RAT SPEED", "140KT|") + " w.IF UNSUCCESSFUL|" +
                  D31(" b-BUS TIE OFF", "OFF|") + D31(" b-GEN 1+2", "OFF THEN ON|") +
                  D31(" b-VHF1/ATC1", "USE|") + D31(" b-FAC 1", "OFF THEN ON|") +
                  D31(" b-APU (IF AVAIL)", "START|") + D31(" b-BLOWER+EXTRACT", "OVRD|") + kAltn +
                  kRight,
          .warningKey = kEmerKey,
          .alertKey = kEmerKey,
          .sdPage = 11,
          .pageLimit = 8,
          .writes = {{0x59B9, 0}}},
         2},
        {{.name = "page 9, after the last CLR: no law lines and the SD page is left alone",
          .code = kFailElecEmerConfig,
          .state = fac1On,
          .step = 9,
          .text = D31(" b-BUS TIE OFF", "OFF|") + D31(" b-ENG MODE SEL", "IGN|") + kFuelFeed +
                  D31(" b-FAC 1", "OFF THEN ON|") + kRight,
          .warningKey = kEmerKey,
          .alertKey = kEmerKey,
          .sdPage = 0,
          .pageLimit = 8},
         9},
    });
}

// Each action moves the page on by one, in the frame in which it is seen or, for the counted
// push-button cycles, in the frame after.
TEST_F(EmerConfigIdg, EmerConfigPagesFollowTheCrewsActions) {
    // With FAC 1 already on, the first frame moves the page from 0 to 1.
    Start(kFailElecEmerConfig);
    Put("fac1", 1);
    Call();
    ASSERT_EQ(Ecam.EcamPageStep, 1);
    // One push-button cycle takes two frames: released in the first, pressed again in the second.
    const auto cycle = [this](const char* name) {
        Put(name, 0);
        Call();
        Put(name, 1);
        Call();
    };
    // The extra frame is not enough on its own; page 1 also needs gen 2 cycled.
    cycle("gen1");
    Call();
    EXPECT_EQ(Ecam.EcamPageStep, 1) << "one generator cycled is not enough";
    cycle("gen2");
    EXPECT_EQ(Ecam.EcamPageStep, 1) << "the counts reach 3 after the advance test";
    // The frame after both cycles moves to page 2, one frame after the cycle itself ends.
    Call();
    EXPECT_EQ(Ecam.EcamPageStep, 2);
    // BUS TIE off is seen and acted on in the same frame: page 2 to 3.
    Put("bustie", 0);
    Call();
    EXPECT_EQ(Ecam.EcamPageStep, 3);
    // Page 3 needs both generators cycled again, and again one more frame before page 4.
    cycle("gen1");
    cycle("gen2");
    Call();
    EXPECT_EQ(Ecam.EcamPageStep, 4);
    // START SELECT at 2 moves page 4 to 5 in the same frame.
    Put("startselect", 2);
    Call();
    EXPECT_EQ(Ecam.EcamPageStep, 5);
    // FAC 1 off then on is the counted cycle of page 5, so page 6 comes only in the third frame.
    Systems.FacState[1] = 0;
    Call();
    Systems.FacState[1] = 1;
    Call();
    Call();
    EXPECT_EQ(Ecam.EcamPageStep, 6);
    // BUS TIE back in AUTO moves page 6 to 7 in the same frame.
    Put("bustie", 1);
    Call();
    EXPECT_EQ(Ecam.EcamPageStep, 7);
    Call();
    EXPECT_EQ(Ecam.EcamPageStep, 7) << "pages 7 and 8 are left with CLR";
}

// Page 5 with its cycle count already at 3 and BUS TIE already in AUTO: both advance conditions
// hold in the first frame, yet only one page is taken.
TEST_F(EmerConfigIdg, EmerConfigAdvancesAtMostOnePagePerFrame) {
    Start(kFailElecEmerConfig);
    Ecam.EcamPageStep = 5;
    Ecam.CompCycleCount[1] = 3;
    Put("bustie", 1);
    Call();
    EXPECT_EQ(Ecam.EcamPageStep, 6) << "BUS TIE in AUTO waits for the next frame";
    Call();
    EXPECT_EQ(Ecam.EcamPageStep, 7);
}

TEST_F(EmerConfigIdg, EmerConfigRepeatsTheDisconnectAndPublishesTheLaw) {
    Start(kFailElecEmerConfig);
    Put("fac1", 1);
    Sim.ApMaster = 1;
    // While the autopilot stays engaged, each frame sends one write of 99 to offset 0x04F2 as its
    // own request, and the AP-off aural flag stays at 0.
    for (int frame = 0; frame < 2; ++frame) {
        Call();
        EXPECT_EQ(WritesAt(0x04F2), std::vector<double>{99}) << frame;
        EXPECT_EQ(link.requests, 1) << "each disconnect is sent at once";
    }
    EXPECT_EQ(Ecam.ApOffWarnShown, 0);
    // Once the autopilot is off no write is sent, the text opens with AP OFF, the LAND ASAP level
    // is raised and ALTN is published as the control law.
    Sim.ApMaster = 0;
    Call();
    EXPECT_TRUE(link.writes.empty());
    EXPECT_EQ(Ecam.EcamMsgText.rfind(kApOff, 0), 0u);
    EXPECT_EQ(Ecam.ApOffWarnShown, -1) << "the AP-off aural repeats from now on";
    EXPECT_EQ(Ecam.LandAsapLevel0, -1);
    EXPECT_EQ(AutoFlight.ControlLaw, "ALTN");
    // The same fsControlsOut7 value that shows DIRECT LAW on the page also publishes DIRECT.
    Sim.fsControlsOut7 = 16383;
    Call();
    EXPECT_EQ(AutoFlight.ControlLaw, "DIRECT");
    // The law is cleared by hand so that page 9 can show it is not written again.
    AutoFlight.ControlLaw.clear();
    Ecam.EcamPageStep = 9;
    Call();
    EXPECT_EQ(AutoFlight.ControlLaw, "") << "past the last page the law is left alone";
}

// Written out once: the item and the value on a field of 26 cells.
const std::string kIdg1Off = "|b -IDG 1................OFF";

// Each row's trailing number is the page step expected after the frame: a CLR to page 2 while
// connected comes back to 1, and only a disconnect on page 1 lets the step reach 2.
TEST_F(EmerConfigIdg, IdgOverheatGoldenTable) {
    // Only the IDG 1 disconnect is ever set; the IDG 2 row uses it to show that IDG 2 ignores it
    // and keeps its OFF line.
    const auto disconnected = [this] { Put("idg1disconnect", 1); };
    // These rows give an alert key only, no warning key.
    const std::string key = " 2400071";
    CheckStepRows({
        {{.name = "first frame: the title, the line waits for page 1",
          .code = kFailIdg1Overheat,
          .step = 0,
          .text = "auELECn IDG 1 OVHT",
          .alertKey = key,
          .sdPage = 4,
          .pageLimit = 2},
         1},
        {{.name = "page 1 while connected: IDG 1 OFF",
          .code = kFailIdg1Overheat,
          .step = 1,
          .text = "auELECn IDG 1 OVHT" + kIdg1Off,
          .alertKey = key,
          .sdPage = 4,
          .pageLimit = 2},
         1},
        {{.name = "a CLR while connected is undone",
          .code = kFailIdg1Overheat,
          .step = 2,
          .text = "auELECn IDG 1 OVHT" + kIdg1Off,
          .alertKey = key,
          .sdPage = 4,
          .pageLimit = 2},
         1},
        {{.name = "disconnected on page 1: the title-only page",
          .code = kFailIdg1Overheat,
          .state = disconnected,
          .step = 1,
          .text = "auELECn IDG 1 OVHT",
          .alertKey = key,
          .sdPage = 4,
          .pageLimit = 2},
         2},
        {{.name = "disconnected at the start: the first frame stays at the start",
          .code = kFailIdg1Overheat,
          .state = disconnected,
          .step = 0,
          .text = "auELECn IDG 1 OVHT",
          .alertKey = key,
          .sdPage = 4,
          .pageLimit = 2},
         1},
        {{.name = "IDG 2 reads its own disconnect",
          .code = kFailIdg2Overheat,
          .state = disconnected,
          .step = 1,
          .text = "auELECn IDG 2 OVHT|b" + D31(" -IDG 2", "OFF"),
          .alertKey = " 2400072",
          .sdPage = 4,
          .pageLimit = 2},
         1},
    });
}

}  // namespace

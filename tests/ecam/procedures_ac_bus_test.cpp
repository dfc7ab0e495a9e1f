// The AC bus 1 and AC bus 2 procedures: the disconnect commands and their latches, the step
// held back while an action is undone or moved on past the AP OFF page, and the SD pages
// of the affected systems called up page by page.
#include "elec_fctl_golden.h"

namespace {

// AcBus adds nothing to ElecFctlGolden; it only gathers the AC bus tests under one fixture name.
class AcBus : public ElecFctlGolden {};

// This AP OFF title heads the text only on the rows that show it: the first AC BUS 1 frame, and AC
// BUS 2 once 3 s have passed unacknowledged.
const std::string kApOff = "ruAUTO FLTn AP OFF|";

// AC bus 1, first pages: every action still to do.
const std::string kEiu = "auENG 2n EIU FAULT|";
// kEssBus has no trailing bar, so each following action brings its own leading "|". The text stays
// well formed whether kEssFeed is there or left out, as it is in the rows with AC ESS FEED in
// alternate.
const std::string kEssBus = "auELECn sAC ESS BUS FAULTt";
const std::string kEssFeed = "|b" + D31(" -AC ESS FEED", "ALTN");
const std::string kAtc = "|b" + D31(" -ATC", "SYS 2") + "|";
const std::string kBus1 = "auELECn sAC BUS 1 FAULTt|";
// The BLOWER action, the DC ESS BUS FAULT title and its VHF line form one piece, and the paged
// rows keep or drop them together.
const std::string kBlower = "b" + D31(" -BLOWER", "OVRD") + "|auELECn sDC ESS BUS FAULTt|b" +
                            D31(" -VHF 2 OR 3", "USE") + "|";
// GEN 1 FAULT with its off-then-on action and the GEN 1 OFF fallback after IF UNSUCCESSFUL.
const std::string kGen1 = "auELECn GEN 1 FAULT|b -GEN 1........OFF THEN ON|w .IF UNSUCCESSFUL|b" +
                          D31(" -GEN 1", "OFF") + "|";
// The trailing "#" starts the right-hand column, the one the renderer fills with the system names
// that follow.
const std::string kTail1 = "auAUTO FLTn A/THR OFF|auWHEELn N/W STRG FAULT|#";
const std::string kSystems = "%aNAV%aF/CTL%aAUTO FLT%aWHEEL%a*CAB PRESS%a*HYD";
// From page 4 on, the right column is cut down to this shorter list.
const std::string kToCheck = "%a*WHEEL%a*HYD%a*FUEL%a*F/CTL";

// The number after some rows is the page the step should stand on after the call, as their names
// tell. A CLR past an action still undone falls back: step 4 returns to page 3 with feed normal,
// and step 6 returns to page 4 with BLOWER normal.
TEST_F(AcBus, AcBus1GoldenTable) {
    // Rows in alternate set both the "acessfeed" record through Put and this mirror flag, so both
    // readings of the switch agree.
    const auto feedAlternate = [] {
        SimFlags.acessfeed = 1;  // the data cycle's mirror
    };
    // pageLimit is 8 on every row. Once the feed is in alternate, the SD page comes from the page
    // (4, then 10 at page 5, 11 at page 8), but at step 4 with the feed normal the preset 6 is
    // left as it was.
    CheckStepRows({
        {{.name = "first frame, autopilot off: AP OFF, then every action of the first pages",
          .code = kFailAcBus1Fault,
          .step = 0,
          .text = kApOff + kEiu + kEssBus + kEssFeed + kAtc + kBus1 + kBlower + kGen1 + kTail1 +
                  "#%aELEC" + kSystems,
          .warningKey = "acbus1",
          .alertKey = "busfail54",
          .pageLimit = 8}},
        {{.name = "autopilot and auto-thrust engaged, AC ESS FEED normal: both disconnects",
          .code = kFailAcBus1Fault,
          .state =
              [] {
                  // With the autopilot engaged and A/THR in mode 3, one call writes both commands
                  // to 0x04F2: first 99, then 20.
                  Sim.ApMaster = 1;
                  AutoFlight.FmaModeA = 3;
              },
          .step = 1,
          .text = kEiu + kEssBus + kEssFeed + kAtc + kBus1 + kBlower + kGen1 + kTail1 + "#%aELEC" +
                  kSystems,
          .warningKey = "acbus1",
          .pageLimit = 8,
          .writes = {{0x04F2, 99}, {0x04F2, 20}}}},
        {{.name = "AC ESS FEED in alternate, autopilot in mode 3: no command, ELEC page",
          .code = kFailAcBus1Fault,
          .state =
              [&] {
                  // With the feed in alternate, autopilot mode 3 gets no command while mode 1 in
                  // the next row gets 99, so the mode alone decides. Both rows call SD page 4.
                  Put("acessfeed", 1);
                  feedAlternate();
                  Sim.ApMaster = 1;
                  AutoFlight.FmaModeC = 3;
              },
          .step = 1,
          .text = kEiu + kEssBus + kAtc + kBus1 + kBlower + kGen1 + kTail1 + kSystems,
          .warningKey = "acbus1",
          .sdPage = 4,
          .pageLimit = 8}},
        {{.name = "AC ESS FEED in alternate, autopilot in mode 1: the disconnect is sent",
          .code = kFailAcBus1Fault,
          .state =
              [&] {
                  Put("acessfeed", 1);
                  feedAlternate();
                  Sim.ApMaster = 1;
                  AutoFlight.FmaModeC = 1;
              },
          .step = 1,
          .text = kEiu + kEssBus + kAtc + kBus1 + kBlower + kGen1 + kTail1 + kSystems,
          .warningKey = "acbus1",
          .sdPage = 4,
          .pageLimit = 8,
          .writes = {{0x04F2, 99}}}},
        {{.name = "a CLR past AC ESS FEED in normal is undone: page 3, the SD page left alone",
          .code = kFailAcBus1Fault,
          .state = [] { Ecam.FailureSdPage = 6; },
          .step = 4,
          .text =
              kEssBus + kEssFeed + kAtc + kBus1 + kBlower + kGen1 + kTail1 + "#%aELEC" + kSystems,
          .warningKey = "acbus1",
          .sdPage = 6,
          .pageLimit = 8},
         3},
        {{.name = "a CLR past BLOWER in normal is undone: page 4, systems to check",
          .code = kFailAcBus1Fault,
          .state =
              [&] {
                  // The feed is in alternate but BLOWER is still normal, so the CLR from step 6 is
                  // undone back to page 4.
                  Put("acessfeed", 1);
                  feedAlternate();
              },
          .step = 6,
          .text = kBus1 + kBlower + kGen1 + kTail1 + kToCheck,
          .warningKey = "acbus1",
          .sdPage = 4,
          .pageLimit = 8},
         4},
        {{.name = "page 5 with both actions done: WHEEL page",
          .code = kFailAcBus1Fault,
          .state =
              [&] {
                  // With both actions done, step 5 stays on page 5 and calls SD page 10.
                  Put("acessfeed", 1);
                  Put("blower", 1);
                  feedAlternate();
              },
          .step = 5,
          .text = kGen1 + kTail1 + kToCheck,
          .warningKey = "acbus1",
          .sdPage = 10,
          .pageLimit = 8},
         5},
        {{.name = "page 8: F/CTL page, the last system to check",
          .code = kFailAcBus1Fault,
          .state =
              [&] {
                  // Page 8 is the last page; only the F/CTL entry is left in the right column,
                  // with SD page 11.
                  Put("acessfeed", 1);
                  Put("blower", 1);
                  feedAlternate();
              },
          .step = 8,
          .text = "#%a*F/CTL",
          .warningKey = "acbus1",
          .sdPage = 11,
          .pageLimit = 8},
         8},
    });
}

// Pages 5, 6, 7 and 8 map in turn to SD pages 10, 5, 6 and 11, each pair starting from its own
// Start with both actions done.
TEST_F(AcBus, AcBus1SdPageFollowsThePage) {
    const std::vector<std::pair<int16_t, int16_t>> pages{{5, 10}, {6, 5}, {7, 6}, {8, 11}};
    for (const auto& [step, sd] : pages) {
        Start(kFailAcBus1Fault);
        Put("acessfeed", 1);
        Put("blower", 1);
        Ecam.EcamPageStep = step;
        Call();
        EXPECT_EQ(Ecam.FailureSdPage, sd) << step;
    }
}

TEST_F(AcBus, AcBus1CommandsTheAutopilotOffUntilItsLatchIsSet) {
    Start(kFailAcBus1Fault);
    Sim.ApMaster = 1;
    AutoFlight.FmaModeC = 1;
    // While the feed is normal, the 99 command is written on every call, and link.requests reads 1
    // after each one.
    for (int frame = 0; frame < 2; ++frame) {
        Call();
        EXPECT_EQ(WritesAt(0x04F2), std::vector<double>{99}) << "every frame while unfed";
        EXPECT_EQ(link.requests, 1);
    }
    // After the switch to alternate, 99 goes out once more; from then on the latch holds it back,
    // so an autopilot engaged again is left on.
    Put("acessfeed", 1);
    Call();
    EXPECT_EQ(WritesAt(0x04F2), std::vector<double>{99}) << "once after the switch";
    Call();
    EXPECT_TRUE(WritesAt(0x04F2).empty()) << "the latch lets the crew engage it again";

    // If the first call sees the autopilot off, that alone sets the latch, and engaging it
    // afterwards sends nothing.
    Start(kFailAcBus1Fault);
    Call();
    Sim.ApMaster = 1;
    Call();
    EXPECT_TRUE(WritesAt(0x04F2).empty()) << "an autopilot seen off sets the latch";
    // One frame without the failure code clears the latch, so with the code back the 99 command
    // returns.
    Ecam.AtaCode = 0;
    Call();
    Ecam.AtaCode = kFailAcBus1Fault;
    Call();
    EXPECT_EQ(WritesAt(0x04F2), std::vector<double>{99}) << "a frame without the code clears it";
}

// For both bus faults, A/THR in mode 3 is commanded off with 20 (checked on the second call). Once
// mode 0 has been read, a later return to mode 3 is not commanded again.
TEST_F(AcBus, AutoThrustIsCommandedOffUntilSeenOff) {
    for (const int32_t code : {kFailAcBus1Fault, kFailAcBus2Fault}) {
        SCOPED_TRACE(code);
        Start(code);
        AutoFlight.FmaModeA = 3;
        Call();
        Call();
        EXPECT_EQ(WritesAt(0x04F2), std::vector<double>{20});
        AutoFlight.FmaModeA = 0;
        Call();
        AutoFlight.FmaModeA = 3;
        Call();
        EXPECT_TRUE(WritesAt(0x04F2).empty()) << "engaged again after it was seen off";
    }
}

// AC bus 2.
const std::string kBus2 = "auELECn sAC BUS 2 FAULTt|";
const std::string kExtract = "b" + D31(" -EXTRACT", "OVRD") + "|";
const std::string kGen2 = "auELECn GEN 2 FAULT|b" + D31(" -GEN 2", "OFF THEN ON") +
                          "|w .IF UNSUCCESSFUL|b" + D31(" -GEN 2", "OFF") + "|";
// The row with auto-thrust engaged and commanded off leaves this line out.
const std::string kAthrOff = "auAUTO FLTn A/THR OFF|";
const std::string kTail2 = "auL/Gn LGICU 2 FAULT|auWHEELn N/W STRG FAULT|#";
// kFirst2 is the full AC BUS 2 text without the AP OFF line, ending in the right-hand system list.
const std::string kFirst2 = kBus2 + kExtract + kGen2 + kAthrOff + kTail2 +
                            "%aAUTO FLT%aWHEEL%a*AVNCS VENT%a*HYD%a*FUEL%a*F/CTL";

// AC BUS 2 has 11 pages. At step 0 the AP OFF line and the busfail54 key wait until 3 s have
// passed.
TEST_F(AcBus, AcBus2GoldenTable) {
    CheckStepRows({
        {{.name = "first frame, autopilot off in the first 3 s: no AP OFF line",
          .code = kFailAcBus2Fault,
          .step = 0,
          .text = kFirst2,
          .alertKey = "elec21",
          .pageLimit = 11}},
        {{.name = "autopilot off after 3 s, not acknowledged: AP OFF",
          .code = kFailAcBus2Fault,
          .state = [this] { Advance(3.5); },
          .step = 1,
          .text = kApOff + kFirst2,
          .warningKey = "acbus1",
          .alertKey = "busfail54",
          .pageLimit = 11}},
        {{.name = "acknowledged after 3 s: the warning key only",
          .code = kFailAcBus2Fault,
          .state =
              [this] {
                  // MasterAck -1 after 3.5 s drops the AP OFF line and busfail54, keeps the
                  // warning key acbus1 and brings back the alert key elec21.
                  Advance(3.5);
                  Ecam.MasterAck = -1;
              },
          .step = 1,
          .text = kFirst2,
          .warningKey = "acbus1",
          .alertKey = "elec21",
          .pageLimit = 11}},
        {{.name = "autopilot in mode 1 and auto-thrust engaged: both disconnects",
          .code = kFailAcBus2Fault,
          .state =
              [] {
                  Sim.ApMaster = 1;
                  AutoFlight.FmaModeC = 1;
                  AutoFlight.FmaModeA = 3;
              },
          .step = 1,
          .text = kBus2 + kExtract + kGen2 + kTail2 +
                  "%aAUTO FLT%aWHEEL%a*AVNCS VENT%a*HYD%a*FUEL%a*F/CTL",
          .pageLimit = 11,
          .writes = {{0x04F2, 99}, {0x04F2, 20}}}},
        {{.name = "autopilot in mode 2: opens at page 2 without a command, ELEC page",
          .code = kFailAcBus2Fault,
          .state =
              [] {
                  // Autopilot mode 2 gets no command; the procedure opens at page 2, calls SD page
                  // 4 and sets alert key elec2 rather than elec21.
                  Sim.ApMaster = 1;
                  AutoFlight.FmaModeC = 2;
              },
          .step = 0,
          .text = kFirst2,
          .alertKey = "elec2",
          .sdPage = 4,
          .pageLimit = 11},
         2},
        {{.name = "page 6: the SD page call is withdrawn",
          .code = kFailAcBus2Fault,
          .state = [] { Ecam.FailureSdPage = 4; },
          .step = 6,
          .text = kTail2 + "%aWHEEL%a*AVNCS VENT%a*HYD%a*FUEL%a*F/CTL",
          .alertKey = "elec21",
          .sdPage = 0,
          .pageLimit = 11},
         6},
        {{.name = "page 11, ventilation in override: F/CTL page, the last system",
          .code = kFailAcBus2Fault,
          .state = [this] { Put("blower", 1); },
          .step = 11,
          .text = "#%a*F/CTL",
          .alertKey = "elec21",
          .sdPage = 11,
          .pageLimit = 11},
         11},
    });
}

// Steps 2, 7, 8, 9 and 10 give SD pages 4, 10, 10, 5 and 6, with no action records set.
TEST_F(AcBus, AcBus2SdPageFollowsThePage) {
    const std::vector<std::pair<int16_t, int16_t>> pages{{2, 4}, {7, 10}, {8, 10}, {9, 5}, {10, 6}};
    for (const auto& [step, sd] : pages) {
        Start(kFailAcBus2Fault);
        Ecam.EcamPageStep = step;
        Call();
        EXPECT_EQ(Ecam.FailureSdPage, sd) << step;
    }
}

TEST_F(AcBus, AcBus2GeneratorLinesGoAsGen2IsCycled) {
    const std::string offThenOn = D31(" -GEN 2", "OFF THEN ON");
    const std::string ifUnsuccessful = "w .IF UNSUCCESSFUL|";
    Start(kFailAcBus2Fault);
    Call();
    // GEN 2 read off once still leaves the OFF THEN ON line.
    Put("gen2", 0);
    Call();
    EXPECT_TRUE(TextHas(offThenOn));
    // Reading it on again completes one off-on cycle: that line goes and the IF UNSUCCESSFUL pair
    // stands.
    Put("gen2", 1);
    Call();
    EXPECT_FALSE(TextHas(offThenOn)) << "one off-on cycle";
    EXPECT_TRUE(TextHas(ifUnsuccessful));
    Call();
    EXPECT_TRUE(TextHas(ifUnsuccessful)) << "the pair stays while GEN 2 reads on";
    // Reading GEN 2 off again removes the pair as well.
    Put("gen2", 0);
    Call();
    EXPECT_FALSE(TextHas(ifUnsuccessful));
}

TEST_F(AcBus, AcBus2CommandedAutopilotRaisesNoAutopilotOffCaution) {
    Start(kFailAcBus2Fault);
    Sim.ApMaster = 1;
    AutoFlight.FmaModeC = 1;
    Call();
    Call();
    EXPECT_EQ(WritesAt(0x04F2), std::vector<double>{99}) << "every frame while unfed";
    // The autopilot going off after the procedure's own 99 leaves the alert key empty.
    Sim.ApMaster = 0;
    Call();
    EXPECT_EQ(Ecam.CurAlertKey, "") << "the procedure took it off itself";
    // After one frame without the code, the next call sets elec21 again; the key is cleared first
    // so only this call can set it.
    Ecam.AtaCode = 0;
    Call();
    Ecam.AtaCode = kFailAcBus2Fault;
    Ecam.CurAlertKey.clear();
    Call();
    EXPECT_EQ(Ecam.CurAlertKey, "elec21") << "the command is forgotten without the code";
}

}  // namespace

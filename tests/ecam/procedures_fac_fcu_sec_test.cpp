// The FAC, FCU and SEC fault procedures: lines that go as the crew cycles a computer, the
// disconnect commands and keys of the double faults, the law they publish, and the SEC
// procedures' autobrake reset, flap watch and GPWS FLAP 3 item.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "elec_fctl_golden.h"

namespace {

// Uses the base fixture unchanged; each test states its own failure and inputs.
class FacFcuSec : public ElecFctlGolden {};

// Expected line for an OFF THEN ON action: a "b" prefix, then D31 of the item, then the "|"
// terminator.
std::string Cycle(const std::string& item) {
    return "b" + D31(item, "OFF THEN ON") + "|";
}
// The same form as Cycle, with OFF as the action.
std::string Off(const std::string& item) {
    return "b" + D31(item, "OFF") + "|";
}
const std::string kIfUnsuccessful = "w .IF UNSUCCESSFUL:|";

// The FAC rows trace how the expected lines follow the computer's state. With FAC 1 on, both the
// OFF THEN ON line and the IF UNSUCCESSFUL / OFF pair are expected. With it off, the pair is
// dropped. With a cycle count of 3 and the last state on, only the pair is expected.
TEST_F(FacFcuSec, FacAndFcuGoldenTable) {
    CheckRows({
        {.name = "FAC 1 on: OFF THEN ON and the pair",
         .code = kFailFac1Fault,
         .text =
             "auAUTO FLTn FAC 1 FAULT|" + Cycle(" -FAC 1") + kIfUnsuccessful + Off(" -FAC 1") + "#",
         .alertKey = " 2200191",
         .pageLimit = 1},
        {.name = "FAC 1 off: the pair goes",
         .code = kFailFac1Fault,
         .state = [] { Systems.FacState[1] = 0; },
         .step = 1,
         .text = "auAUTO FLTn FAC 1 FAULT|" + Cycle(" -FAC 1") + "#",
         .alertKey = " 2200191",
         .pageLimit = 1},
        {.name = "FAC 2 cycled off and on: only the pair, while it reads on",
         .code = kFailFac2Fault,
         .state =
             [] {
                 // A cycle count of 3 with the last state read as on removes the OFF THEN ON line
                 // but keeps the pair.
                 Ecam.CompCycleCount[2] = 3;
                 Ecam.CompLastState[2] = 1;
             },
         .step = 1,
         .text = "auAUTO FLTn FAC 2 FAULT|" + kIfUnsuccessful + Off(" -FAC 2") + "#",
         .alertKey = " 2200192",
         .pageLimit = 1},
        {.name = "FCU 1",
         .code = kFailFcu1Fault,
         .text = "auAUTO FLTn FCU 1 FAULT|b -BARO REF...........CHECK|#",
         .alertKey = " 2200111",
         .pageLimit = 1},
        {.name = "FCU 2",
         .code = kFailFcu2Fault,
         .step = 1,
         .text = "auAUTO FLTn FCU 2 FAULT|b" + D31(" -BARO REF", "CHECK") + "|#",
         .alertKey = " 2200112",
         .pageLimit = 1},
    });
}

const std::string kFcu12 = "auAUTO FLTn FCU 1+2 FAULT|b -PFD BARO REF: STD ONLY|";

// Both the AP OFF line and the keys follow the FMA latches at the time of the failure. With both
// latches set and AthrLeverState 1, the row expects AP OFF, A/THR OFF and THR LEVERS MOVE. With no
// latch set, only the FCU 1+2 lines and no keys are expected. Past the last page, value 152 is
// queued at 0x04F2.
TEST_F(FacFcuSec, Fcu12GoldenTable) {
    CheckRows({
        {.name = "autopilot and auto-thrust engaged at the failure, levers not moved",
         .code = kFailFcu12Fault,
         .state =
             [] {
                 // Both latches are set and the lever state is still 1, meaning not moved.
                 SimFlags.FmaModeCLatch = 1;
                 SimFlags.FmaModeALatch = 1;
                 Ecam.AthrLeverState = 1;
             },
         .text =
             "ruAUTO FLTn AP OFF|" + kFcu12 + "auAUTO FLTn A/THR OFF|b -THR LEVERS........MOVE|#",
         .warningKey = " 2200113",
         .alertKey = " 2200113",
         .pageLimit = 3},
        {.name = "levers moved on page 2: no AP OFF, no THR LEVERS",
         .code = kFailFcu12Fault,
         .state =
             [] {
                 // AthrLeverState 2 on page 2 drops both the AP OFF and the THR LEVERS lines. The
                 // keys stay.
                 SimFlags.FmaModeCLatch = 1;
                 SimFlags.FmaModeALatch = 1;
                 Ecam.AthrLeverState = 2;
             },
         .step = 2,
         .text = kFcu12 + "auAUTO FLTn A/THR OFF|#",
         .warningKey = " 2200113",
         .alertKey = " 2200113",
         .pageLimit = 3},
        {.name = "nothing engaged at the failure: no AP OFF and no keys",
         .code = kFailFcu12Fault,
         .text = kFcu12 + "#",
         .pageLimit = 3},
        {.name = "past the last page: 152 is queued",
         .code = kFailFcu12Fault,
         .step = 4,
         .text = kFcu12 + "#",
         .pageLimit = 3,
         .writes = {{0x04F2, 152}}},
    });
}

// Step 4 is past the page limit of 3. The block appends after the text already present, and queues
// 152 without sending a request on the link.
TEST_F(FacFcuSec, Fcu12AppendsToTheTextOfEarlierBlocksAndOnlyQueuesItsWrite) {
    Start(kFailFcu12Fault);
    Ecam.EcamPageStep = 4;
    Ecam.EcamMsgText = "wEARLIER|";
    Call();
    EXPECT_EQ(Ecam.EcamMsgText, "wEARLIER|" + kFcu12 + "#");
    EXPECT_EQ(WritesAt(0x04F2), std::vector<double>{152});
    EXPECT_EQ(link.requests, 0) << "the 152 goes out with the next poll";
}

const std::string kFac12Law = "a      (PROT LOST)|b-MAX SPEED ......320 KT|";
const std::string kFac12Rest =
    "auAUTO FLTn A/THR OFF|b-THR LEVERS ......MOVE|"
    "auAUTO FLTn FAC 1+2 FAULT|bRUD WITH CARE ABV 160KT|";
const std::string kFac12Cycles = Cycle(" -FAC 1") + Cycle(" -FAC 2");

// Gear position is read from fsControlsOut7. The row with 16383 expects DIRECT LAW, while the row
// without it expects ALTN LAW. The warning key is "FAC". The alert key is the code with the
// autopilot off, and "FacCaution" with the autopilot and auto-thrust engaged.
TEST_F(FacFcuSec, Fac12GoldenTable) {
    // FacState entries 1 and 2 hold FAC 1 and FAC 2. All three entries are zeroed.
    const auto bothOff = [] { Systems.FacState = {0, 0, 0}; };
    CheckRows({
        {.name = "autopilot off, gear up: AP OFF, ALTN LAW, the code as caution",
         .code = kFailFac12Fault,
         .state = bothOff,
         .step = 1,
         .text =
             "ruAUTO FLTn AP OFF|auF/CTLn ALTN LAW|" + kFac12Law + kFac12Rest + kFac12Cycles + "#",
         .warningKey = "FAC",
         .alertKey = " 2200193",
         .pageLimit = 4},
        {.name = "autopilot and auto-thrust engaged, gear down: commands, DIRECT LAW",
         .code = kFailFac12Fault,
         .state =
             [&] {
                 // With the autopilot and auto-thrust engaged and the gear value set, the row
                 // expects no AP OFF line, writes 99 then 20, and DIRECT LAW.
                 bothOff();
                 Sim.ApMaster = 1;
                 AutoFlight.FmaModeA = 3;
                 Sim.fsControlsOut7 = 16383;
             },
         .step = 1,
         .text = "auF/CTLn DIRECT LAW|" + kFac12Law + kFac12Rest + kFac12Cycles + "#",
         .warningKey = "FAC",
         .alertKey = "FacCaution",
         .pageLimit = 4,
         .writes = {{0x04F2, 99}, {0x04F2, 20}}},
        {.name = "gear down with a warning key already raised: the key stays",
         .code = kFailFac12Fault,
         .state =
             [&] {
                 // With CurWarningKey already "eng1fire", the key is kept and no alert key is
                 // expected. FmaModeA is not set, so only 99 is written.
                 bothOff();
                 Sim.ApMaster = 1;
                 Sim.fsControlsOut7 = 16383;
                 Ecam.CurWarningKey = "eng1fire";
             },
         .step = 2,
         .text = "auF/CTLn DIRECT LAW|" + kFac12Law + kFac12Rest + kFac12Cycles + "#",
         .warningKey = "eng1fire",
         .pageLimit = 4,
         .writes = {{0x04F2, 99}}},
        {.name = "page 3, a FAC on, levers moved: the pair, no law lines",
         .code = kFailFac12Fault,
         .state =
             [] {
                 // With FAC 2 on and the levers moved at page 3, the law and THR LEVERS lines are
                 // gone. The IF UNSUCCESSFUL / FAC 1+2 OFF pair is added.
                 Systems.FacState = {0, 0, 1};
                 Ecam.AthrLeverState = 2;
             },
         .step = 3,
         .text = "auAUTO FLTn A/THR OFF|auAUTO FLTn FAC 1+2 FAULT|bRUD WITH CARE ABV 160KT|" +
                 kFac12Cycles + kIfUnsuccessful + Off(" -FAC 1+2") + "#",
         .alertKey = " 2200193",
         .pageLimit = 4},
    });
}

// The law is published each frame from the gear value: ALTN without it, DIRECT with 16383. At step
// 3 nothing is published. ApOffWarnShown and EcamMsgMode3 are set to -1 on the first frame.
TEST_F(FacFcuSec, Fac12PublishesTheLawAndMarksTheAutopilotOffWarning) {
    Start(kFailFac12Fault);
    Sim.ApMaster = 1;
    Call();
    EXPECT_EQ(AutoFlight.ControlLaw, "ALTN");
    EXPECT_EQ(Ecam.ApOffWarnShown, -1);
    EXPECT_EQ(Ecam.EcamMsgMode3, -1);
    Sim.fsControlsOut7 = 16383;
    Call();
    EXPECT_EQ(AutoFlight.ControlLaw, "DIRECT");
    // Cleared first so that a frame which publishes nothing leaves an empty string.
    AutoFlight.ControlLaw.clear();
    Ecam.EcamPageStep = 3;
    Call();
    EXPECT_EQ(AutoFlight.ControlLaw, "");
}

// Both FACs reading on when the failure begins count one change each at once.
TEST_F(FacFcuSec, Fac12DropsEachOffThenOnAfterOneChange) {
    Start(kFailFac12Fault);
    Call();
    Systems.FacState[1] = 0;
    Call();
    EXPECT_TRUE(TextHas(D31(" -FAC 1", "OFF THEN ON"))) << "the count reaches 2 after the lines";
    // The third frame is the first drawn after FAC 1's count has reached 2.
    Call();
    EXPECT_FALSE(TextHas(D31(" -FAC 1", "OFF THEN ON")));
    EXPECT_TRUE(TextHas(D31(" -FAC 2", "OFF THEN ON")));
    EXPECT_TRUE(TextHas(kIfUnsuccessful)) << "FAC 2 reads on";
}

// Expected block for one SEC: the fault header, the OFF THEN ON line, the IF UNSUCCESSFUL pair and
// the OFF line. The SPD BRK DO NOT USE line is added only when speedBrake is true, as it is for
// SEC 1.
std::string SecLines(int sec, bool speedBrake) {
    const std::string n = std::to_string(sec);
    return "auF/CTLn SEC " + n + " FAULT|" + Cycle(" -SEC " + n) + kIfUnsuccessful +
           Off(" -SEC " + n) + (speedBrake ? "b" + D31(" -SPD BRK", "DO NOT USE") + "|" : "");
}
const std::string kSecLaw = "a      (PROT LOST)|b" + D31(" MAX SPEED", "320/.77") + "|#";

// On page 1 of SEC 1+2+3, all three blocks and ALTN LAW are expected. On page 3 with the gear
// value set, only SEC 3's block and DIRECT LAW are expected. Page 4 has its own alert key,
// "sec123dl". At step 6, past the page limit of 5, only "#" is expected and no SD page.
TEST_F(FacFcuSec, SecGoldenTable) {
    CheckRows({
        {.name = "SEC 1+2+3, page 1: the three computers and ALTN LAW",
         .code = kFailSec123Fault,
         .step = 1,
         .text = SecLines(1, true) + SecLines(2, false) + SecLines(3, false) +
                 "auF/CTLn ALTN LAW|" + kSecLaw,
         .alertKey = "sec123",
         .sdPage = 11,
         .pageLimit = 5},
        {.name = "SEC 1+2+3, page 3, gear down",
         .code = kFailSec123Fault,
         .state = [] { Sim.fsControlsOut7 = 16383; },
         .step = 3,
         .text = SecLines(3, false) + "auF/CTLn DIRECT LAW|" + kSecLaw,
         .alertKey = "sec123",
         .sdPage = 11,
         .pageLimit = 5},
        {.name = "SEC 1+2+3, page 4 with GPWS FLAP 3 and autobrake: law page, its own key",
         .code = kFailSec123Fault,
         .state =
             [this] {
                 // The GPWS FLAP 3 switch is on, and autobrake equals qoBrakesOut1. The row
                 // expects the GPWS FLAP 3 item and write 0 at 0x59A1.
                 Put("gpwsflap3on", 1);
                 Put("autobrake", 2);
                 Sim.qoBrakesOut1 = 2;
             },
         .step = 4,
         .text = "auF/CTLn ALTN LAW|" + kSecLaw + "#%gGPWS FLAP 3",
         .alertKey = "sec123dl",
         .sdPage = 11,
         .pageLimit = 5,
         .writes = {{0x59A1, 0}}},
        {.name = "SEC 1+2+3 finished: no SD page",
         .code = kFailSec123Fault,
         .step = 6,
         .text = "#",
         .alertKey = "sec123",
         .pageLimit = 5},
        {.name = "SEC 1 has the speed-brake line",
         .code = kFailSec1Fault,
         .text = SecLines(1, true) + "#",
         .alertKey = " 2700021",
         .sdPage = 11,
         .pageLimit = 1},
        {.name = "SEC 2 has none",
         .code = kFailSec2Fault,
         .step = 1,
         .text = SecLines(2, false) + "#",
         .alertKey = " 2700022",
         .sdPage = 11,
         .pageLimit = 1},
        {.name = "SEC 3 past its page: the column mark only",
         .code = kFailSec3Fault,
         .step = 2,
         .text = "#",
         .alertKey = " 2700023",
         .sdPage = 11,
         .pageLimit = 1},
    });
}

// Trace: on, off, on gives three changes. The frame after that drops OFF THEN ON but keeps the
// pair while SEC 1 reads on. Switched off again, the pair is gone two frames later, leaving only
// the header and "#".
TEST_F(FacFcuSec, SecLinesGoAsTheComputerIsCycled) {
    const std::string offThenOn = D31(" -SEC 1", "OFF THEN ON");
    Start(kFailSec1Fault);
    Call();
    Systems.SecState[1] = 0;
    Call();
    Systems.SecState[1] = 1;
    Call();
    EXPECT_TRUE(TextHas(offThenOn)) << "the count reaches 3 after the lines";
    Call();
    EXPECT_FALSE(TextHas(offThenOn));
    EXPECT_TRUE(TextHas(kIfUnsuccessful));
    Systems.SecState[1] = 0;
    Call();
    Call();
    EXPECT_FALSE(TextHas(kIfUnsuccessful)) << "switched off again";
    EXPECT_EQ(Ecam.EcamMsgText, "auF/CTLn SEC 1 FAULT|#");
}

TEST_F(FacFcuSec, Sec123ResetsTheAutobrakeWhileTheCompanionHoldsIt) {
    Start(kFailSec123Fault);
    Put("autobrake", 3);
    Sim.qoBrakesOut1 = 3;
    // Two frames show that the write of 0 is queued again on each frame, not just once.
    for (int frame = 0; frame < 2; ++frame) {
        Call();
        EXPECT_EQ(WritesAt(0x59A1), std::vector<double>{0}) << frame;
    }
    // Once qoBrakesOut1 no longer matches the autobrake value of 3, no write is queued.
    Sim.qoBrakesOut1 = 0;
    Call();
    EXPECT_TRUE(WritesAt(0x59A1).empty());
}

// The first frame at 4096 records the position. The same reading requests nothing. A move to 8192
// sets StatusPageRequested to -1. A move to 0 requests nothing and is not recorded, so the next
// 8192 counts as no move.
TEST_F(FacFcuSec, Sec123CallsUpTheStatusPageAtEachFlapMove) {
    Start(kFailSec123Fault);
    Sim.fsControlsOut1 = 4096;
    Call();
    const auto requestedBy = [this](double flaps) {
        Sim.fsControlsOut1 = flaps;
        // Cleared before each frame so the return value reflects only that frame.
        Ecam.StatusPageRequested = 0;
        Call();
        return Ecam.StatusPageRequested;
    };
    EXPECT_EQ(requestedBy(4096), 0) << "no move";
    EXPECT_EQ(requestedBy(8192), -1);
    EXPECT_EQ(requestedBy(0), 0) << "flaps up request nothing";
    EXPECT_EQ(requestedBy(8192), 0) << "and leave the last position seen";
}

// The message analysis tests bit variables for non-zero; a map that holds the switch as a
// whole byte reads its weight, 128, and the item still shows.
TEST_F(FacFcuSec, GpwsFlap3ItemShowsForAnyNonZeroReading) {
    // The map file is rewritten so the gpwsflap3on entry holds the whole byte. The assert stops
    // the test if the expected entry is not in the map.
    const std::filesystem::path map = dir.path() / "sysvar.txt";
    std::stringstream text;
    text << std::ifstream(map).rdbuf();
    std::string content = text.str();
    const std::string bit = "59BC .0 gpwsflap3on";
    const size_t at = content.find(bit);
    ASSERT_NE(at, std::string::npos);
    content.replace(at, bit.size(), "59BC 1 gpwsflap3on");
    std::ofstream(map) << content;

    Start(kFailSec123Fault);
    Put("gpwsflap3on", 128);
    Call();
    EXPECT_TRUE(TextHas("#%gGPWS FLAP 3"));
}

}  // namespace

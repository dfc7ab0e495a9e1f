// The status script reader and interpreter, and the STATUS and INOP SYS list builder.
#include "ecam/warnings/status_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/state/ecam_state.h"
#include "core/state/sim_data_flags.h"
#include "ecam/warnings/status_script.h"
#include "warnings_fixture.h"

namespace {

// The engine 1 section as it stands in the shipped script, one line per element.
const char* const kEngine1Lines[] = {"[7000011,7000021,7000031,7000041]",
                                     "status",
                                     "|b",
                                     "AVOID ICING CONDITIONS",
                                     "|",
                                     "|g",
                                     "CAT 3 SINGLE ONLY",
                                     "|g",
                                     "ONE PACK ONLY IF WAI ON   // the pack note",
                                     "if crossbleed > 0 then",
                                     "|aSET CROSSBLEED TO SHUT",
                                     "endif",
                                     "if CutoffL = 1 then",
                                     "|rMASTER 1 ....... OFF",
                                     "endif",
                                     "inop",
                                     "WING A.ICE",
                                     "|",
                                     "CAT 3 DUAL",
                                     "|",
                                     "ENG 1 BLEED",
                                     "|",
                                     "PACK 1",
                                     "|",
                                     "MAIN GALLEY",
                                     "|",
                                     "GEN 1",
                                     "|",
                                     "G ENG 1 PUMP ",
                                     "|",
                                     "AFT CRG HEAT",
                                     "end"};

// Appends each engine 1 line to head, followed by eol, so the same section can be parsed with CR
// LF or LF line ends.
std::string Joined(const char* eol, const std::string& head = "") {
    std::string text = head;
    for (const char* line : kEngine1Lines) text += std::string(line) + eol;
    return text;
}

int Count(const std::string& text, char c) {
    return static_cast<int>(std::count(text.begin(), text.end(), c));
}

// Each test starts from an empty ECAM state.
class StatusScript : public WarningsTest {
  protected:
    void SetUp() override {
        WarningsTest::SetUp();
        Ecam = {};
    }
    // The script is written in binary mode, so CR LF line ends stay exactly as given.
    void WriteScript(const std::string& text) {
        std::ofstream(dir.path() / "320status.txt", std::ios::binary) << text;
    }
};

// With CrossBleed 1 and cutoffl 0, the crossbleed row is kept and the MASTER 1 row dropped. The //
// note is cut, but the spaces before it stay.
TEST_F(StatusScript, Engine1SectionGivesSixRowsAndEightItemsWithEitherLineEnd) {
    for (const char* eol : {"\r\n", "\n"}) {
        SCOPED_TRACE(eol[0] == '\r' ? "CR LF" : "LF");
        Ecam = {};
        Put("CrossBleed", 1);
        Put("cutoffl", 0);
        // A leading comment line still leaves two entries, and the section is the second.
        const std::vector<std::string> script =
            ParseStatusScript(Joined(eol, "// comment line" + std::string(eol)));
        ASSERT_EQ(script.size(), 2u);
        InterpretStatusSection(script[1]);
        EXPECT_EQ(Ecam.StatusItems,
                  "|bAVOID ICING CONDITIONS||gCAT 3 SINGLE ONLY|gONE PACK ONLY IF WAI ON   "
                  "|aSET CROSSBLEED TO SHUT");
        EXPECT_EQ(Count(Ecam.StatusItems, '|') + 1, 6);
        EXPECT_EQ(Ecam.InopItems,
                  "WING A.ICE#CAT 3 DUAL#ENG 1 BLEED#PACK 1#MAIN GALLEY#GEN 1#G ENG 1 PUMP "
                  "#AFT CRG HEAT#");
    }
    // Flipping both values flips both rows. The script's CutoffL and crossbleed find the values
    // put as cutoffl and CrossBleed, so case does not matter.
    Put("cutoffl", 1);
    Put("CrossBleed", 0);
    Ecam = {};
    InterpretStatusSection(ParseStatusScript(Joined("\n"))[1]);
    EXPECT_NE(Ecam.StatusItems.find("|rMASTER 1 ....... OFF"), std::string::npos);
    EXPECT_EQ(Ecam.StatusItems.find("CROSSBLEED"), std::string::npos);
}

TEST_F(StatusScript, OperatorsAndDuplicateItems) {
    struct Case {
        const char* condition;
        bool kept;
    } const cases[] = {
        {"CrossBleed = 2", true},   {"CrossBleed <= 2", true}, {"CrossBleed >= 3", false},
        {"CrossBleed <> 2", false}, {"CrossBleed != 1", true}, {"CrossBleed < 2", false},
    };
    // With CrossBleed at 2: = 2, <= 2 and != 1 hold, while >= 3, <> 2 and < 2 fail.
    Put("CrossBleed", 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        Ecam = {};
        InterpretStatusSection(std::string("[1]\r\nstatus\r\nif ") + c.condition +
                               " then\r\nKEPT\r\nendif\r\nREST\r\nend");
        EXPECT_EQ(Ecam.StatusItems, c.kept ? "KEPTREST" : "REST");
    }
    // A later entry that is part of an earlier one removes the earlier one.
    Ecam = {};
    // CAT 3 DUAL goes because CAT 3 is part of it, while PACK 1 and CAT 3 keep their order.
    InterpretStatusSection("[1]\nstatus\ninop\nCAT 3 DUAL|PACK 1|CAT 3\nend");
    EXPECT_EQ(Ecam.InopItems, "PACK 1#CAT 3#");
}

// A stray endif skips the whole section. An if missing then or an operator drops only its own
// block. An if missing endif keeps the section, with that if line shown as text.
TEST_F(StatusScript, MalformedBlocksAreDroppedAndSectionsInterpretedAsFarAsTheyGo) {
    struct Row {
        const char* what;
        const char* section;
        const char* logged;  // the log line's text
        const char* status;  // the STATUS text when the section is kept; null when skipped
        const char* inop;
    } const rows[] = {
        {"a stray endif", "[1000001]\nstatus\nendif\nif CrossBleed = 0 then\nA\nendif\nend\n",
         "1 section skipped ([1000001]: an endif before its if)", nullptr, nullptr},
        {"no then, no operator: those blocks go, the rest stays",
         "[1000002]\nstatus\nR1|\nif CrossBleed = 0\nA\nendif\nR2|\nif CrossBleed then\nB\n"
         "endif\nif CrossBleed = 0 then\nR3\nendif\ninop\nX|if CrossBleed\nY\nendif\nZ\nend\n",
         "3 blocks dropped ([1000002]: an if without then; [1000002]: a condition without "
         "operator; [1000002]: an if without then)",
         "R1|R2|R3", "X#Z#"},
        {"an if without its endif",
         "[1000004]\nstatus\nif CrossBleed = 0 then\nA\nendif\nB\nif CrossBleed = 1 then\nC\n"
         "inop\nX|Y\nend\n",
         "1 section shown as it stands from an if without its endif ([1000004])",
         "ABif CrossBleed = 1 thenC", "X#Y#"},
    };
    Put("CrossBleed", 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Ecam = {};
        ClearLog();
        const std::vector<std::string> script = ParseStatusScript(row.section);
        // Each case logs exactly one line, however many faults that line counts.
        EXPECT_EQ(LogCount(row.logged), 1);
        // A null status marks a skipped section, which leaves only the one other entry of the
        // parse.
        if (!row.status) {
            EXPECT_EQ(script.size(), 1u);
            continue;
        }
        ASSERT_EQ(script.size(), 2u);
        InterpretStatusSection(script[1]);
        EXPECT_EQ(Ecam.StatusItems, row.status);
        EXPECT_EQ(Ecam.InopItems, row.inop);
    }
    // A header with nothing after it gives way to the next section.
    const std::vector<std::string> script =
        ParseStatusScript("[1000005]\n[1000006]\nstatus\nGOOD\nend\n");
    ASSERT_EQ(script.size(), 2u);
    EXPECT_EQ(script[1].rfind("[1000006]", 0), 0u);
    // The interpreter itself ends on a stray endif (its "if " opens a block of its own).
    InterpretStatusSection("[1]\nstatus\nendif A\nif CrossBleed = 0 then B\nendif\nend");
    EXPECT_EQ(Ecam.StatusItems, "end B");
}

// A thousand unknown names give one summary line with the count and the first three names, and no
// other not-found line.
TEST_F(StatusScript, UnknownNamesInTheConditionsOfASectionCostOneLogLine) {
    std::string section = "[test]\r\nstatus\r\n";
    for (int i = 0; i < 1000; ++i)
        section += "if nosuch" + std::to_string(i) + " = 0 then\r\nA\r\nendif\r\n";
    ClearLog();
    InterpretStatusSection(section + "end\r\n");
    EXPECT_EQ(LogCount("320status.txt: 1000 names not found in sysvar.txt (first: nosuch0; "
                       "nosuch1; nosuch2)"),
              1);
    EXPECT_EQ(LogCount("not found"), 1);
}

TEST_F(StatusScript, TwentyThousandInopItemsGiveTheFirstItemsTheirLaterPartsLeave) {
    // Every item is listed twice, the copy 10,000 items on; "CAT 3" at the end removes the
    // first item, "CAT 3 DUAL"; every earlier copy gives way to its later one.
    std::string section = "[test]\r\nstatus\r\ngTEST\r\ninop\r\nCAT 3 DUAL|";
    for (int copy = 0; copy < 2; ++copy)
        for (int i = 0; i < 9999; ++i) section += "ITEM " + std::to_string(10000 + i) + "|";
    section += "CAT 3\r\nend\r\n";
    InterpretStatusSection(section);
    EXPECT_EQ(Ecam.StatusItems, "gTEST");
    std::string expected;
    // Only kMaxInopEntries items remain, from ITEM 10000 upward, so CAT 3 at the end falls past
    // the cap.
    for (int i = 0; i < kMaxInopEntries; ++i) expected += "ITEM " + std::to_string(10000 + i) + "#";
    EXPECT_EQ(Ecam.InopItems, expected);
}

// A file holding only a comment, and then a directory in place of the file, both leave the two
// entries of the first load.
TEST_F(StatusScript, UnreadableOrEmptyFileKeepsThePreviousScript) {
    WriteScript(Joined("\r\n"));
    LoadStatusFile();
    ASSERT_EQ(Ecam.StatusScript.size(), 2u);
    WriteScript("// only a comment\r\n");
    LoadStatusFile();
    EXPECT_EQ(Ecam.StatusScript.size(), 2u);
    std::filesystem::remove(dir.path() / "320status.txt");
    std::filesystem::create_directory(dir.path() / "320status.txt");  // cannot be read
    LoadStatusFile();
    EXPECT_EQ(Ecam.StatusScript.size(), 2u);
}

// The shipped data file parses to 16 entries.
TEST_F(StatusScript, ShippedScriptLoadsEverySection) {
    std::filesystem::copy_file(
        std::filesystem::path(LUMENFOLD_SOURCE_DIR) / "data" / "320status.txt",
        dir.path() / "320status.txt");
    LoadStatusFile();
    EXPECT_EQ(Ecam.StatusScript.size(), 16u);
    EXPECT_EQ(FindStatusTestSection(), "");
}

class StatusList : public WarningsTest {
  protected:
    // All three hydraulic pressures at 3000 and both engines at 90 % N2 give a normal aircraft to
    // start from.
    void SetUp() override {
        WarningsTest::SetUp();
        Ecam = {};
        SimFlags = {};
        Systems.MessageAnalyzeVar1 = {3000, 3000, 3000};
        Engines.Eng1N2 = Engines.Eng2N2 = 90;
    }
};

// After the pressures drop, a build at 2.9 s still shows nothing and one at 3.1 s shows the loss,
// so the list waits three seconds between builds.
TEST_F(StatusList, NormalThenHydraulicLossEveryThreeSeconds) {
    StatusPrep();
    EXPECT_EQ(Ecam.StatusItems, "g|||||||||                NORMAL##");
    EXPECT_EQ(Ecam.InopItems, "");
    // Green and yellow lost: the list waits for the 3 s, then shows the loss.
    Systems.MessageAnalyzeVar1 = {1000, 3000, 1000};
    Put("emerexitlight", 1);
    Advance(2.9);
    StatusPrep();
    EXPECT_EQ(Ecam.InopItems, "");
    Advance(0.2);
    StatusPrep();
    EXPECT_EQ(Ecam.InopItems, "EMER EXIT#rG+Y HYD#CAT 3#L + R AIL#");
    EXPECT_EQ(Ecam.StatusItems, "");
    // One engine below 20 % N2: no hydraulic entry.
    Engines.Eng2N2 = 15;
    Advance(3);
    StatusPrep();
    EXPECT_EQ(Ecam.InopItems, "EMER EXIT#");
}

// Five builds three seconds apart give one CAB PR 1+2 item, not five, and leave the STATUS text as
// it was.
TEST_F(StatusList, BothCabinPressureControllersKeepTheTextWithoutGrowing) {
    Ecam.FailureCode = 122;
    Ecam.StatusItems = "gPREVIOUS#";
    for (int run = 0; run < 5; ++run) {
        StatusPrep();
        Advance(3);
    }
    EXPECT_EQ(Ecam.InopItems, "CAB PR 1+2#");
    EXPECT_EQ(Ecam.StatusItems, "gPREVIOUS#");
}

// Code 2200011 gives AP 1 inop. Code 3400066 with the autopilot engaged gives the longer list and
// writes 99 to 0x04F2.
TEST_F(StatusList, FailureCodeRulesAndTheirAutopilotWrites) {
    Ecam.AtaCode = 2200011;
    StatusPrep();
    EXPECT_EQ(Ecam.StatusItems, "##");
    EXPECT_EQ(Ecam.InopItems, "aAP 1#");
    Ecam.AtaCode = 3400066;
    Sim.ApMaster = 1;
    // The three seconds let the next build run.
    Advance(3);
    StatusPrep();
    EXPECT_NE(Ecam.StatusItems.find("bL/G...........GRVTY EXTN|"), std::string::npos);
    EXPECT_EQ(Ecam.InopItems,
              "aF/CTL PROT#ADR 1+3#AP 1+2#A/THR#ATC XPDR 1#RUD TRV LIM 1#GPWS#CAT 2#");
    ASSERT_FALSE(link.writes.empty());
    EXPECT_EQ(link.writes.back().offset, 0x04F2);
    EXPECT_EQ(link.writes.back().value, 99);
}

// Without the link, StatusTestSection 1 makes StatusPrep interpret the test section. Its 31 inop
// items are cut to kMaxInopEntries, starting from ITEM 101.
TEST_F(StatusList, TestModeWithoutLinkInterpretsTheTestSectionAndStaysBounded) {
    std::string section = "[test]\r\nstatus\r\ngTEST ROW\r\ninop\r\n";
    for (int i = 1; i <= 30; ++i) section += "ITEM " + std::to_string(100 + i) + "|";
    section += "LAST\r\nend\r\n";
    Ecam.StatusScript = ParseStatusScript(section);
    Ecam.StatusTestSection = 1;
    Program.LinkConnected = false;
    StatusPrep();
    EXPECT_EQ(Ecam.StatusItems, "gTEST ROW#");
    EXPECT_EQ(Count(Ecam.InopItems, '#'), kMaxInopEntries);
    EXPECT_EQ(Ecam.InopItems.rfind("ITEM 101#", 0), 0u);
    // With the link connected test mode ends.
    Program.LinkConnected = true;
    Advance(3);
    StatusPrep();
    EXPECT_EQ(Ecam.StatusTestSection, 0);
}

}  // namespace

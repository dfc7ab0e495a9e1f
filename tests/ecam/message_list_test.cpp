// The message list: one entry per text, drawing order, blanking, the memo order of the
// left column, refused lines, and loading the message set.
#include <algorithm>
#include <fstream>

#include "ecam/warnings/analysis_rows.h"
#include "warnings_fixture.h"

namespace {

// Adds nothing to WarningsTest; the tests below use its Lines, Advance, LogCount and LogTexts
// helpers and its Ecam, Settings and SysVars state.
class MessageList : public WarningsTest {};

TEST_F(MessageList, SortsByClassThenNewestFirstKeepingStatementOrderWithinAFrame) {
    // Frame 1 states a caution title, its action line and memos; frame 2 adds newer lines.
    MessageHandler("3 SEAT BELTS", true);
    // The level 5 action line stated right after this title ends up directly below it in the
    // sorted list.
    MessageHandler("4 F/CTL_ SEC 1 FAULT", true);
    MessageHandler("5  -SPD BRK.....DO NOT USE", true);
    MessageHandler("1 PARK BRK", true);
    MessageHandler("7 CONFIG_ ^^", true);
    MessageHandler("7 FLAPS NOT IN T.O. CONFIG", true);
    // MessageSort closes frame 1; Advance(1) then gives every line stated in frame 2 a later time
    // than the lines of frame 1.
    MessageSort();
    Advance(1);
    MessageHandler("4 ELEC@ GEN 1 OFF", true);
    MessageHandler("2 SYS N/A", true);
    MessageHandler("6 YELLOW LINE", true);
    MessageHandler("0 LAND ASAP", true);
    MessageSort();
    // Level 0 comes first, then the 7 lines, 2, 1, then the 4 and 5 lines with the newer ELEC
    // title ahead of the older F/CTL title and its action line, then 6, and the level 3 memo last.
    const std::vector<std::string> expected = {"0 LAND ASAP",
                                               "7 CONFIG_ ^^",
                                               "7 FLAPS NOT IN T.O. CONFIG",
                                               "2 SYS N/A",
                                               "1 PARK BRK",
                                               "4 ELEC@ GEN 1 OFF",
                                               "4 F/CTL_ SEC 1 FAULT",
                                               "5  -SPD BRK.....DO NOT USE",
                                               "6 YELLOW LINE",
                                               "3 SEAT BELTS"};
    EXPECT_EQ(Lines(), expected);
}

TEST_F(MessageList, NewestFirstHoldsAfterDaysOfRunning) {
    // A key made of 100000 minus the seconds would turn over after 27.8 hours.
    Advance(100500);
    MessageHandler("4 OLDER CAUTION", true);
    MessageSort();
    Advance(10);
    MessageHandler("4 NEWER CAUTION", true);
    MessageHandler("5  -ACTION", true);
    MessageSort();
    // The level 5 action line, though stated in the newer frame, sorts below both level 4 titles.
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"4 NEWER CAUTION", "4 OLDER CAUTION", "5  -ACTION"}));
}

TEST_F(MessageList, AnEntryKeepsItsTimeWhileTrueAndComesBackNewAfterGoingAway) {
    MessageHandler("1 APU AVAIL", true);
    const double added = Ecam.EcamMsgList.at(0).Time;
    for (int frame = 0; frame < 12000; ++frame) {  // ten minutes at 20 frames a second
        Advance(0.05);
        MessageHandler("1 APU AVAIL", true);
        MessageSort();
    }
    ASSERT_EQ(Ecam.EcamMsgList.size(), 1u);
    // Exact equality shows that restating a line that is already true never rewrites its Time.
    EXPECT_EQ(Ecam.EcamMsgList[0].Time, added);
    // Marking the entry cleared checks that this flag does not outlive the entry's removal.
    Ecam.EcamMsgList[0].Cleared = 1;

    MessageHandler("1 APU AVAIL", false);
    MessageHandler("1 APU AVAIL", false);  // twice in a frame is harmless
    // Withdrawing a text that was never in the list is ignored.
    MessageHandler("1 NEVER ADDED", false);
    MessageSort();
    EXPECT_TRUE(Ecam.EcamMsgList.empty());

    MessageHandler("1 APU AVAIL", true);
    ASSERT_EQ(Ecam.EcamMsgList.size(), 1u);
    // The returning line is a new entry with the current, later time.
    EXPECT_GT(Ecam.EcamMsgList[0].Time, added);
    EXPECT_EQ(Ecam.EcamMsgList[0].Cleared, 0) << "a message that returns shows again";
}

TEST_F(MessageList, TextIsTheIdentityAndTheFirstLevelStays) {
    MessageHandler("0 LAND ASAP", true);
    // The trailing underscore makes this a different text, so it gets its own entry.
    MessageHandler("2 LAND ASAP_", true);
    MessageHandler("4 SAME TEXT", true);
    // The text matches the level 4 entry, so nothing is added and that entry keeps level 4.
    MessageHandler("5 SAME TEXT", true);
    MessageSort();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"0 LAND ASAP", "2 LAND ASAP_", "4 SAME TEXT"}));
}

TEST_F(MessageList, LeftColumnMemosEndInTheOrderAlignmentSeatBeltsNoSmoking) {
    MessageHandler("3 NO SMOKING", true);
    MessageHandler("3 SEAT BELTS", true);
    MessageSort();
    Advance(1);
    for (int frame = 0; frame < 3; ++frame) {
        MessageHandler("3 SEAT BELTS", true);
        MessageHandler("3 NO SMOKING", true);
        MessageHandler("3 IRS IN ALIGN > 3 MN", true);
        // Withdrawing a memo that was never stated is part of each frame and leaves the order
        // unchanged.
        MessageHandler("1 ICE NOT DET", false);
        MessageSort();
        Advance(0.05);
    }
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"3 IRS IN ALIGN > 3 MN", "3 SEAT BELTS", "3 NO SMOKING"}));
}

TEST_F(MessageList, HashBecomesTheNumbersFirstHexDigitInTheCallersLine) {
    std::string line = "4 ENG # FAULT #";
    // The line is taken by reference and changed in place; 11 is hex B, so the first "#" becomes
    // B.
    MessageHandler(line, true, 11);
    EXPECT_EQ(line, "4 ENG B FAULT #");
    // 0x2F's first hex digit is 2, and it fills the next "#" still left, since the first one was
    // already replaced.
    MessageHandler(line, true, 0x2F);
    EXPECT_EQ(line, "4 ENG B FAULT 2");
    std::string negative = "4 CODE #";
    // A negative number gives F, its first hex digit in two's complement.
    MessageHandler(negative, true, -1);
    EXPECT_EQ(negative, "4 CODE F");
}

TEST_F(MessageList, ShortLinesAndOversizedLevelsAreRefusedAndLoggedOnce) {
    for (int frame = 0; frame < 3; ++frame) {
        // "" and "4" have no room for a level digit and a blank after it; 99999 does not fit 16
        // bits; only "4 GOOD" is kept.
        for (const char* line : {"", "4", "99999 X", "4 GOOD"}) MessageHandler(line, true);
        MessageSort();
    }
    EXPECT_EQ(Lines(), (std::vector<std::string>{"4 GOOD"}));
    // The same bad lines are refused in all three frames, yet each one is logged a single time.
    EXPECT_EQ(LogCount("message line \"\" is shorter"), 1);
    EXPECT_EQ(LogCount("message line \"4\" is shorter"), 1);
    EXPECT_EQ(LogCount("message line \"99999 X\" has a level that does not fit"), 1);
}

// A message set whose flagged lines cannot be shown costs one log line when it is loaded,
// and none when the flag words then raise every line.
TEST_F(MessageList, UnusableLinesOfTheSetAreLoggedInOneLineWhenItIsLoaded) {
    std::string set = "4 FIRST GOOD\n";
    for (int i = 0; i < 200; ++i) set += i % 2 ? "9999" + std::to_string(i) + " X\n" : "\n";
    std::ofstream("messages.txt") << set;
    // The set is loaded only once the list has been drawn, so the list is marked active first.
    Ecam.MessageListActive = -1;
    Settings.AllowSysMessages = true;
    ResetSysMessages();
    ASSERT_EQ(LogTexts().size(), 1u);
    EXPECT_EQ(LogTexts()[0],
              "messages.txt: 126 lines never shown (first: 2 \"\" is shorter than its level "
              "digit and blank; 3 \"99991 X\" has a level that does not fit 16 bits; 4 \"\" is "
              "shorter than its level digit and blank)");
    // Setting 16 bytes from 0x54A0 to 0xFF raises every flag word; FlagMessages still adds only
    // the good line and logs nothing more.
    std::fill_n(SysVars.SimPages.begin() + 0x54A0, 16, 0xFF);
    FlagMessages();
    MessageSort();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"4 FIRST GOOD"}));
    EXPECT_EQ(LogTexts().size(), 1u);
}

TEST_F(MessageList, ResetEmptiesTheListAndLoadsTheSetOnlyOnceTheListWasDrawn) {
    std::ofstream("messages.txt") << "4 fuel@ x feed fault\n\n7 eng 1 fire\n";
    // A stale set, so the test can see whether the reset replaces it.
    Ecam.SysMessages = {"", "OLD"};
    MessageHandler("1 PARK BRK", true);
    Settings.AllowSysMessages = true;

    // The list has not been drawn yet, so the reset empties the list but keeps the old set.
    ResetSysMessages();
    EXPECT_TRUE(Ecam.EcamMsgList.empty());
    EXPECT_EQ(Ecam.SysMessages, (std::vector<std::string>{"", "OLD"}));

    Ecam.MessageListActive = -1;
    ResetSysMessages();
    // Loaded lines are upper-cased, empty file lines are kept as "" entries, and a "" entry leads
    // the set.
    EXPECT_EQ(Ecam.SysMessages,
              (std::vector<std::string>{"", "4 FUEL@ X FEED FAULT", "", "7 ENG 1 FIRE"}));

    Settings.AllowSysMessages = false;
    ResetSysMessages();
    // With system messages disallowed the set shrinks to the leading "" alone, and the same
    // happens when the file is missing.
    EXPECT_EQ(Ecam.SysMessages, (std::vector<std::string>{""}));
    Settings.AllowSysMessages = true;
    std::filesystem::remove("messages.txt");
    ResetSysMessages();
    EXPECT_EQ(Ecam.SysMessages, (std::vector<std::string>{""}));
}

}  // namespace

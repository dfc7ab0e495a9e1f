// The ECAM control-panel operations: CLR paging and debounce, message clearing by class,
// recall, the master switches and the T.O CONFIG pushbutton.
#include "ecam/warnings/ecam_keys.h"

#include <gtest/gtest.h>

#include "core/failure_codes.h"
#include "warnings_fixture.h"

namespace {

class EcamKeys : public WarningsTest {
  protected:
    void SetUp() override {
        WarningsTest::SetUp();
        // Messages of (level, class, shown). The third and fifth share level 4 and class 3 but
        // only the third is shown, so the flag vectors tell clearing of shown messages from
        // clearing by class alone.
        Ecam.EcamMsgList = {Msg(0, 0, true), Msg(2, 2, true), Msg(4, 3, true), Msg(3, 6, true),
                            Msg(4, 3, false)};
    }
    static EcamMessage Msg(int16_t level, int16_t cls, bool shown) {
        EcamMessage m;
        m.Level = level;
        m.Text = "M" + std::to_string(level);
        m.Class = cls;
        // Flags hold -1 for true and 0 for false.
        m.Shown = shown ? -1 : 0;
        return m;
    }
    std::vector<int16_t> ClearedFlags() const {
        std::vector<int16_t> v;
        for (const auto& m : Ecam.EcamMsgList) v.push_back(m.Cleared ? 1 : 0);
        return v;
    }
    // The next press, well clear of the debounce.
    void Press(int16_t button) {
        // One second is well beyond the 0.15 s window traced in PressesWithinDebounceCountOnce.
        Advance(1);
        EcamClear(button);
    }
};

TEST_F(EcamKeys, PressesWithinDebounceCountOnce) {
    Ecam.AtaCode = kFailGen1Fault;
    Ecam.EcamPageLimit = 3;
    Ecam.EcamPageStep = 1;
    EcamClear(1);
    Advance(0.1);
    EcamClear(1);
    // The first press moved the step from 1 to 2; the one 0.1 s later fell inside the window.
    EXPECT_EQ(Ecam.EcamPageStep, 2);
    Advance(0.05);
    EcamClear(1);
    EXPECT_EQ(Ecam.EcamPageStep, 2) << "0.15 s after the accepted press still counts as the same";
    // Now 0.16 s after the accepted press, so this press steps to 3. The window runs from the
    // accepted press, not from the ignored ones.
    Advance(0.01);
    EcamClear(1);
    EXPECT_EQ(Ecam.EcamPageStep, 3);
}

// With no failure code there is nothing to page: the all-page switch goes off, ECP page 0 is
// written once, and only the shown messages of classes 3 and 6 are cleared.
TEST_F(EcamKeys, NothingToClearSwitchesAllOffAndClearsLeftColumnShown) {
    Put("allpage", 1);
    Ecam.StatusPageRequested = -1;
    Ecam.EcpPage = 4;
    EcamClear(1);
    EXPECT_EQ(GetVar("allpage"), 0);
    EXPECT_EQ(Ecam.EcpPage, 0);
    EXPECT_EQ(WritesAt(kEcpPageOffset), std::vector<double>{0});
    EXPECT_EQ(Ecam.StatusPageRequested, 0);
    EXPECT_GE(link.requests, 1);
    EXPECT_EQ(ClearedFlags(), (std::vector<int16_t>{0, 0, 1, 1, 0}));
}

// With a one-page procedure the first press moves on to status without clearing any message, and
// the next press drops the status request.
TEST_F(EcamKeys, OnePageProcedureThenStatusThenDropped) {
    Ecam.AtaCode = kFailGen1Fault;
    Ecam.EcamPageLimit = 1;
    Ecam.EcamPageStep = 1;
    Press(2);
    EXPECT_EQ(Ecam.EcamPageStep, 2);
    EXPECT_NE(Ecam.StatusPageRequested, 0);
    EXPECT_EQ(ClearedFlags(), (std::vector<int16_t>{0, 0, 0, 0, 0})) << "no message cleared";
    Press(2);
    EXPECT_EQ(Ecam.EcamPageStep, 3);
    EXPECT_EQ(Ecam.StatusPageRequested, 0);
}

TEST_F(EcamKeys, StatusDropOfTheAcBusCodesWaitsForTheirPosition) {
    struct Row {
        int32_t code;
        int16_t dropAt;
    };
    // Each row gives the step whose press first drops status: AC bus 1 keeps it through steps 2 to
    // 10 and drops it on reaching 11.
    for (const Row row : {Row{kFailAcBus1Fault, 11}, Row{kFailAcBus2Fault, 14}}) {
        SCOPED_TRACE(row.code);
        Ecam.AtaCode = row.code;
        Ecam.EcamPageLimit = 1;
        Ecam.EcamPageStep = 1;
        Press(1);
        // Presses up to step dropAt - 1, checking status is still requested after each; the press
        // after the loop reaches dropAt.
        while (Ecam.EcamPageStep < row.dropAt - 1) {
            Press(1);
            EXPECT_NE(Ecam.StatusPageRequested, 0) << "step " << Ecam.EcamPageStep;
        }
        Press(1);
        EXPECT_EQ(Ecam.StatusPageRequested, 0);
    }
}

TEST_F(EcamKeys, FwcDoubleFaultNeverRequestsStatus) {
    Ecam.AtaCode = kFailFwc12Fault;
    Ecam.EcamPageLimit = 1;
    Ecam.EcamPageStep = 1;
    Press(1);
    EXPECT_EQ(Ecam.StatusPageRequested, 0);
}

// CLR 2 with no failure acknowledges, writes both master switches, pages the right list to 1 and
// clears the two shown messages of classes 0 and 2.
TEST_F(EcamKeys, ClearTwoAcknowledgesPagesTheRightColumnAndClearsItsClasses) {
    Press(2);
    EXPECT_NE(Ecam.ProcedureAcknowledged, 0);
    EXPECT_NE(Ecam.MasterAck, 0);
    EXPECT_TRUE(WrittenOn("masterwarningswitch"));
    EXPECT_TRUE(WrittenOn("mastercautionswitch"));
    EXPECT_EQ(Ecam.RightListPage, 1);
    EXPECT_EQ(ClearedFlags(), (std::vector<int16_t>{1, 1, 0, 0, 0}));
}

TEST_F(EcamKeys, RecallBringsTheProcedureBackAndStartsNormalWithoutInopItems) {
    Ecam.AtaCode = kFailGen1Fault;
    Ecam.EcamPageLimit = 2;
    Ecam.EcamPageStep = 4;
    Ecam.ProcedureAcknowledged = -1;
    Ecam.StatusPageRequested = -1;
    for (auto& m : Ecam.EcamMsgList) m.Cleared = -1;
    EcamRecall();
    EXPECT_EQ(Ecam.EcamPageStep, 1);
    EXPECT_EQ(ClearedFlags(), (std::vector<int16_t>(5, 0)));
    EXPECT_TRUE(Ecam.RecallTime.Running);
    EXPECT_EQ(Ecam.ProcedureAcknowledged, 0);
    EXPECT_NE(Ecam.StatusPageRequested, 0) << "kept while nothing is INOP";
    // Cleared so the second recall's timer state comes from that call alone; with an INOP item
    // listed the timer is not started and status is dropped.
    Ecam.RecallTime = {};
    Ecam.InopItems = "aG ENG 1 PUMP#";
    EcamRecall();
    EXPECT_FALSE(Ecam.RecallTime.Running);
    EXPECT_EQ(Ecam.StatusPageRequested, 0);
}

TEST_F(EcamKeys, MasterSwitchesFalseOnlyWithdrawsTheAcknowledgement) {
    Ecam.ProcedureAcknowledged = -1;
    MasterSwitches(0);
    EXPECT_EQ(Ecam.ProcedureAcknowledged, 0);
    EXPECT_EQ(Ecam.MasterAck, 0);
    EXPECT_TRUE(link.writes.empty());
}

TEST_F(EcamKeys, MasterSwitchRequestsStatusForLockedFlaps) {
    Ecam.AtaCode = kFailFlapsLocked;
    MasterSwitches(-1);
    EXPECT_NE(Ecam.StatusPageRequested, 0);
}

TEST_F(EcamKeys, ConfigPushbuttonTogglesRaisesOrConfirms) {
    ConfigConfirm();
    EXPECT_NE(Ecam.ToConfigTestOn, 0);
    EXPECT_NE(Ecam.ToConfigTested, 0);
    ConfigConfirm();
    EXPECT_EQ(Ecam.CurWarningKey, "toconfig") << "pressed again it raises the warning";
    EXPECT_NE(Ecam.ToConfigTestOn, 0);
    ConfigConfirm();
    EXPECT_EQ(Ecam.ToConfigTestOn, 0) << "with a key pending it switches the test off";
    // A confirm of -2 comes back as 2, the stored result is kept, and panel command 0 is the only
    // write at that offset.
    Ecam.ToConfigConfirm = -2;
    Ecam.ToConfigResult = 5;
    link.writes.clear();
    ConfigConfirm();
    EXPECT_EQ(Ecam.ToConfigConfirm, 2);
    EXPECT_EQ(Ecam.ToConfigResult, 5);
    EXPECT_EQ(WritesAt(kPanelCommandOffset), std::vector<double>{0});
}

}  // namespace

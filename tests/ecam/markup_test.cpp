// Building the procedure text: SetMsgOvr and the dotted checklist lines of DotText.
#include "ecam/warnings/markup.h"

#include <gtest/gtest.h>

#include "core/state/ecam_state.h"

namespace {

TEST(Markup, SetMsgOvrAppendsOnlyForANonZeroCondition) {
    Ecam = {};
    SetMsgOvr(0, "auELECn GEN 1 FAULT|");
    EXPECT_EQ(Ecam.EcamMsgText, "");
    SetMsgOvr(-1, "auELECn GEN 1 FAULT|");
    SetMsgOvr(1, "#%rLAND ASAP");
    EXPECT_EQ(Ecam.EcamMsgText, "auELECn GEN 1 FAULT|#%rLAND ASAP");
}

TEST(Markup, DotTextFillsItsFieldBetweenTheParts) {
    struct Case {
        const char* left;
        const char* right;
        int16_t lng;
        const char* expected;
    };
    const Case cases[] = {
        {" bMIN RAT SPEED", "140KT|", 31, " bMIN RAT SPEED.....140KT|"},
        {"-THR LEVER 2", "IDLE", 30, "-THR LEVER 2.........IDLE"},
        {"bX", "", 24, "bX......................"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "END", 30, "ABCDEFGHIJKLMNOPQRSTUVEND"},
        // A right part longer than the field is cut to the field, keeping its start.
        {"b-APU", "0123456789012345678901234567", 24, "012345678901234567890123"},
        {"", "", 0, ""},
    };
    for (const Case& c : cases) {
        const std::string got = DotText(c.left, c.right, c.lng);
        EXPECT_EQ(got, c.expected) << c.left << " / " << c.right << " / " << c.lng;
    }
    EXPECT_EQ(DotText("a", "b", 31).size(), 26u);
}

}  // namespace

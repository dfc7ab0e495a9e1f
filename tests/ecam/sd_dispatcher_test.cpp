// The system display dispatcher: which page a name draws, the name the caller keeps, the
// data strip, the STATUS request, and the caller's transform after any page, also when a
// page fails part-way.
#include "sd_fixture.h"

namespace {

using SdDispatcher = SdTest;

// A dispatcher case: the page name passed, the widebody flag, a text only that page draws, whether
// the data strip is expected, and the name Draw must hand back.
struct PageCase {
    const char* name;
    bool widebody;
    const char* pageText;  // a text only that page draws; "" for none
    bool strip;
    const char* nameAfter;
};

// Lower-case "press", the empty name and "CRUISE" draw no strip. HYD and FUEL on a widebody come
// back as HYD340 and FUEL340, and HYD340 stays HYD340 on a narrowbody too.
const PageCase kPages[] = {
    {"PRESS", false, "CAB PRESS", true, "PRESS"},
    {"EL/AC", true, "STAT INV", true, "EL/AC"},
    {"ELEC", false, "BAT1", true, "ELEC"},
    {"APU", false, "BLEED", true, "APU"},
    {"ENG", false, "", true, "ENG"},
    {"ALL", false, "", true, "ALL"},
    {"press", false, "", false, "press"},
    {"", false, "", false, ""},
    {"CRUISE", false, "", false, "CRUISE"},
    {"C/B", false, "APU TR", true, "C/B"},
    {"HYD", true, "PSI", true, "HYD340"},
    {"HYD", false, "PTU", true, "HYD"},
    {"FUEL", true, "LBS", true, "FUEL340"},
    {"FUEL", false, "F.FLOW", true, "FUEL"},
    {"HYD340", false, "PSI", true, "HYD340"},
};

}  // namespace

// The stack depth must match before and after every page. The strip's TAT label and a nonzero
// SdPageDrawn must agree with each case's strip flag.
TEST_F(SdDispatcher, EachNameDrawsItsPageAndKeepsTheCallersTransform) {
    for (const PageCase& c : kPages) {
        SCOPED_TRACE(std::string("page \"") + c.name + "\"");
        TypeData.IsWidebody = c.widebody;
        const int depth = StackDepth();
        EXPECT_EQ(Draw(c.name), c.nameAfter);
        EXPECT_EQ(StackDepth(), depth);
        if (*c.pageText) {
            EXPECT_TRUE(Seen(c.pageText));
        }
        EXPECT_EQ(Seen(" TAT "), c.strip);
        EXPECT_EQ(Ecam.SdPageDrawn != 0, c.strip);
    }
}

// Setting throwOn_ makes the fixture throw overflow_error when that text is drawn. The matrix
// depth must still be restored, and the next frame must draw the whole page including the strip.
TEST_F(SdDispatcher, APageThatFailsPartWayLeavesTheTransformAsItWas) {
    const std::pair<const char*, const char*> cases[] = {
        {"PRESS", "SYS 1"}, {"PRESS", "INLET"}, {"ELEC", "GEN 2"}, {"ELEC", "TR 1"},
        {"APU", "EGT"},     {"EL/AC", "GEN3"},  {"ALL", " SAT "}};
    for (auto [page, text] : cases) {
        SCOPED_TRACE(std::string(page) + " failing at " + text);
        throwOn_ = text;
        const int depth = StackDepth();
        EXPECT_THROW(Draw(page), std::overflow_error);
        EXPECT_EQ(StackDepth(), depth);
        throwOn_.clear();
        Draw(page);  // the next frame draws whole
        EXPECT_TRUE(Seen(" TAT "));
    }
}

// With the STATUS request pending and CLR held, the manual page stays and nothing is written. Once
// CLR is released, the manual page resets to 0, a single 'B' write of 0 goes to 0x5544, and STATUS
// replaces the page.
TEST_F(SdDispatcher, StatusRequestClearsTheManualPageUnlessClrIsHeld) {
    Ecam.StatusPageRequested = -1;
    Ecam.EcpPage = 3;
    Var("ABClr", 1);
    Draw("PRESS");
    EXPECT_EQ(Ecam.EcpPage, 3);
    EXPECT_TRUE(link_.writes.empty());
    EXPECT_TRUE(Seen("CAB PRESS")) << "the manual page wins while CLR is held";

    Var("ABClr", 0);
    Draw("PRESS");
    EXPECT_EQ(Ecam.EcpPage, 0);
    ASSERT_EQ(link_.writes.size(), 1u);
    EXPECT_EQ(link_.writes[0].kind, 'B');
    EXPECT_EQ(link_.writes[0].offset, 0x5544);
    EXPECT_EQ(link_.writes[0].value, 0);
    EXPECT_GE(link_.requests, 1);
    EXPECT_FALSE(Seen("CAB PRESS")) << "STATUS replaces the page";
    EXPECT_TRUE(Seen(" TAT "));
}

// Under this failure code the request shows STATUS for one frame and is cleared. The next frame
// draws the APU page again.
TEST_F(SdDispatcher, OneShotStatusFailureShowsStatusOnOneFrame) {
    Ecam.StatusPageRequested = -1;
    Ecam.AtaCode = 3100033;
    Draw("APU");
    EXPECT_FALSE(Seen("BLEED"));
    EXPECT_EQ(Ecam.StatusPageRequested, 0);
    Draw("APU");
    EXPECT_TRUE(Seen("BLEED"));
}

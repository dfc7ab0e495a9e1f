// The E/WD warning area drawn offscreen: the message list in its two columns with paging and
// arrows, boxed and underlined titles, the inhibit mode, the ADV and STS boxes, and a
// procedure text hiding the left column. Pixels, the texts drawn and reviewed references.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "core/state/ecam_state.h"
#include "core/state/sim_data.h"
#include "core/state/type_data.h"
#include "ecam/warnings/ecam_keys.h"
#include "ecam/warnings/ewd_message_display.h"
#include "ecam/warnings/message_list.h"
#include "gl/kit.h"
#include "gl/kit_fixture.h"
#include "support/render_check.h"

namespace {

// The warning area in its caller's units, two pixels a unit.
constexpr double kLeft = -225, kBottom = -135, kScale = 2;
constexpr int kWidth = 600, kHeight = 260;
constexpr Rgb kAmber{255, 179, 0}, kBlue{0, 255, 255}, kGreen{26, 255, 26}, kWhite{255, 255, 255};

struct Drawn {
    std::string text;
    float x, y;
};

class RenderMessageList : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        context_ = new OffscreenContext;
        if (!context_->create(kWidth, kHeight)) return;
        ResetKitRecords(kWidth);
        fonts_ = new ShippedFonts;
    }
    static void TearDownTestSuite() {
        WatchTexts(nullptr);
        delete fonts_;
        delete context_;
        fonts_ = nullptr;
        context_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(MadeCurrent(context_));
        Ecam = {};
        Sim = {};
        Sim.FuelLeft = Sim.FuelRight = 5000;  // no wing-tank procedure hides the list
        TypeData = {};
        SetMonotonicClock([this] { return now_; });
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(kLeft, kLeft + kWidth / kScale, kBottom, kBottom + kHeight / kScale, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_SCISSOR_TEST);
        drawn_.clear();
        WatchTexts(&Record);
    }
    void TearDown() override {
        WatchTexts(nullptr);
        SetMonotonicClock({});
    }

    // One pass drawn over a black ground, or a green one to show what the pass erases.
    RgbaImage Pass(bool greenGround = false) {
        drawn_.clear();
        glClearColor(0, greenGround ? 1 : 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        MessageDisplay(0);
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, 1) << "every matrix push is popped";
        return CaptureImage(*context_);
    }
    static void State(const std::string& line) { MessageHandler(line, true); }
    void Press(int16_t button) {
        now_ += 1;
        EcamClear(button);
    }
    static const Drawn* Find(const std::string& text) {
        for (const Drawn& d : drawn_)
            if (d.text == text) return &d;
        return nullptr;
    }
    // Pixel column and row of a point of the area frame (scaled by 1.07, shifted by 12).
    static int Px(double x) { return static_cast<int>(((x + 12) * 1.07 - kLeft) * kScale); }
    static int Py(double y) { return static_cast<int>(kHeight - (y * 1.07 - kBottom) * kScale); }

    static inline std::vector<Drawn> drawn_;
    double now_ = 100;

  private:
    static void Record(const DrawnText& t) { drawn_.push_back({t.text, t.x, t.y}); }
    static OffscreenContext* context_;
    static ShippedFonts* fonts_;
};

OffscreenContext* RenderMessageList::context_ = nullptr;
ShippedFonts* RenderMessageList::fonts_ = nullptr;

TEST_F(RenderMessageList, NineGreenMemosPageWithTheBlueArrow) {
    for (int i = 1; i <= 9; ++i) State("1 MEMO " + std::to_string(i));
    RgbaImage image = Pass();
    SaveTestImage(image, "ewd_list_nine_memos");
    EXPECT_EQ(CompareWithReference(image, "ewd_list_nine_memos"), "");
    int shown = 0;
    for (int i = 1; i <= 9; ++i)
        if (const Drawn* d = Find("MEMO " + std::to_string(i))) {
            ++shown;
            EXPECT_EQ(d->x, -25);
        }
    EXPECT_EQ(shown, 7);
    const PixelBox arrow = BoxOfColour(image, kBlue, 40);
    ASSERT_FALSE(arrow.empty()) << "more than seven: the blue arrow";
    EXPECT_NEAR(arrow.left, Px(-13 + 0.8 * -18), 3);

    Press(2);
    EXPECT_EQ(Ecam.RightListPage, 1);
    image = Pass();
    ASSERT_EQ(drawn_.size(), 2u);
    const Drawn* first = Find(drawn_[0].text);
    EXPECT_EQ(first->y, -35) << drawn_[0].text << " on line 1";
    EXPECT_EQ(drawn_[1].y, -45);
    EXPECT_FALSE(BoxOfColour(image, kBlue, 40).empty()) << "the arrow still shows";

    Press(2);
    Pass();
    EXPECT_TRUE(drawn_.empty()) << "page 2 is past the end";
    EXPECT_EQ(Ecam.RightListPage, 0) << "and wraps to the first page";
    for (const EcamMessage& m : Ecam.EcamMsgList) EXPECT_EQ(m.Cleared, 0) << "green memos stay";
}

TEST_F(RenderMessageList, FuelBoxAndElacUnderline) {
    State("4 FUEL@ X FEED VALVE FAULT");
    RgbaImage image = Pass();
    SaveTestImage(image, "ewd_list_fuel_box");
    EXPECT_EQ(CompareWithReference(image, "ewd_list_fuel_box"), "");
    const Drawn* d = Find("FUEL X FEED VALVE FAULT");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->x, -200);
    EXPECT_EQ(d->y, -35);
    // The box's left edge at x -201 from y -36 to -27, right edge at -177.
    EXPECT_TRUE(ColourNear(PixelAt(image, Px(-201), Py(-31)), kAmber, 60));
    EXPECT_TRUE(ColourNear(PixelAt(image, Px(-177), Py(-31)), kAmber, 60));
    EXPECT_TRUE(ColourNear(PixelAt(image, Px(-190), Py(-27)), kAmber, 60)) << "top edge";
    EXPECT_NE(Ecam.EcamMsgList.front().Shown, 0) << "an amber caution on view is clearable";

    Ecam = {};
    State("4 F/CTL_ ELAC 1 FAULT");
    image = Pass();
    SaveTestImage(image, "ewd_list_elac_underline");
    ASSERT_NE(Find("F/CTL ELAC 1 FAULT"), nullptr);
    EXPECT_TRUE(ColourNear(PixelAt(image, Px(-190), Py(-36)), kAmber, 60)) << "underline";
    EXPECT_FALSE(ColourNear(PixelAt(image, Px(-201), Py(-31)), kAmber, 60)) << "no box";
}

TEST_F(RenderMessageList, InhibitModeDrawsOnlyTheInhibitMemos) {
    State("1 T.O INHIBIT");
    State("1 LDG INHIBIT");
    State("0 ENG 1 FIRE");
    State("3 SEAT BELTS");
    Ecam.InhibitActive = -1;
    const RgbaImage image = Pass();
    SaveTestImage(image, "ewd_list_inhibit");
    EXPECT_EQ(CompareWithReference(image, "ewd_list_inhibit"), "");
    ASSERT_NE(Find("T.O INHIBIT"), nullptr);
    ASSERT_NE(Find("LDG INHIBIT"), nullptr);
    EXPECT_EQ(Find("T.O INHIBIT")->y, -35);
    EXPECT_EQ(Find("LDG INHIBIT")->y, -35);
    EXPECT_EQ(Find("ENG 1 FIRE"), nullptr);
    EXPECT_NE(Find("SEAT BELTS"), nullptr) << "the left column is not inhibited";
    for (const EcamMessage& m : Ecam.EcamMsgList)
        if (m.Level < 3) {
            EXPECT_EQ(m.Shown, 0);
        }
}

TEST_F(RenderMessageList, AdvAndStsBoxes) {
    Ecam.EcamMsgMode3 = -1;
    Ecam.InopItems = "aG ENG 1 PUMP#";
    now_ = 100.7;  // the white half of the second
    const RgbaImage image = Pass();
    SaveTestImage(image, "ewd_adv_sts");
    EXPECT_EQ(CompareWithReference(image, "ewd_adv_sts"), "");
    ASSERT_NE(Find("ADV"), nullptr);
    ASSERT_NE(Find("STS"), nullptr);
    EXPECT_EQ(Find("STS")->y, -27) << "drawn 86 units lower by the transform";
    EXPECT_TRUE(ColourNear(PixelAt(image, Px(-44), Py(-24)), kWhite, 40)) << "ADV box edge";
    EXPECT_TRUE(ColourNear(PixelAt(image, Px(-44), Py(-24 - 86)), kWhite, 40)) << "STS edge";

    Ecam.AtaCode = 3100033;
    Pass();
    EXPECT_EQ(Find("ADV"), nullptr);
    EXPECT_EQ(Find("STS"), nullptr);
}

// The advisory's black ground lies over the first memo row; without an advisory the pass
// leaves that place as it found it.
TEST_F(RenderMessageList, AdvisoryGroundOnlyUnderAShownAdvisory) {
    const int x = Px(-45), y = Py(-29.5);  // inside the black ground, outside the box
    for (const int16_t advisory : {0, -1}) {
        Ecam.EcamMsgMode3 = advisory;
        const Rgb seen = PixelAt(Pass(true), x, y);
        EXPECT_TRUE(ColourNear(seen, advisory ? Rgb{0, 0, 0} : Rgb{0, 255, 0}, 30)) << advisory;
    }
}

TEST_F(RenderMessageList, ProcedureTextHidesTheLeftColumnOnly) {
    for (int i = 1; i <= 9; ++i) State("4 CAUTION " + std::to_string(i));
    State("1 SIGNS ON");
    Sim.AltiDiscrepancy = 1;
    const RgbaImage image = Pass();
    EXPECT_NE(Ecam.EcamMsgText.find("ALTI DISCREPANCY"), std::string::npos);
    EXPECT_EQ(Find("CAUTION 1"), nullptr);
    EXPECT_NE(Find("SIGNS ON"), nullptr);
    EXPECT_TRUE(BoxOfColour(image, kGreen, 30).empty() ||
                BoxOfColour(image, kGreen, 30).left > Px(-30))
        << "no left arrow";
}

// A text may end in "^" marks or a lower-case letter only to differ from a text that looks
// alike, and may hold lower-case letters; the display face draws them as blank space, so each
// line leaves the ink of the same line with blanks in their places.
TEST_F(RenderMessageList, MarksAndLowerCaseLettersShowAsBlankSpace) {
    const std::pair<const char*, const char*> lines[] = {
        {"7 CONFIG_ ^^", "7 CONFIG_"},
        {"7 CONFIG_ f", "7 CONFIG_"},
        {"4 ENG_ THR LEVERS NOT SET ^^", "4 ENG_ THR LEVERS NOT SET"},
        {"5  -THR LEVERS.......TO/GA ^^^", "5  -THR LEVERS.......TO/GA"},
        {"4 uCOMn ACARS FAULT", "4  COM  ACARS FAULT"},
    };
    for (const auto& [marked, blank] : lines) {
        SCOPED_TRACE(marked);
        Ecam = {};
        State(marked);
        const RgbaImage withMarks = Pass();
        ASSERT_EQ(drawn_.size(), 1u);
        Ecam = {};
        State(blank);
        const RgbaImage withBlanks = Pass();
        EXPECT_TRUE(withMarks.pixels == withBlanks.pixels) << "ink after the text";
    }
    Ecam = {};
    for (const auto& line : lines) State(line.first);
    SaveTestImage(Pass(), "ewd_list_marks");
}

TEST_F(RenderMessageList, EmptyListDrawsNothingAndResetsPages) {
    Ecam.LeftListPage = 3;
    Ecam.RightListPage = 2;
    const RgbaImage image = Pass();
    EXPECT_TRUE(drawn_.empty());
    EXPECT_EQ(Ecam.LeftListPage, 0);
    EXPECT_EQ(Ecam.RightListPage, 0);
    EXPECT_TRUE(BoxOfColour(image, kBlue, 40).empty());
    EXPECT_NE(Ecam.MessageListActive, 0);
}

}  // namespace

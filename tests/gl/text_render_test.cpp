// Text procedures against stand-in glyph lists: every filled glyph is a box 0.45 em wide
// and 0.7 em high, every outline glyph a point, and both advance 0.6 em, so layout,
// list numbers and passes can be measured without the real fonts.
#include <cmath>
#include <string>

#include "core/state/fma_text.h"
#include "core/state/program_state.h"
#include "gl/kit.h"
#include "kit_fixture.h"

namespace {

// Pixel colours the tests search for in captures; each BoxOfColour or ColourNear call sets its own
// tolerance.
constexpr Rgb kWhite{255, 255, 255}, kGreen{26, 255, 26}, kAmber{255, 179, 0};

}  // namespace

class RenderTextLists : public KitRenderTest {
  protected:
    void SetUp() override {
        KitRenderTest::SetUp();
        BuildStandInGlyphs();
        BuildStandInMapLists();
    }
    // Box of a colour in units: left, right, bottom, top.
    struct UnitBox {
        int left, right, bottom, top, count;
    };
    // Converts a pixel box to drawing units with the window centre as origin and y upward. Rows
    // are counted from the top and flipped about the centre, so with a half side of 256 the pixel
    // row 266 becomes unit 256 - 1 - 266 = -11.
    UnitBox unitBox(Rgb colour) {
        const PixelBox b = BoxOfColour(capture(), colour, 2);
        const int h = side() / 2;
        return {b.left - h, b.right - h, h - 1 - b.bottom, h - 1 - b.top, b.count};
    }
    static float lineWidth() {
        GLfloat w = 0;
        glGetFloatv(GL_LINE_WIDTH, &w);
        return w;
    }
};

TEST_F(RenderTextLists, CentredTextIsPlacedByItsCharacterCount) {
    glWhite();
    glTextCenter("25", 0, 0, 0, 40);
    // Anchor (-40 / 1.9, -40 / 3.5); glyph boxes from x 0.05 em to 0.5 + 0.6 em, y 0 to 0.7 em.
    const UnitBox box = unitBox(kWhite);
    // Left edge is -21.05 + 0.05 × 40 = -19.05 and right edge is -21.05 + 1.1 × 40 = 22.95, so the
    // lit units run from -19 to 22.
    EXPECT_EQ(box.left, -19);
    EXPECT_EQ(box.right, 22);
    // Vertically the glyph spans -11.43 up to -11.43 + 0.7 × 40 = 16.57, which lights units -11 to
    // 16.
    EXPECT_EQ(box.bottom, -11);
    EXPECT_EQ(box.top, 16);
}

// Colour, line width and stack depth are set to odd values first, so any change the call makes
// would show. The last argument 1 marks the value as failed, yet blank text still draws no amber
// crosses.
TEST_F(RenderTextLists, BlankCentredTextChangesNothing) {
    glColor3f(0.3f, 0.4f, 0.5f);
    glLineWidth(7);
    const int depth = stackDepth();
    glTextCenter("   ", 0, 0, 0, 40, 0, 1);
    EXPECT_EQ(currentColour()[0], 0.3f);
    EXPECT_EQ(lineWidth(), 7.0f);
    EXPECT_EQ(stackDepth(), depth);
    EXPECT_TRUE(BoxOfColour(capture(), kAmber, 2).empty());
}

// Five characters marked failed draw no white glyphs. Their amber crosses span -19 to 22, the same
// span as the two-character "25" at size 40.
TEST_F(RenderTextLists, FailedValueShowsAmberCrossesCentredAsTwo) {
    glWhite();
    glTextCenter("12345", 0, 0, 0, 40, 0, 1);
    EXPECT_TRUE(BoxOfColour(capture(), kWhite, 2).empty());
    const UnitBox box = unitBox(kAmber);
    EXPECT_EQ(box.left, -19);
    EXPECT_EQ(box.right, 22);
}

TEST_F(RenderTextLists, MinorDigitIsDrawnAtEightyPercent) {
    glWhite();
    glTextCenter("5", 0, 0, 0, 40, 0, 0, 1);
    const UnitBox small = unitBox(kWhite);
    glClear(GL_COLOR_BUFFER_BIT);
    glTextCenter("5", 0, 0, 0, 40);
    const UnitBox full = unitBox(kWhite);
    // The full glyph is 0.7 × 40 = 28 units high; the flagged one is drawn at 80 percent, 0.7 × 32
    // = 22.4, so about 22.
    EXPECT_NEAR(full.top - full.bottom + 1, 28, 1);
    EXPECT_NEAR(small.top - small.bottom + 1, 22, 1);
}

TEST_F(RenderTextLists, BlackOutlineLeavesBlackCurrent) {
    glWhite();
    const Feedback fb = CatchFeedback([] { glTextCenter("AB", 0, 0, 0, 10, 1); });
    EXPECT_EQ(Glyphs(fb), 2u);
    EXPECT_EQ(fb.points, 2);
    EXPECT_EQ(currentColour()[0], 0.0f);
    const Feedback filledOnly = CatchFeedback([] { glTextCenter("AB", 0, 0, 0, 10, 2); });
    EXPECT_EQ(Glyphs(filledOnly), 2u);
    EXPECT_EQ(filledOnly.points, 0);
}

TEST_F(RenderTextLists, RotatedTextTurnsClockwiseAboutItsStart) {
    glWhite();
    Kit.TextRotation = 90;
    glTextCenter("1", 0, 0, 0, 40);
    Kit.TextRotation = 0;
    // Start (-10.5, -11.4); a quarter turn clockwise lays the glyph along -y from there.
    const UnitBox box = unitBox(kWhite);
    // A clockwise quarter turn maps glyph (x, y) to (y, -x) about the start. The 0 to 0.7 em
    // height then spans x from -10.5 to 17.5, and the 0.05 to 0.5 em width runs down from y -13.4
    // to -31.4.
    EXPECT_NEAR(box.left, -11, 1);
    EXPECT_NEAR(box.right, 17, 1);
    EXPECT_LT(box.top, -11);
}

TEST_F(RenderTextLists, LongTextsAreCutOrDrawnWholeWithBalancedMatrices) {
    const std::string long_(1000, 'A');
    const int depth = stackDepth();
    // Size 0.1 keeps even 1000 glyphs tiny. The three left-aligned procedures stop at
    // kMaxTextLength glyphs, glTextCenter draws all 1000, and none leaves a matrix pushed.
    Feedback fb = CatchFeedback([&] { glText(long_, -100, 0, 0, 0.1); });
    EXPECT_EQ(Glyphs(fb), kMaxTextLength);
    fb = CatchFeedback([&] { glText2(long_, -100, 0, 0, 0.1); });
    EXPECT_EQ(Glyphs(fb), kMaxTextLength);
    fb = CatchFeedback([&] { glDigText(long_, -100, 0, 0, 0.1); });
    EXPECT_EQ(Glyphs(fb), kMaxTextLength);
    fb = CatchFeedback([&] { glTextCenter(long_, 0, 0, 0, 0.1); });
    EXPECT_EQ(Glyphs(fb), 1000u);
    EXPECT_EQ(stackDepth(), depth);
}

TEST_F(RenderTextLists, SmoothingPassesFollowTheSettings) {
    auto passes = [](auto draw) {
        const Feedback fb = CatchFeedback(draw);
        return std::pair<size_t, int>(Glyphs(fb), fb.points);
    };
    auto main = [] { glText("AB", 0, 0, 0, 10); };
    auto second = [] { glText2("AB", 0, 0, 0, 10); };
    // Each pair counts glyph lists and outline points. By default there is one list per character,
    // and line smoothing adds one point per character. With polygon smoothing as well, the main
    // face calls three lists per character and the second face two, with no points.
    EXPECT_EQ(passes(main), (std::pair<size_t, int>(2, 0)));
    Settings.FontSmoothViaLines = true;
    EXPECT_EQ(passes(main), (std::pair<size_t, int>(2, 2)));
    Settings.FontSmoothViaPolygons = true;
    EXPECT_EQ(passes(main), (std::pair<size_t, int>(6, 0)));
    EXPECT_EQ(passes(second), (std::pair<size_t, int>(4, 0)));
    // The list base must be back at 0, otherwise later glCallLists calls would be offset.
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_SMOOTH));
    GLint base = -1;
    glGetIntegerv(GL_LIST_BASE, &base);
    EXPECT_EQ(base, 0);
}

TEST_F(RenderTextLists, LeftAlignedTextStartsAtItsPoint) {
    glWhite();
    glText("AB", -50, 10, 0, 20, 0, 0);
    const UnitBox box = unitBox(kWhite);
    // The start is -50 + 0.05 × 20 = -49. The second glyph starts 12 units later and ends at -50 +
    // 12 + 1 + 9 = -28, whose last lit unit is -29.
    EXPECT_EQ(box.left, -49);
    EXPECT_EQ(box.bottom, 10);
    EXPECT_EQ(box.right, -29);
    glText("AB", -50, -50, 0, 20, 0, 1);
    const UnitBox fail = unitBox(kAmber);
    EXPECT_EQ(fail.bottom, -50);
}

TEST_F(RenderTextLists, BoxedValueColoursByItsState) {
    glTextCenterH("8", -40, 0, 0, 8, 1);  // grey box, amber text
    glTextCenterH("8", 40, 0, 0, 8, 3);   // amber frame open on the left, green text
    const RgbaImage image = capture();
    EXPECT_TRUE(ColourNear(at(image, -43, 3), {51, 51, 51}, 1));
    EXPECT_FALSE(BoxOfColour(image, kAmber, 2).empty());
    EXPECT_TRUE(ColourNear(at(image, 43, 1), kAmber, 2));   // right side of the frame
    EXPECT_FALSE(ColourNear(at(image, 37, 1), kAmber, 2));  // no left side
    EXPECT_FALSE(BoxOfColour(image, kGreen, 2).empty());
    glClear(GL_COLOR_BUFFER_BIT);
    // With SimFlags.DataInvalid1 set, state 0 draws no green text, but the grey (51, 51, 51) area
    // still appears.
    SimFlags.DataInvalid1 = 1;
    glTextCenterH("8", 0, 0, 0, 8, 0);
    EXPECT_TRUE(BoxOfColour(capture(), kGreen, 2).empty());
    EXPECT_FALSE(BoxOfColour(capture(), {51, 51, 51}, 1).empty());
}

TEST_F(RenderTextLists, MapLabelsDrawSymbolAndTextOrNothing) {
    auto drawn = [](auto draw) {
        const Feedback fb = CatchFeedback(draw);
        return std::pair<size_t, size_t>(fb.lines.size(), Glyphs(fb));
    };
    using Counts = std::pair<size_t, size_t>;
    // Each pair counts line primitives and glyphs. Symbol 4 adds one line to the three glyphs, and
    // "W/ARC12" or blank text draws nothing. Symbol 13 draws its line but no text, and -1 draws
    // text without a symbol.
    EXPECT_EQ(drawn([] { glNavText("ABC", 0, 0, 4, 11); }), (Counts{1, 3}));
    EXPECT_EQ(drawn([] { glNavText("W/ARC12", 0, 0, 4, 11); }), (Counts{0, 0}));
    EXPECT_EQ(drawn([] { glNavText("   ", 0, 0, 4, 11); }), (Counts{0, 0}));
    EXPECT_EQ(drawn([] { glNavText("ABC", 0, 0, 13, 11); }), (Counts{1, 0}));
    EXPECT_EQ(drawn([] { glNavText("ABC", 0, 0, -1, 11); }), (Counts{0, 3}));
    const int depth = stackDepth();
    glNavText("ABC", 0, 0, 21, 11);
    EXPECT_EQ(stackDepth(), depth);
}

TEST_F(RenderTextLists, NavLabelEmIsFourteenUnitsAtSizeEleven) {
    glWhite();
    glNavText(" B ", 0, 0, 99, 11);
    const UnitBox box = unitBox(kWhite);
    EXPECT_NEAR(box.top - box.bottom + 1, 0.7 * 14, 1);
}

TEST_F(RenderTextLists, TrafficSymbolKeepsTheMatrixAndClearsTheTestStart) {
    // With line smoothing on, each of the six glyphs adds one outline point. The translation set
    // beforehand lets the test check the whole modelview matrix, not only the stack depth.
    Settings.FontSmoothViaLines = true;
    Display.TcasMode = 2;
    Display.TcasTestStart = 1;
    GLfloat before[16], after[16];
    glTranslatef(3, 4, 0);
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    const int depth = stackDepth();
    const Feedback fb = CatchFeedback([] { glSymbolText("DLH123", 10, 10, 0, 11, 1, 1, 0); });
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    EXPECT_EQ(stackDepth(), depth);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]);
    EXPECT_EQ(Display.TcasTestStart, 0);
    EXPECT_EQ(Glyphs(fb), 6u);
    EXPECT_EQ(fb.points, 6);
    EXPECT_EQ(fb.lines.size(), 4u + 3u);  // open diamond and climb arrow
}

TEST_F(RenderTextLists, RoseLabelSitsOnItsRadiusTurnedClockwise) {
    glScalef(0.5f, 0.5f, 1);  // radius 148 inside the small buffer
    const Feedback fb = CatchFeedback([] { glRoseText148("3", "", 4, 30, 10); });
    ASSERT_EQ(Glyphs(fb), 1u);
    // Glyph corner (0.05 em, 0) at (-4 + 0.6, 148), turned 30 degrees clockwise.
    const double x = -3.4, y = 148, a = 30 * M_PI / 180;
    // A clockwise turn by a maps (x, y) to (x cos a + y sin a, -x sin a + y cos a); for (-3.4,
    // 148) at 30 degrees that gives about (71.06, 129.87). Feedback positions are taken about the
    // window centre and doubled to undo the 0.5 scale.
    const double ex = x * std::cos(a) + y * std::sin(a), ey = -x * std::sin(a) + y * std::cos(a);
    bool found = false;
    for (const auto& polygon : fb.polygons)
        for (const auto& p : polygon)
            found |= std::fabs((p.x - side() / 2.0) * 2 - ex) < 0.3 &&
                     std::fabs((p.y - side() / 2.0) * 2 - ey) < 0.3;
    EXPECT_TRUE(found);
    glScalef(0.8f, 0.8f, 1);  // and radius 263
    const Feedback two = CatchFeedback([] { glRoseText263("1", "2", 0, 0, 10); });
    EXPECT_EQ(Glyphs(two), 2u);
}

// ToAnsi converts UTF-8 to Windows-1252 bytes and puts "?" where the page has no code. Text
// already in the page and truncated sequences pass through unchanged. KitText writes 0.1f as 0.1.
TEST(TextConversion, TextsBecomeWindows1252Codes) {
    EXPECT_EQ(ToAnsi("\xC2\xB0"
                     "C"),
              "\xB0"
              "C");                             // degree sign
    EXPECT_EQ(ToAnsi("\xE2\x82\xAC"), "\x80");  // euro sign
    EXPECT_EQ(ToAnsi("\xB0"
                     "C"),
              "\xB0"
              "C");                             // already Windows-1252
    EXPECT_EQ(ToAnsi("\xE2\x86\x92"), "?");     // no code in the code page
    EXPECT_EQ(ToAnsi("\xE2\x82"), "\xE2\x82");  // cut sequence kept as bytes
    EXPECT_EQ(KitText(12).bytes(), "12");
    EXPECT_EQ(KitText(-3.5).bytes(), "-3.5");
    EXPECT_EQ(KitText(0.1f).bytes(), "0.1");
}

TEST(TextMeasure, CentringOffsetFollowsTheScreenResolution) {
    // The expected values fit an offset of (72 - width × TwipsPerPixel / 15) / 2. So 50 pixels at
    // 15 give 11, 50 pixels at 12 give (72 - 40) / 2 = 16, and an empty text gives 36.
    EXPECT_FLOAT_EQ(TestLenOffset(50, 15), 11);
    EXPECT_FLOAT_EQ(TestLenOffset(50, 12), 16);
    EXPECT_FLOAT_EQ(TestLen(""), 36);
    const float wide = TestLen("WWWWW"), narrow = TestLen("iiiii");
    EXPECT_LT(wide, narrow);
    EXPECT_GT(wide, 0);
}

// Widths of the measuring label in the stand-in for "Arial", at the usual and at a finer
// screen resolution: hinted advances at 9.75 points, so they must not drift.
TEST(TextMeasure, WidthsOfKnownTextsStayTheSame) {
    struct Row {
        const char* text;
        int twips;
        float offset;
    } rows[] = {
        {"FINAL DEP", 15, 2},
        {"WWWWW", 15, 6},
        {"iiiii", 15, 28.5f},
        {"ALT CST*", 15, 6.5f},
        {"\xB0"
         "C",
         15, 29},
        {"FINAL DEP", 12, 2.4f},
        {"SPEED", 12, 13.6f},
        {"ALT CST*", 10, 6.3333335f},
    };
    // TwipsPerPixel is global: each row sets its own value, and the saved value is put back
    // afterwards.
    const int twips = Program.TwipsPerPixel;
    SetTestLenFace("Arial");
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.text) + " at " + std::to_string(r.twips));
        Program.TwipsPerPixel = r.twips;
        EXPECT_FLOAT_EQ(TestLen(r.text), r.offset);
    }
    Program.TwipsPerPixel = twips;
}

TEST(TextMeasure, AnnunciatorWidthsCoverTheCellsTheDisplaysShow) {
    // FmaText is global and is cleared before and after the test. Empty cells such as (1, 1) and
    // (7, 15) get 36, while row 0 and column 0 keep width 0 even where (0, 3) holds text.
    FmaText = {};
    FmaText.Cells[7][13].Text = "FINAL DEP";
    FmaText.Cells[0][3].Text = "UNUSED";
    MeasureFmaWidths("Arial");
    EXPECT_FLOAT_EQ(FmaText(7, 13).Width, TestLen("FINAL DEP"));
    EXPECT_LT(FmaText(7, 13).Width, 36);
    EXPECT_FLOAT_EQ(FmaText(1, 1).Width, 36);  // an empty text sits in the middle
    EXPECT_FLOAT_EQ(FmaText(7, 15).Width, 36);
    EXPECT_EQ(FmaText(0, 3).Width, 0);
    EXPECT_EQ(FmaText(7, 0).Width, 0);
    FmaText = {};
}

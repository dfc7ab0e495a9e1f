// Texts that the displays set in fixed rooms (a box, a tape, a window, a column, the gap
// before the next text), drawn with the shipped faces: the ink of each text must stay inside
// its room and clear of its neighbours. Rooms are the inner edges of what bounds them, less
// half the line that draws the edge.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "gl/kit.h"
#include "kit_fixture.h"

namespace {

// Half a line of nominal width 1 in units, at the default zoom (-200) in a 1024-pixel window:
// 1.75 pixels wide over 2.56 pixels a unit.
constexpr double kHalfLine = 1.75 / 2 / 2.56;
// Ink closer than this to its neighbour or to the side of its room touches it: one pixel at
// the default zoom.
constexpr double kClearance = 1 / 2.56;

enum class Face { Main, Second };

struct Placed {
    const char* text;
    double x, y, size;
    bool centred = false;  // glTextCenter; else left-aligned from its baseline start
    Face face = Face::Main;
    // Only the ink of characters inkFrom..inkTo counts: the part of a left-aligned text that
    // stands on one side of another text drawn within it.
    size_t inkFrom = 0, inkTo = std::string::npos;
};

struct Box {
    double left, bottom, right, top;
};

// The room inside an outline of the given nominal line width.
Box Inside(Box frame, double lineWidth, double scaleX = 1, double scaleY = 1) {
    const double dx = kHalfLine * lineWidth / scaleX, dy = kHalfLine * lineWidth / scaleY;
    return {frame.left + dx, frame.bottom + dy, frame.right - dx, frame.top - dy};
}

struct FitRow {
    const char* where;
    Box room;
    std::vector<Placed> texts;      // in order; each must stay clear of the next
    bool seenColliding = false;     // collided on screen with the stand-in face as it is
    bool needsFigureBlank = false;  // placed by blanks; ran together while they were narrower
};

Placed L(const char* text, double x, double y, double size) {
    return {text, x, y, size};
}
Placed C(const char* text, double x, double y, double size) {
    return {text, x, y, size, true};
}
Placed L2(const char* text, double x, double y, double size) {
    return {text, x, y, size, false, Face::Second};
}
Placed Part(const char* text, size_t from, size_t to, double x, double y, double size) {
    return {text, x, y, size, false, Face::Main, from, to};
}

// The annunciator strip draws in a frame scaled by 1.25 across and 1.1 up.
Box FmaInside(Box frame) {
    return Inside(frame, 2, 1.25, 1.1);
}

// Positions are relative to each display's origin (the altitude tape's x, the VSI's origin,
// the annunciator's scaled frame, the standby instrument's centre, the menu's frame, the
// system display's page frame, the E/WD memo rows' frame).
const std::vector<FitRow>& FitTable() {
    static const std::vector<FitRow> rows = {
        {"altitude tape: QNH and inches in the flashing box",
         Inside({-4, -157, 64, -143}, 3),
         {L("QNH", 0, -155, 14), L("29.92", 27, -155, 14)},
         true},
        {"altitude tape: QNH and hectopascals in the flashing box",
         Inside({-4, -157, 64, -143}, 3),
         {L("QNH", 0, -155, 14), L("1013", 30, -155, 14)},
         true},
        {"altitude tape: STD in its box", Inside({-3, -159, 34, -142}, 3), {L("STD", 1, -156, 18)}},
        {"altitude tape: NEG left of the altitude window",
         {-40, -10, -kHalfLine * 3, 20},
         {L("NEG", -20, 5, 12)},
         true},
        {"altitude tape: hundreds label before the ticks",
         {0, -20, 23 - kHalfLine * 2, 20},
         {L("350", 1, 0, 14)}},
        {"altitude tape: leading digits in the altitude window",
         {0, -10, 30, 10},
         {L("1", 0, -5, 18), L("8", 9, -5, 18), L("8", 19, -5, 18)}},
        {"altitude tape: drum digits in the drum",
         {30, -15, 50 - kHalfLine * 3, 15},
         {L("80", 32, -5, 16)}},
        {"vertical speed: V/S flag letters stacked 10 apart",
         {5, -25, 25, 35},
         {L("V", 9, 10, 16), L("/", 9, 0, 16), L("S", 9, -10, 16)},
         true},
        {"vertical speed: readout in its amber box",
         Inside({5, -2, 24, 10}, 2),
         {C("20", 14, 4, 13)}},
        {"speed tape: label before the ticks",
         {0, -10, 43 - kHalfLine * 2, 20},
         {L("160", 7, 0, 18)}},
        {"heading tape: ILS course in its box",
         Inside({85, 80, 115, 95}, 1),
         {L("275", 87, 83, 14)}},
        {"annunciator: THR CLB in the new-mode box",
         FmaInside({-157, 6, -103, 21}),
         {C("THR CLB", -130, 13, 12)},
         true},
        {"annunciator: MAN MCT in its box",
         FmaInside({-155, 5, -106, 21}),
         {C("MAN MCT", -130, 13, 12)}},
        {"annunciator: V/S-1500 in the new-mode box",
         FmaInside({-97, 6, -43, 21}),
         {C("V/S-1500", -70, 13, 12.5)},
         true},
        {"annunciator: AP1+2 in the engagement box",
         FmaInside({83, 7, 120, 19}),
         {C("AP1+2", 100, 13, 12)},
         true},
        {"annunciator: A/THR in its box",
         FmaInside({82, -22, 118, -11}),
         {C("A/THR", 100, -17, 12)}},
        {"annunciator: flight-director cell in its box",
         FmaInside({82, -7, 118, 4}),
         {C("1", 88, -2, 12), C("FD", 100, -2, 12), C("2", 112, -2, 12)}},
        {"standby instrument: speed label on its tape",
         Inside({-100, -20, -70, 20}, 1),
         {C("160", -85, 0, 16)},
         true},
        {"standby instrument: altitude label on its tape",
         Inside({70, -20, 100, 20}, 1),
         {C("800", 85, 0, 15)}},
        // The readout is centred as three digits; its last one lies under the drum window.
        {"standby instrument: speed readout left of the drum window",
         Inside({-100, -10, -77, 10}, 1),
         {L("25", -82 - 1.5 * 20 / 1.9, -20 / 3.5, 20)}},
        {"standby instrument: speed drum digit in its window",
         Inside({-77, -15, -64, 15}, 1),
         {L("5", -76, -5, 20)}},
        {"standby instrument: altitude readout left of the drum window",
         Inside({48, -10, 80, 10}, 1),
         {C("350", 64, 0, 20)}},
        {"standby instrument: altitude drum digits in their window",
         Inside({80, -15, 100, 15}, 1),
         {L("40", 81, -5, 16)}},
        {"standby instrument: Mach, APP and hectopascals along the top",
         Inside({-70, 70, 70, 84}, 1),
         {L("M.780", -67, 73, 12), L("APP", -27, 71, 14), L("1013 HPA", 13, 73, 13)}},
        {"standby instrument: inches along the top",
         Inside({-70, 70, 70, 84}, 1),
         {L("29.92 IN", 18, 73, 12)}},
        {"classic standby altimeter: thousands digits 11 apart",
         {0, -15, 60, 25},
         {L2("1", 13, -6, 22), L2("8", 24, -6, 22)}},
        {"navigation display: speeds, approach and ILS field along the top",
         {-200, 165, 200, 200},
         {L("GS", -155, 176, 12), L("250", -140, 176, 16), L("TAS", -102, 176, 12),
          L("480", -81, 176, 16), L("ILS APP", -27, 176, 16), L(" ILS 109.50", 80, 176, 16)}},
        {"menu: left entry before the right column",
         {-195, 30, 195, 60},
         {L("+FONT SMOOTHING VIA POLYGON", -170, 42, 12), L("-LOWER ECAM ACTIVE", 10, 42, 12)},
         true},
        {"menu: right entry inside the panel",
         {-195, 30, 195, 60},
         {L("-WEIGHT IN KGS (IF NO MCDU)", 10, 42, 12)}},
        {"DOOR/OXY: OXY, the oxygen pressure and PSI above the low-pressure frame",
         Inside({55, 81, 135, 94}, 2),
         {L("OXY", 58.125, 84.0201, 10), L("    1800", 58.125, 84.0201, 12),
          L("           PSI", 58.125, 84.0201, 10)},
         false,
         true},
        {"FUEL: FOB, its value and LB in the FOB box",
         Inside({-102, -121, -10, -110}, 3),
         {L("FOB  :", -99, -119, 11), L("       24850", -95, -119, 11),
          L("                   LB", -99, -119, 8)},
         false,
         true},
        {"BLEED: pack inlet temperature and its unit inside the pack",
         Inside({-76, 22, -32, 40}, 2),
         {C("170", -54, 29, 11), L("  °C", -54, 26, 9)},
         false,
         true},
        // The P's stem stands at the triangle's right corner, so that the two read as delta-P.
        {"PRESS: the P of delta-P right of its triangle",
         {-61, 63, -50, 75},
         {L("  P", -71, 65, 10)},
         false,
         true},
        {"F/CTL: pitch trim +0.0° UP, the tenths small and the degree sign cyan",
         {-10, -44, 45, -33},
         {Part("+0.   UP", 0, 3, -2, -42, 10), L("   0", 1, -42, 8), L("°", 18, -42, 12),
          Part("+0.   UP", 6, 8, -2, -42, 10)},
         false,
         true},
        {"data strip: TAT, its value and unit left of the clock",
         {-101, -143, -21 - kHalfLine * 2, -130 - kHalfLine * 2},
         {L(" TAT ", -93, -142, 10), L("      -26", -93, -142, 10), L("°C", -40, -142, 8)},
         false,
         true},
        {"data strip: SAT, its value and unit left of the clock",
         {-101, -152, -21 - kHalfLine * 2, -143},
         {L(" SAT ", -93, -151, 10), L("      -54", -93, -151, 10), L("°C", -40, -151, 8)}},
        // Each dot of a pending row stands in its own column.
        {"T.O memo: a pending row's dots and target before the separator",
         {-152, -47, -5 - kHalfLine * 2, -36},
         {L("SIGNS", -150, -45, 10), L("     .", -150, -45, 10),
          L("                      .", -150, -45, 10),
          L("                       ON", -150, -45, 10)},
         false,
         true},
        {"T.O memo: a done row's target one column after its label",
         {-152, -87, -5 - kHalfLine * 2, -76},
         {L("T.O CONFIG", -150, -85, 10), L("           NORMAL", -150, -85, 10)},
         false,
         true},
    };
    return rows;
}

// Ink found on screen, in units.
struct Ink {
    Box box{0, 0, 0, 0};
    bool any = false;
};

std::string Describe(const Box& b) {
    std::ostringstream out;
    out.precision(2);
    out << std::fixed << "(" << b.left << ", " << b.bottom << ")-(" << b.right << ", " << b.top
        << ")";
    return out.str();
}

bool Clear(const Box& a, const Box& b) {
    return a.right + kClearance <= b.left || b.right + kClearance <= a.left ||
           a.top + kClearance <= b.bottom || b.top + kClearance <= a.bottom;
}

// Across, ink keeps the clearance from the sides of its room; up and down, where the layout
// gives a line of text little more than its height, it stays within the room.
bool Within(const Box& ink, const Box& room) {
    return ink.left >= room.left + kClearance && ink.right <= room.right - kClearance &&
           ink.bottom >= room.bottom && ink.top <= room.top;
}

class RenderTextFit : public KitRenderTest {
  protected:
    static constexpr int kWidth = 1024, kHeight = 256;
    int side() const override { return kWidth; }

    void SetUp() override {
        ASSERT_TRUE(ctx_.create(kWidth, kHeight)) << ctx_.error();
        ResetKitRecords(kWidth);
        glDisable(GL_SCISSOR_TEST);
    }
    void TearDown() override { SetDisplayFaceShape(shape_); }

    // Draws one text alone, magnified so the view spans the room, and finds its ink.
    Ink InkOf(const Placed& t, const Box& room) {
        const Box view{room.left - 8, room.bottom - 8, room.right + 8, room.top + 8};
        const double perUnit =
            std::min(kWidth / (view.right - view.left), kHeight / (view.top - view.bottom));
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(view.left, view.left + kWidth / perUnit, view.bottom,
                view.bottom + kHeight / perUnit, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glWhite();
        const std::string text = t.text;
        if (t.face == Face::Second) {
            glText2(text, float(t.x), float(t.y), 0, t.size);
        } else if (t.centred) {
            glTextCenter(text, float(t.x), float(t.y), 0, t.size);
        } else {
            // The characters before inkFrom are drawn over in black: glyphs do not kern, so
            // they cover the same pixels alone as within the text.
            glText(text.substr(0, t.inkTo), float(t.x), float(t.y), 0, t.size);
            glBlack();
            glText(text.substr(0, t.inkFrom), float(t.x), float(t.y), 0, t.size);
        }
        const PixelBox px = BoxOfColour(capture(), {255, 255, 255}, 200);
        Ink ink;
        if (px.empty()) return ink;
        ink.any = true;
        ink.box = {view.left + px.left / perUnit, view.bottom + (kHeight - 1 - px.bottom) / perUnit,
                   view.left + (px.right + 1) / perUnit,
                   view.bottom + (kHeight - px.top) / perUnit};
        return ink;
    }

    // The text whose ink is measured, quoted.
    static std::string Quoted(const Placed& t) {
        const std::string text = t.text;
        return "\"" + text.substr(t.inkFrom, t.inkTo - t.inkFrom) + "\"";
    }

    // What does not fit in the row; empty when everything does.
    std::string Misfits(const FitRow& row) {
        std::string out;
        std::vector<Ink> inks;
        for (const Placed& t : row.texts) {
            inks.push_back(InkOf(t, row.room));
            if (!inks.back().any)
                out += " " + Quoted(t) + " drew nothing;";
            else if (!Within(inks.back().box, row.room))
                out += " " + Quoted(t) + " ink " + Describe(inks.back().box) + " leaves " +
                       Describe(row.room) + ";";
        }
        for (size_t i = 1; i < inks.size(); ++i)
            if (inks[i - 1].any && inks[i].any && !Clear(inks[i - 1].box, inks[i].box))
                out += " " + Quoted(row.texts[i - 1]) + " touches " + Quoted(row.texts[i]) + ";";
        return out;
    }

    FaceShape shape_ = DisplayFaceShape();
};

}  // namespace

TEST_F(RenderTextFit, EveryTextFitsItsRoomInTheDisplayFace) {
    ShippedFonts fonts;
    for (const FitRow& row : FitTable()) EXPECT_EQ(Misfits(row), "") << row.where;
}

TEST_F(RenderTextFit, TheUnshapedStandInCollidesWhereItWasSeenTo) {
    SetDisplayFaceShape({});
    ShippedFonts fonts;
    for (const FitRow& row : FitTable())
        if (row.seenColliding) {
            EXPECT_NE(Misfits(row), "") << row.where;
        }
}

// Rows placed by blanks run together with the stand-in's own blank, about half a figure wide.
TEST_F(RenderTextFit, PaddedTextsRunTogetherWithTheFacesOwnBlank) {
    FaceShape ownBlank = shape_;
    ownBlank.figureBlank = false;
    SetDisplayFaceShape(ownBlank);
    ShippedFonts fonts;
    for (const FitRow& row : FitTable())
        if (row.needsFigureBlank) {
            EXPECT_NE(Misfits(row), "") << row.where;
        }
}

// The label measure that centres the annunciator texts and the glyph lists that draw them
// take the same shape: advances narrowed by the width factor, the blank as wide as a figure
// and the widest glyphs (M) no wider than the shape allows.
TEST_F(RenderTextFit, MeasuredWidthFollowsTheDrawnAdvances) {
    const std::string text = "MAN MCT";
    auto advances = [&](FaceShape shape, std::vector<GlyphMetricsFloat>& m, double& measured) {
        SetDisplayFaceShape(shape);
        OutlineFont face;
        if (!face.select("B612")) return 0.0;
        m.assign(kTextGlyphCount, {});
        const GLuint base = glGenLists(kTextGlyphCount);
        face.buildLists(kFirstGlyphCode, kTextGlyphCount, base, 0, 0, GlyphFormat::Polygons,
                        m.data());
        glDeleteLists(base, kTextGlyphCount);
        double em = 0;
        for (unsigned char c : text) em += m[c - kFirstGlyphCode].cellIncX;
        measured = face.lineWidthPixels(text, 72, 72);  // 72 pixels to the em
        return em;
    };
    const auto of = [](const std::vector<GlyphMetricsFloat>& m, char c) {
        return static_cast<double>(m[static_cast<unsigned char>(c) - kFirstGlyphCode].cellIncX);
    };
    std::vector<GlyphMetricsFloat> plainGlyphs, shapedGlyphs;
    double plainMeasured = 0, shapedMeasured = 0;
    const double plain = advances({}, plainGlyphs, plainMeasured);
    const double shaped = advances(shape_, shapedGlyphs, shapedMeasured);
    ASSERT_GT(plain, 0);
    const double figure = of(plainGlyphs, '0');
    double expected = 0;
    for (char c : text)
        expected += (c == ' ' ? figure : std::min(of(plainGlyphs, c), shape_.widest * figure));
    EXPECT_NEAR(shaped, expected * shape_.width, 1e-3);
    EXPECT_NEAR(of(shapedGlyphs, ' '), of(shapedGlyphs, '0'), 1e-6);
    EXPECT_LT(of(shapedGlyphs, 'M'), of(plainGlyphs, 'M') * shape_.width);
    // Hinting rounds each advance to a whole pixel.
    EXPECT_NEAR(shapedMeasured, shaped * 72, 0.5 * text.size());
    EXPECT_NEAR(plainMeasured, plain * 72, 0.5 * text.size());
}

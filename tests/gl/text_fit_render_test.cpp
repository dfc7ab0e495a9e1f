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
    std::vector<Placed> texts;   // in order; each must stay clear of the next
    bool seenColliding = false;  // collided on screen with the stand-in face as it is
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

// The annunciator strip draws in a frame scaled by 1.25 across and 1.1 up.
Box FmaInside(Box frame) {
    return Inside(frame, 2, 1.25, 1.1);
}

// Positions are relative to each display's origin (the altitude tape's x, the VSI's origin,
// the annunciator's scaled frame, the standby instrument's centre, the menu's frame).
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
        if (t.face == Face::Second)
            glText2(t.text, float(t.x), float(t.y), 0, t.size);
        else if (t.centred)
            glTextCenter(t.text, float(t.x), float(t.y), 0, t.size);
        else
            glText(t.text, float(t.x), float(t.y), 0, t.size);
        const PixelBox px = BoxOfColour(capture(), {255, 255, 255}, 200);
        Ink ink;
        if (px.empty()) return ink;
        ink.any = true;
        ink.box = {view.left + px.left / perUnit, view.bottom + (kHeight - 1 - px.bottom) / perUnit,
                   view.left + (px.right + 1) / perUnit,
                   view.bottom + (kHeight - px.top) / perUnit};
        return ink;
    }

    // What does not fit in the row; empty when everything does.
    std::string Misfits(const FitRow& row) {
        std::string out;
        std::vector<Ink> inks;
        for (const Placed& t : row.texts) {
            inks.push_back(InkOf(t, row.room));
            if (!inks.back().any)
                out += std::string(" \"") + t.text + "\" drew nothing;";
            else if (!Within(inks.back().box, row.room))
                out += std::string(" \"") + t.text + "\" ink " + Describe(inks.back().box) +
                       " leaves " + Describe(row.room) + ";";
        }
        for (size_t i = 1; i < inks.size(); ++i)
            if (inks[i - 1].any && inks[i].any && !Clear(inks[i - 1].box, inks[i].box))
                out += std::string(" \"") + row.texts[i - 1].text + "\" touches \"" +
                       row.texts[i].text + "\";";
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

// The label measure that centres the annunciator texts and the glyph lists that draw them
// take the same shape.
TEST_F(RenderTextFit, MeasuredWidthFollowsTheDrawnAdvances) {
    const std::string text = "THR CLB";
    auto advances = [&](FaceShape shape, double& measured) {
        SetDisplayFaceShape(shape);
        OutlineFont face;
        if (!face.select("B612")) return 0.0;
        std::vector<GlyphMetricsFloat> m(kTextGlyphCount);
        const GLuint base = glGenLists(kTextGlyphCount);
        face.buildLists(kFirstGlyphCode, kTextGlyphCount, base, 0, 0, GlyphFormat::Polygons,
                        m.data());
        glDeleteLists(base, kTextGlyphCount);
        double em = 0;
        for (unsigned char c : text) em += m[c - kFirstGlyphCode].cellIncX;
        measured = face.lineWidthPixels(text, 72, 72);  // 72 pixels to the em
        return em;
    };
    double plainMeasured = 0, shapedMeasured = 0;
    const double plain = advances({}, plainMeasured);
    const double shaped = advances(shape_, shapedMeasured);
    ASSERT_GT(plain, 0);
    EXPECT_NEAR(shaped, plain * shape_.width, 1e-3);
    // Hinting rounds each advance to a whole pixel.
    EXPECT_NEAR(shapedMeasured, shaped * 72, 0.5 * text.size());
    EXPECT_NEAR(plainMeasured, plain * 72, 0.5 * text.size());
}

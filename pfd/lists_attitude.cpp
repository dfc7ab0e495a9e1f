// Fixed parts of the PFD attitude area: sky and ground with the pitch ladder, the fills
// beyond the ladder, the yellow pointer and the mask with the bank-scale arc. The
// attitude display rotates by the bank and shifts by the pitch before calling them, so
// their horizon lies at y = 0.
#include <GL/gl.h>

#include <array>
#include <cstdlib>

#include "gl/display_room.h"
#include "gl/list_shapes.h"
#include "pfd/pfd_lists.h"

namespace {

// The ladder's scale factor is a single-precision 1.2, widened where it is used.
constexpr float kLadder = 1.2f;

// Height of ladder mark i (pitch 2.5 i degrees): 4.8 units per degree from -10 to +30
// degrees, 3.36 units per degree beyond.
double LadderY(int i) {
    const double k = kLadder;
    if (i > 12) return k * (120 + 7 * (i - 12));
    if (i < -4) return k * (-40 - 7 * (std::abs(i) - 4));
    return 10 * k * i;
}

// Half-length of ladder mark i; 0 means no mark.
double LadderHalfLength(int i) {
    if (i == 0) return 150;
    const int a = std::abs(i);
    if (i <= -5 && a % 2 == 1) return 0;  // none below -10 degrees on odd marks
    if (i > 12 && a % 2 == 1) return 0;
    if (a == 10 && i < 0) return 0;
    if (a == 14 || a == 18) return 0;
    if (a % 4 == 0) return 25;  // every 10 degrees
    if (a == 2 || a == 6 || i == 10) return 11;
    return 5;
}

void SkyAndGround() {
    glSkyColor();
    glRectf(-150, 0, 150, 600);
    glGroundColor();
    glRectf(-150, 0, 150, -600);
}

struct LadderLabel {
    const char* text;
    float above;
    float below;
};

void LadderLabels() {
    const float k = kLadder;
    const std::array<LadderLabel, 5> labels{{{"10", 36 * k, -44 * k},
                                             {"20", 77 * k, 12 - 82 * k},
                                             {"30", 117 * k, 12 - 110 * k},
                                             {"40", 32 + 117 * k, 12 - 138 * k},
                                             {"50", 66 + 117 * k, 12 - 166 * k}}};
    for (const LadderLabel& l : labels)
        for (float x : {37.0f, -54.0f}) {
            glText(l.text, x, l.above, 0, 16, 0, 0);
            glText(l.text, x, l.below, 0, 16, 0, 0);
        }
}

// A chevron outline with its tip at (0, tip) and its arms reaching y = base.
void ChevronLoop(double tip, double innerTip, double base) {
    glBegin(GL_LINE_LOOP);
    PlainVertex(20, base);
    PlainVertex(0, innerTip);
    PlainVertex(-20, base);
    PlainVertex(-30, base);
    PlainVertex(0, tip);
    PlainVertex(30, base);
    glEnd();
}

void ChevronStrip(double tip, double base) {
    glBegin(GL_LINE_STRIP);
    PlainVertex(-30, base);
    PlainVertex(0, tip);
    PlainVertex(30, base);
    glEnd();
}

}  // namespace

void BuildPfdSkyBeyondLadder() {
    glSkyColor();
    glRectf(-150, 96, 150, 600);
    glLineMask(-150, 96, 150, 96, 5, 0, 0, 0);
}

void BuildPfdGroundBeyondLadder() {
    glGroundColor();
    glRectf(-150, -96, 150, -600);
    glLineMask(-150, -96, 150, -96, 5, 0, 0, 0);
}

void BuildPfdHorizonLadder() {
    SkyAndGround();
    glColor3f(1, 1, 1);
    Mygllinewidth(2);
    glBegin(GL_LINES);
    for (int i = -20; i <= 20; ++i) {
        const double w = LadderHalfLength(i);
        if (w <= 0) continue;
        PlainVertex(-w, LadderY(i));
        PlainVertex(w, LadderY(i));
    }
    glEnd();
    glLineMask(-150, 0, 150, 0, 5, 0, 0, 0);
    glColor3f(1, 1, 1);
    LadderLabels();
    glLineWidth(4);  // in pixels: the chevrons keep their width at every zoom
    glRed();
    ChevronLoop(-115, -133, -175);
    ChevronStrip(-185, -245);
    ChevronLoop(144, 162, 204);
    ChevronStrip(214, 274);
}

// Drawn just before 101, which covers it; it only shows where 101 is clipped away.
void BuildPfdSimpleLadder() {
    SkyAndGround();
    glColor3f(1, 1, 1);
    Mygllinewidth(3);
    glBegin(GL_LINES);
    for (int i = 0; i <= 25; ++i) {
        double w = 10;
        if (i == 0 || i == 10) w = 150;
        if (i == 4 || i == 6 || i == 8 || i == 12) w = 35;
        if (i == 2) w = 20;
        PlainVertex(-w, 12 * i);
        PlainVertex(w, 12 * i);
    }
    glEnd();
    glLineMask(-150, 0, 150, 0, 5, 0, 0, 0);
    for (float x : {40.0f, -54.0f}) {
        glText("10", x, 44.4f, 0, 16);
        glText("20", x, 92.4f, 0, 16);
        glText("30", x, 140.4f, 0, 16);
    }
    glColor3f(1, 0, 0);
    ChevronStrip(-170, -230);
    ChevronStrip(-240, -300);
    ChevronLoop(170, 188, 230);
    ChevronStrip(240, 300);
}

void BuildPfdYellowPointer() {
    Mygllinewidth(3);
    glYellow();
    glTriangle(-7, 109, 7, 109, 0, 119, 1);
}

void BuildPfdEmpty() {}

void BuildPfdSkyColour() {
    glSkyColor();
}

void BuildPfdAttitudeMask() {
    struct Quadrant {
        int from, to, step;
        double cornerX, cornerY;
    };
    const std::array<Quadrant, 4> quadrants{{{0, 80, 10, 100, 130},
                                             {90, 170, 5, 100, -130},
                                             {180, 260, 5, -100, -130},
                                             {270, 350, 5, -100, 130}}};
    glBlack();
    glBegin(GL_TRIANGLES);
    for (const Quadrant& q : quadrants)
        for (int t = q.from; t <= q.to; t += q.step) {
            DialVertex(120, t);
            DialVertex(120, t + 10);
            PlainVertex(q.cornerX, q.cornerY);
        }
    glEnd();
    glBlack();
    glCircle(0, 0, 120);
    glWhite();
    Mygllinewidth(2.5);
    DialArcStrip(120, -30, 30, 2.5);
}

// Ticks at +-10, +-20, +-30 and +-45 degrees; all but the 45-degree ones closed into a
// narrow U open towards the centre.
void BuildPfdBankScale() {
    struct Mark {
        int i, a, length;
        bool hollow;
    };
    constexpr std::array<Mark, 4> marks{
        {{10, 10, 7, true}, {15, 20, 7, true}, {25, 30, 12, true}, {40, 45, 14, false}}};
    glWhite();
    Mygllinewidth(2);
    glBegin(GL_LINES);
    for (int i = -40; i <= 40; i += 5)
        for (const Mark& m : marks) {
            if (i != m.i && i != -m.i) continue;
            const double a = i > 0 ? m.a : -m.a;
            const double outer = 120 + m.length;
            DialVertex(120, a);
            DialVertex(outer, a);
            if (!m.hollow) continue;
            const double e = a > 0 ? -2 : 2;
            DialVertex(outer, a);
            DialVertex(outer, a + e);
            DialVertex(outer, a + e);
            DialVertex(120, a + e);
        }
    glEnd();
}

namespace {
const ListBuilderRegistration kAttitudeLists{
    {ListId::PfdSkyBeyondLadder, BuildPfdSkyBeyondLadder},
    {ListId::PfdGroundBeyondLadder, BuildPfdGroundBeyondLadder},
    {ListId::PfdHorizonLadder, BuildPfdHorizonLadder},
    {ListId::PfdSimpleLadder, BuildPfdSimpleLadder},
    {ListId::PfdYellowPointer, BuildPfdYellowPointer},
    {ListId::PfdEmpty, BuildPfdEmpty},
    {ListId::PfdSkyColour, BuildPfdSkyColour},
    {ListId::PfdAttitudeMask, BuildPfdAttitudeMask},
    {ListId::PfdBankScale, BuildPfdBankScale},
};
}  // namespace

// The ND compass cards of the ROSE and ARC modes, their fixed frames and aircraft
// symbols, the mask beyond the arc and the speed captions. The ND translates to the
// aircraft position and rotates by the heading before calling them.
#include <GL/gl.h>

#include <string>

#include "core/nd_radii.h"
#include "gl/display_room.h"
#include "gl/list_shapes.h"
#include "nd/nd_lists.h"

namespace {

constexpr double kRose = 136;  // ROSE card radius

// Circle, dashed inner circle and ticks of the ROSE card, in the current colour.
void RoseCardLines() {
    Mygllinewidth(2);
    DialCircleLoop(kRose, 5);
    glBegin(GL_LINES);
    for (int a = 0; a <= 360; a += 10) {
        DialVertex(kRose / 2, a);
        DialVertex(kRose / 2, a + 5);
    }
    glEnd();
    glBegin(GL_LINES);
    for (int a = 0; a <= 360; a += 5) {
        DialVertex(kRose, a);
        DialVertex(a % 10 == 0 ? kRose + 8 : kRose + 4, a);
    }
    glEnd();
}

void ArcLine() {
    DialArcStrip(kArcRadius, 300, 420, 5);
}

// Three dashed range rings at a quarter, half and three quarters of the card; the step
// grows as the ring shrinks so that every ring shows dashes of the same length.
void ArcRangeRings() {
    for (double f : {0.25, 0.5, 0.75}) {
        const double step = 1.7 / f;
        glBegin(GL_LINES);
        for (double a = f == 0.5 ? 293 : 290; a <= 435; a += step) DialVertex(kArcRadius * f, a);
        glEnd();
    }
}

void ArcAircraftAndLubber() {
    Shape(GL_LINES, {{-13, 0}, {13, 0}, {0, -15}, {0, 5}, {-4, -11}, {4, -11}});
    glLine(0, 1.05 * kArcRadius, 0, 0.95 * kArcRadius);
}

// The first and second digits of a bearing label ("12" gives "1" and "2").
std::string Digit(int n, int index) {
    return std::to_string(n).substr(index, 1);
}

}  // namespace

void BuildNdRoseCard() {
    glWhite();
    RoseCardLines();
    for (int i = 0; i <= 33; i += 3) {
        if (i < 10)
            glRoseText148(std::to_string(i), "", 4, i * 10, 14);
        else
            glRoseText148(Digit(i, 0), Digit(i, 1), i <= 18 ? 9 : 8, i * 10, 14);
    }
}

void BuildNdRoseCardFailed() {
    RoseCardLines();
}

// Seven triangles at 45-degree steps (none at the top), the aircraft and the lubber line.
void BuildNdRoseMarks() {
    glColor3f(1, 1, 1);
    glBegin(GL_TRIANGLES);
    for (int a = 45; a <= 315; a += 45) {
        DialVertex(137, a);
        DialVertex(144, a - 2);
        DialVertex(144, a + 2);
    }
    glEnd();
    for (int a = 45; a <= 315; a += 45) {
        glBegin(GL_LINE_LOOP);
        DialVertex(137, a);
        DialVertex(144, a - 2);
        DialVertex(144, a + 2);
        glEnd();
    }
    glYellow();
    Mygllinewidth(4);
    Shape(GL_LINES, {{0, 9}, {0, -22}, {18, 0}, {-18, 0}, {6, -17}, {-6, -17}, {0, 146}, {0, 134}});
    Mygllinewidth(1);
}

void BuildNdArcTicks() {
    glWhite();
    glBegin(GL_LINES);
    for (int a = 0; a <= 360; a += 5) {
        DialVertex(kArcRadius, a);
        DialVertex(a % 10 == 0 ? kArcRadius + 10 : kArcRadius + 5, a);
    }
    glEnd();
}

// A label every 10 degrees; every third one large.
void BuildNdArcLabels() {
    glWhite();
    for (int i = 0; i <= 35; ++i) {
        const bool large = i % 3 == 0;
        const double size = large ? 18 : 11;
        if (i <= 9)
            glRoseText263(std::to_string(i), "", large ? 1 : -2, i * 10, size);
        else if (i <= 19)
            glRoseText263(Digit(i, 0), Digit(i, 1), large ? 8 : 3, i * 10, size);
        else
            glRoseText263(Digit(i, 0), Digit(i, 1), large ? 5 : 2, i * 10, size);
    }
}

void BuildNdArcFrame() {
    glColor3f(1, 1, 1);
    Mygllinewidth(2);
    ArcLine();
    Mygllinewidth(2);
    ArcRangeRings();
    glYellow();
    Mygllinewidth(3);
    ArcAircraftAndLubber();
}

void BuildNdArcFrameFailed() {
    glRed();
    Mygllinewidth(4);
    ArcLine();
    Mygllinewidth(2);
    ArcRangeRings();
    glCircle(0, 0, 6);
}

void BuildNdArcAircraft() {
    glYellow();
    Mygllinewidth(3);
    ArcAircraftAndLubber();
}

// Black over everything between the arc (radius 253) and the top corners (+-200, 300).
void BuildNdArcMask() {
    glBlack();
    glBegin(GL_TRIANGLES);
    for (int a = 300; a <= 360; a += 5) {
        DialVertex(kArcRadius + 1, a);
        DialVertex(kArcRadius + 1, a + 5);
        PlainVertex(-200, 300);
    }
    for (int a = 360; a <= 420; a += 5) {
        DialVertex(kArcRadius + 1, a);
        DialVertex(kArcRadius + 1, a + 5);
        PlainVertex(200, 300);
    }
    glEnd();
    glRectf(-200, 300, 200, 252);
}

void BuildNdSpeedCaptions() {
    glWhite();
    glText("GS", -155, 176, 0, 12);
    glText("TAS", -102, 176, 0, 12);
}

void BuildNdEmpty() {}

namespace {
const ListBuilderRegistration kRoseLists{
    {ListId::NdRoseCard, BuildNdRoseCard},
    {ListId::NdRoseCardFailed, BuildNdRoseCardFailed},
    {ListId::NdRoseMarks, BuildNdRoseMarks},
    {ListId::NdArcTicks, BuildNdArcTicks},
    {ListId::NdArcLabels, BuildNdArcLabels},
    {ListId::NdArcFrame, BuildNdArcFrame},
    {ListId::NdArcFrameFailed, BuildNdArcFrameFailed},
    {ListId::NdArcAircraft, BuildNdArcAircraft},
    {ListId::NdArcMask, BuildNdArcMask},
    {ListId::NdSpeedCaptions, BuildNdSpeedCaptions},
    {ListId::NdEmpty, BuildNdEmpty},
};
}  // namespace

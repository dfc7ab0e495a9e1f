// Fixed parts of the PFD annunciator and tapes: the mode-annunciator dividers and boxes,
// the heading, altitude, speed and vertical-speed scales. The instruments translate to
// their origin (and by the value times the scale factor) before calling them.
#include <GL/gl.h>

#include <array>
#include <cmath>

#include "core/state/settings.h"
#include "gl/display_room.h"
#include "gl/list_shapes.h"
#include "pfd/pfd_lists.h"

namespace {

void FmaDividersAt(std::initializer_list<double> columns) {
    Mygllinewidth(2);
    glWhite();
    glBegin(GL_LINES);
    for (double x : columns) {
        PlainVertex(x, -24);
        PlainVertex(x, 20);
    }
    glEnd();
}

// A mode box 54 wide and 15 high with its lower left corner at (left, 2).
void FmaBox(double left) {
    Mygllinewidth(3);
    glBox(left, 2, left + 54, 17);
}

// Grey tape with a white tick every 100 ft from `fromFeet` to 1500 ft (0.2 units per ft).
void AltitudeTape(int fromFeet) {
    glGrey();
    glRectf(0, -200, 30, 400);
    glWhite();
    Mygllinewidth(3);
    glBegin(GL_LINES);
    for (int v = fromFeet; v <= 1500; v += 100) {
        PlainVertex(23, v / 5.0);
        PlainVertex(30, v / 5.0);
    }
    glEnd();
}

// One vertical-speed mark from x = 13 to 17, mirrored about y = 0.
void VsMarkPair(double lower, double upper) {
    glRectf(13, static_cast<float>(lower), 17, static_cast<float>(upper));
    glRectf(13, static_cast<float>(-upper), 17, static_cast<float>(-lower));
}

}  // namespace

void BuildFmaDividers() {
    FmaDividersAt({-100, -40, 20, 80});
}
void BuildFmaDividersNarrow() {
    FmaDividersAt({-100, 20, 80});
}
void BuildFmaBoxColumn1() {
    FmaBox(-157);
}
void BuildFmaBoxColumn3() {
    FmaBox(-37);
}
void BuildFmaBoxColumn2() {
    FmaBox(-97);
}

void BuildHdgBackground() {
    glGrey();
    glRectf(-100, 80, 100, 110);
}

// 73 ticks over x = 0 to 1440, 4 units per degree; long every 10 degrees.
void BuildHdgTicks() {
    Mygllinewidth(2);
    glWhite();
    Mygllinewidth(3);
    glBegin(GL_LINES);
    for (int h = 0; h <= 360; h += 5) {
        const double length = h % 10 == 0 ? 8 : 6;
        PlainVertex(4 * h, 110);
        PlainVertex(4 * h, 110 - length);
    }
    glEnd();
}

void BuildHdgPointer() {
    glTriangle(0, 15, -9, 29, 9, 29, 1);
}

void BuildHdgDiamond() {
    Mygllinewidth(2);
    glGreen();
    Shape(GL_LINE_LOOP, {{0, 13}, {3, 8}, {0, 2}, {-3, 8}});
}

void BuildAltScale() {
    AltitudeTape(-600);
}
void BuildAltScaleFromZero() {
    AltitudeTape(0);
}

// The readout box outline with its pointer notch at the left.
void BuildAltReadoutBox() {
    Shape(GL_LINE_LOOP, {{-5, -5}, {-5, -22}, {14, -22}, {14, 22}, {-5, 22}, {-5, 5}, {0, 0}});
}

// Ticks every 10 kt, 2.7 units per knot, from 10 kt below the lowest speed shown.
void BuildSpeedScale() {
    glGrey();
    glRectf(0, -130, 50, 600);
    glColor3f(0.9f, 0.9f, 0.9f);
    const int first = 10 * static_cast<int>(std::floor(Settings.MinIAS / 10.0)) - 10;
    glBegin(GL_LINES);
    for (int s = first; s <= 280; s += 10) {
        PlainVertex(43, 2.7 * s);
        PlainVertex(50, 2.7 * s);
    }
    glEnd();
}

void BuildVsDarkBand() {
    glDDGreen();
    Shape(GL_QUADS, {{5, 105}, {25, 65}, {25, -65}, {5, -105}});
}

void BuildVsBackground() {
    glPushMatrix();
    glTranslatef(10, 0, 0);
    glGrey();
    glPushMatrix();
    // Top bevel, body and bottom bevel, then their common outline.
    Shape(GL_QUADS, {{5, 140},
                     {15, 140},
                     {25, 105},
                     {5, 105},
                     {5, 105},
                     {25, 105},
                     {25, -105},
                     {5, -105},
                     {5, -105},
                     {25, -105},
                     {15, -140},
                     {5, -140}});
    Shape(GL_LINE_LOOP, {{5, 140}, {15, 140}, {25, 105}, {25, -105}, {15, -140}, {5, -140}});
    glPopMatrix();
    glPopMatrix();
}

// Marks at 500, 1000, 1500, 2000, 4000 and 6000 ft/min, labelled "1", "2" and "6".
void BuildVsMarks() {
    glPushMatrix();
    glTranslatef(10, 0, 0);
    Mygllinewidth(5);
    glYellow();
    glLine(5, 0, 16, 0);
    glWhite();
    VsMarkPair(38.5, 39.5);
    VsMarkPair(76, 80);
    VsMarkPair(91.5, 92.5);
    VsMarkPair(104, 108);
    VsMarkPair(119.5, 120.5);
    VsMarkPair(132, 136);
    const std::array<std::pair<const char*, float>, 3> labels{{{"1", 78}, {"2", 106}, {"6", 134}}};
    for (const auto& [text, y] : labels) {
        glTextCenter(text, 9, y, 0, 12, 0, 0, 0);
        glTextCenter(text, 9, -y, 0, 12, 0, 0, 0);
    }
    glLineWidth(5);  // in pixels, whatever the zoom
    glPopMatrix();
}

namespace {
const ListBuilderRegistration kScaleLists{
    {ListId::FmaDividers, BuildFmaDividers},
    {ListId::FmaDividersNarrow, BuildFmaDividersNarrow},
    {ListId::FmaBoxColumn1, BuildFmaBoxColumn1},
    {ListId::FmaBoxColumn3, BuildFmaBoxColumn3},
    {ListId::FmaBoxColumn2, BuildFmaBoxColumn2},
    {ListId::HdgBackground, BuildHdgBackground},
    {ListId::HdgTicks, BuildHdgTicks},
    {ListId::HdgPointer, BuildHdgPointer},
    {ListId::HdgDiamond, BuildHdgDiamond},
    {ListId::AltScale, BuildAltScale},
    {ListId::AltScaleFromZero, BuildAltScaleFromZero},
    {ListId::AltReadoutBox, BuildAltReadoutBox},
    {ListId::SpeedScale, BuildSpeedScale},
    {ListId::VsDarkBand, BuildVsDarkBand},
    {ListId::VsBackground, BuildVsBackground},
    {ListId::VsMarks, BuildVsMarks},
};
}  // namespace

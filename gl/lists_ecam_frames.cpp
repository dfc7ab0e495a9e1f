// Fixed drawings of the engine and warning display and of the system display: engine
// dial frames, the caption column between the engines, the CRUISE and COND captions, the
// flight-control position frame and the cabin outlines.
#include <GL/gl.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "core/state/program_state.h"
#include "gl/kit.h"
#include "gl/list_numbers.h"
#include "gl/list_shapes.h"
#include "gl/static_lists.h"

namespace {

// The dial arc from 230 through the top to 410 degrees, radius 30.
void DialArc() {
    DialArcStrip(30, 230, 410, 5);
}

// A pair of grey separators 2 units apart, slanting 5 units down towards the outside.
void SeparatorPairs(double y) {
    glBegin(GL_LINES);
    for (const auto& [inner, outer] : {std::pair{-58.0, -85.0}, std::pair{-40.0, -13.0}}) {
        PlainVertex(inner, y);
        PlainVertex(outer, y - 5);
        PlainVertex(inner, y - 2);
        PlainVertex(outer, y - 7);
    }
    glEnd();
}

// The common nose of the cabin outlines, from the floor round to the roof.
constexpr Point2 kNose[] = {{-67, 40}, {-76, 42}, {-87, 47}, {-90, 49}, {-92, 51}, {-94, 55},
                            {-92, 59}, {-90, 61}, {-87, 63}, {-74, 69}, {-66, 78}};

void CabinRoof(std::initializer_list<Point2> tail) {
    glBegin(GL_LINE_STRIP);
    for (const Point2& p : kNose) PlainVertex(p.x, p.y);
    for (const Point2& p : tail) PlainVertex(p.x, p.y);
    glEnd();
}

}  // namespace

void BuildEgtDialFrameAmber() {
    glamber();
    Mygllinewidth(1.5);
    DialArc();
    DialReadoutFrames();
}

void BuildEgtDialFrame() {
    glColor3f(1, 1, 1);
    Mygllinewidth(1.5);
    DialArc();
    glBlack();
    glRectf(-20, -17, 17, 0);
    glColor3f(1, 1, 1);
    Mygllinewidth(1);
    DialReadoutFrames();
    glColor3f(1, 0, 0);  // pure red, not the kit's red
    Mygllinewidth(2);
    glBegin(GL_LINE_LOOP);
    DialVertex(30, 400);
    DialVertex(30, 410);
    DialVertex(28, 410);
    DialVertex(28, 400);
    glEnd();
    Mygllinewidth(1);
    glColor3f(1, 1, 1);
    glText("5", static_cast<float>(20 * MySin(320)), static_cast<float>(20 * MyCos(320)), 0, 8);
    glText("10", static_cast<float>(17 * MySin(420)), static_cast<float>(17 * MyCos(420)), 0, 8);
    Mygllinewidth(1);
}

// The amber band on the dial rim, 132 to 140 degrees along the scale.
void BuildEgtDialBand() {
    Mygllinewidth(3);
    glamber();
    glBegin(GL_QUADS);
    DialVertex(29, 362);
    DialVertex(34, 362);
    DialVertex(34, 370);
    DialVertex(29, 370);
    glEnd();
    Mygllinewidth(1);
}

void BuildArcGaugeFrame() {
    glColor3f(1, 1, 1);
    Mygllinewidth(1.5);
    DialArcStrip(30, 270, 450, 5);
    DialTicks(30, 25, 270, 450, 90);
    glBlack();
    glRectf(-20, -17, 17, 2);
    glWhite();
}

// Ends in green: the caller's engine values follow without a colour call.
void BuildEwdCaptionColumn() {
    glWhite();
    glText("EGT", -58, 15, 0, 10);
    Mygllinewidth(2);
    glColor3f(0.6f, 0.6f, 0.6f);
    SeparatorPairs(-20);
    glColor3f(1, 1, 1);
    glText("N", -55, -23, 0, 10);
    glText("2", -49, -23, 0, 8);
    glBlue();
    glText("%", -52, -31, 0, 8);
    glColor3f(0.6f, 0.6f, 0.6f);
    Mygllinewidth(2);
    SeparatorPairs(-50);
    glColor3f(1, 1, 1);
    Mygllinewidth(1);
    glText("F.F", -56, -53, 0, 10);
    glText(Program.DegreeSign + "C", -56, 7, 0, 8);
    glColor3f(0, 0.8f, 0);
}

void BuildCruiseCaptions() {
    glColor3f(1, 1, 1);
    glTextCenter("F.USED", -51, 102, 0, 10);
    glTextCenter("OIL", -49, 73, 0, 10);
    glText("LDG ELEV", -13, -15, 0, 10);
    glText("CAB V/S", 54, -36, 0, 10);
    glText("CAB ALT", 54, -70, 0, 10);
    glTextCenter("VIB (N1)", 101, 120, 0, 10);
    glTextCenter("VIB (N2)", 101, 80, 0, 10);
    glBlue();
    glTextCenter("QT", -50, 62, 0, 9);
    glText("FT", 109, -14, 0, 10);
    glText("FT/MIN", 109, -36, 0, 10);
    glText("FT", 109, -70, 0, 10);
    // The four grey marks stand 50 units above their coordinates.
    glTranslatef(0, 50, 0);
    glColor3f(0.6f, 0.6f, 0.6f);
    Mygllinewidth(2);
    glLine(101, 65, 101, 55);
    glLine(96, 65, 106, 65);
    glLine(101, 25, 101, 15);
    glLine(96, 25, 106, 25);
    glTranslatef(0, -50, 0);
    glWhite();
    Mygllinewidth(3);
    glLine(45, 125, 45, 65);
    Mygllinewidth(1);
    glLine(43, 125, 43, 65);
    Mygllinewidth(2);
    glColor3f(0.6f, 0.6f, 0.6f);
    SeparatorPairs(95);
    SeparatorPairs(75);
}

// Black box with a dotted cross and a dotted rudder line, 21 dots each, 3 units apart.
void BuildFlightControlFrame() {
    glBlack();
    glRectf(-20, -122, 50, -35);
    glColor3f(1, 1, 1);
    glBegin(GL_POINTS);
    for (int i = -10; i <= 10; ++i) {
        PlainVertex(15, 3 * i - 80);
        PlainVertex(3 * i + 15, -80);
        PlainVertex(3 * i + 15, -115);
    }
    glEnd();
}

// No colour call: the COND page sets white before it.
void BuildCondCaptions() {
    struct Caption {
        const char* text;
        float x, y;
    };
    constexpr Caption captions[] = {
        {"C", -76, 21},   {"H", -44, 21},    {"C", -11, 21},    {"H", 21, 21},
        {"C", 53, 21},    {"H", 84, 21},     {"C", 49, -75},    {"H", 80, -75},
        {"HOT", 124, 1},  {"AIR", 124, -10}, {"HOT", 124, -95}, {"AIR", 124, -106},
        {"AFT", 43, -35}, {"CKPT", -81, 55}, {"FWD", -11, 55},  {"AFT", 52, 55}};
    for (const Caption& c : captions) glText(c.text, c.x, c.y, 0, 10);
}

// No line width call: the caller's width applies.
void BuildCabinThreeZones() {
    glDWhite();
    CabinRoof({{80, 78}, {86, 77}, {93, 74}, {95, 73}});
    glLine(-43, 40, -2, 40);
    glLine(-22, 76, -22, 40);
    glLine(22, 40, 62, 40);
    glLine(41, 61, 41, 40);
    Shape(GL_LINE_STRIP, {{85, 40}, {89, 40}, {93, 42}, {95, 44}, {96, 45}});
}

void BuildCabinShort() {
    glWhite();
    Mygllinewidth(1.5);
    CabinRoof({{62, 78}, {68, 77}, {75, 74}, {77, 73}});
    glLine(-67, 40, 70, 40);
    glLine(-42, 78, -42, 40);
    glLine(14, 61, 14, 40);
}

void BuildCabinLong() {
    glWhite();
    Mygllinewidth(1.5);
    CabinRoof({{110, 78}});
    glLine(-68, 40, 105, 40);
    glLine(-42, 78, -42, 40);
    glLine(11, 61, 11, 40);
    glLine(61, 61, 61, 40);
}

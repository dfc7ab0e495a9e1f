// Fixed drawings of the system display: the CRUISE and COND captions, the flight-control
// position frame and the cabin outlines.
#include <GL/gl.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "ecam/sd/sd_lists.h"
#include "gl/display_room.h"
#include "gl/list_shapes.h"

namespace {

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

namespace {
const ListBuilderRegistration kPageFrameLists{
    {ListId::CruiseCaptions, BuildCruiseCaptions},
    {ListId::FlightControlFrame, BuildFlightControlFrame},
    {ListId::CondCaptions, BuildCondCaptions},
    {ListId::CabinThreeZones, BuildCabinThreeZones},
    {ListId::CabinShort, BuildCabinShort},
    {ListId::CabinLong, BuildCabinLong},
};
}  // namespace

// The classic standby airspeed indicator: its pointer, hub and dial.
#include <GL/gl.h>

#include <string>

#include "gl/display_room.h"
#include "gl/list_shapes.h"
#include "pfd/standby/standby_lists.h"

namespace {

// One tick from radius r1 out to r2 at angle a.
void Tick(double a, double r1, double r2) {
    glArcLine(0, 0, r1, a, r2 - r1);
}

// Labels of the standby airspeed dial: left baseline point moved so the text sits on
// the point at radius r and angle d.
void SpeedLabel(const std::string& text, double r, double d, double dx) {
    glText2(text, static_cast<float>(r * MySin(d) - dx), static_cast<float>(r * MyCos(d) - 5), 0,
            14);
}

}  // namespace

// The white body is drawn over its black outline.
void BuildStbySpeedPointer() {
    glBlack();
    glBox(11, 2, 63, -2);
    glTriangle(60, 8, 60, -8, 86, 0, 2);  // open strip (86, 0), (60, 8), (60, -8)
    glWhite();
    glRectf(9, -2, 63, 2);
    glBegin(GL_TRIANGLES);
    PlainVertex(86, 0);
    PlainVertex(60, 8);
    PlainVertex(60, -8);
    glEnd();
}

void BuildStbySpeedHub() {
    glWhite();
    DialHubDisc(9);
    glBlack();
    DialHubDisc(6);
    glWhite();
    DialHubOutline(9);
    DialHubOutline(6);
}

// 30-80 kt on 0-25 degrees, 80-250 kt on 25-244.58 degrees, 250-450 kt on 244.59-320.
void BuildStbySpeedDial() {
    glWhite();
    for (int d = 0; d <= 25; d += 5) Tick(d, 95, 100);
    glText("30", static_cast<float>(80 * MySin(0) - 5), static_cast<float>(80 * MyCos(0) - 5), 0,
           14);
    glText("80", static_cast<float>(80 * MySin(25) - 5), static_cast<float>(80 * MyCos(25) - 5), 0,
           14);
    const double k = 155.0 / 120.0;
    for (int s = 80; s <= 240; s += 20) {
        const double d = 25 + (s - 80) * k;
        if (s > 80) SpeedLabel(std::to_string(s), 80, d, 10);
        Mygllinewidth(1);
        Tick(d, 90, 100);
        Tick(d + 10 * k, 90, 100);
        Mygllinewidth(1);
        Tick(d + 5 * k, 95, 100);
        if (s < 240) Tick(d + 15 * k, 95, 100);
    }
    const double k2 = 75.41 / 200.0;
    for (int s = 250; s < 450; s += 50) {
        const double d = 244.59 + (s - 250) * k2;
        SpeedLabel(std::to_string(s), 78, d, 10);
        Mygllinewidth(1);
        Tick(d, 90, 100);
        Mygllinewidth(1);
        for (int j = 1; j <= 4; ++j) Tick(d + 10 * k2 * j, 95, 100);
    }
    glText2("KNOTS", -30, -30, 0, 18);
}

namespace {
const ListBuilderRegistration kAirspeedLists{
    {ListId::StbySpeedPointer, BuildStbySpeedPointer},
    {ListId::StbySpeedHub, BuildStbySpeedHub},
    {ListId::StbySpeedDial, BuildStbySpeedDial},
};
}  // namespace

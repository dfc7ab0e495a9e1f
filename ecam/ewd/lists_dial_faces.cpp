// The N1 and EPR dial faces of the engine and warning display and their amber arc.
#include <GL/gl.h>

#include <string>

#include "ecam/ewd/ewd_lists.h"
#include "gl/display_room.h"
#include "gl/list_shapes.h"

namespace {

// The ring of the N1 and EPR faces and their black readout box with a double frame.
void DialRingAndReadout() {
    glColor3f(1, 1, 1);
    Mygllinewidth(1.5);
    DialArcStrip(30, 230, 460, 5);
    glBlack();
    glRectf(-20, -17, 17, 0);
    glColor3f(1, 1, 1);
    Mygllinewidth(1);
    DialReadoutFrames();
}

}  // namespace

void BuildAmberDialArc() {
    glamber();
    Mygllinewidth(1.5);
    DialArcStrip(30, 230, 460, 10);
}

void BuildN1DialFace() {
    DialRingAndReadout();
    glColor3f(1, 1, 1);
    Mygllinewidth(2);
    glBegin(GL_LINES);
    for (int d = 230; d <= 430; d += 20) {
        if (d > 250 && d < 320) continue;
        DialVertex(27, d);
        DialVertex(29, d);
    }
    glEnd();
    Mygllinewidth(1);
    glColor3f(1, 1, 1);
    glText("5", static_cast<float>(20 * MySin(320)), static_cast<float>(20 * MyCos(320)), 0, 10);
    glText("10", static_cast<float>(16 * MySin(430)), static_cast<float>(16 * MyCos(430)), 0, 10);
    Mygllinewidth(1);
}

// Ticks at 1.0 to 1.6, a red band from 80 to 105 degrees and the scale labels.
void BuildEprDialFace() {
    DialRingAndReadout();
    glColor3f(1, 1, 1);
    Mygllinewidth(2);
    for (int d : {230, 250, 285, 320, 0, 30, 60}) glArcLine(0, 0, 30, d, -3);
    glColor3f(1, 0, 0);
    Mygllinewidth(2);
    glBegin(GL_LINE_LOOP);
    for (int d = 440; d <= 465; d += 5) DialVertex(30, d);
    for (int d = 465; d >= 440; d -= 5) DialVertex(28, d);
    glEnd();
    Mygllinewidth(1);
    glColor3f(1, 1, 1);
    const auto label = [](const char* text, double r, double a) {
        glTextCenter(text, static_cast<float>(r * MySin(a)), static_cast<float>(r * MyCos(a)), 0,
                     7);
    };
    label("1", 23, 255);
    label("1.2", 22, 320);
    label("1.4", 23, 0);
    label("1.6", 22, 430);
    Mygllinewidth(1);
}

namespace {
const ListBuilderRegistration kDialFaceLists{
    {ListId::AmberDialArc, BuildAmberDialArc},
    {ListId::N1DialFace, BuildN1DialFace},
    {ListId::EprDialFace, BuildEprDialFace},
};
}  // namespace

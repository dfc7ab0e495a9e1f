// Fixed drawings of the engine and warning display: engine dial frames and the caption
// column between the engines.
#include <GL/gl.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "ecam/ewd/ewd_lists.h"
#include "gl/display_room.h"
#include "gl/list_shapes.h"

namespace {

// The dial arc from 230 through the top to 410 degrees, radius 30.
void DialArc() {
    DialArcStrip(30, 230, 410, 5);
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

namespace {
const ListBuilderRegistration kEngineFrameLists{
    {ListId::EgtDialFrameAmber, BuildEgtDialFrameAmber},
    {ListId::EgtDialFrame, BuildEgtDialFrame},
    {ListId::EgtDialBand, BuildEgtDialBand},
    {ListId::ArcGaugeFrame, BuildArcGaugeFrame},
    {ListId::EwdCaptionColumn, BuildEwdCaptionColumn},
};
}  // namespace

// The traffic list and the ND map symbols. None of them sets a colour: they draw in the
// colour current at the call.
#include <GL/gl.h>

#include "gl/display_room.h"
#include "gl/list_shapes.h"
#include "nd/nd_lists.h"

void BuildAllTrafficSymbols() {
    for (GLuint n = ListId::TrafficSymbolFirst; n <= ListId::TrafficSymbolLast; ++n) glCallList(n);
}

void BuildNavTriangle() {
    Mygllinewidth(2);
    glTriangle(0, 0.4, -0.3, -0.2, 0.3, -0.2, 1);
    Mygllinewidth(1);
}

void BuildNavDiamond() {
    Mygllinewidth(2);
    Shape(GL_LINE_LOOP, {{-0.3, 0}, {0, -0.3}, {0.3, 0}, {0, 0.3}});
    Mygllinewidth(1);
}

void BuildNavCircle() {
    Mygllinewidth(2);
    DialCircleLoop(0.45, 10);
    Mygllinewidth(1);
}

void BuildNavTickedCircle() {
    Mygllinewidth(2);
    DialCircleLoop(0.225, 10);
    Shape(GL_LINES, {{0, 0.45},
                     {0, 0.225},
                     {0, -0.45},
                     {0, -0.225},
                     {-0.225, 0},
                     {-0.45, 0},
                     {0.225, 0},
                     {0.45, 0}});
    Mygllinewidth(1);
}

void BuildNavWideCircle() {
    Mygllinewidth(2);
    DialCircleLoop(0.5, 10);
    Mygllinewidth(1);
}

void BuildNavLargeCircle() {
    Mygllinewidth(2);
    DialCircleLoop(0.7, 10);
    Mygllinewidth(1);
}

// Eight spokes drawn as one closed line through the centre.
void BuildNavSpokes() {
    Mygllinewidth(1);
    glBegin(GL_LINE_LOOP);
    for (int a = 0; a <= 360; a += 45) {
        PlainVertex(0, 0);
        DialVertex(0.45, a);
    }
    glEnd();
    Mygllinewidth(1);
}

// Ten 20-degree dashes; the dash at 360 repeats the first.
void BuildNavDashedCircle() {
    glBegin(GL_LINES);
    for (int a = 0; a <= 360; a += 40) {
        DialVertex(1.5, a);
        DialVertex(1.5, a + 20);
    }
    glEnd();
}

void BuildNavSmallCircle() {
    DialCircleLoop(0.2, 20);
}

namespace {
const ListBuilderRegistration kMapSymbolLists{
    {ListId::AllTrafficSymbols, BuildAllTrafficSymbols},
    {ListId::NavTriangle, BuildNavTriangle},
    {ListId::NavDiamond, BuildNavDiamond},
    {ListId::NavCircle, BuildNavCircle},
    {ListId::NavTickedCircle, BuildNavTickedCircle},
    {ListId::NavWideCircle, BuildNavWideCircle},
    {ListId::NavLargeCircle, BuildNavLargeCircle},
    {ListId::NavSpokes, BuildNavSpokes},
    {ListId::NavDashedCircle, BuildNavDashedCircle},
    {ListId::NavSmallCircle, BuildNavSmallCircle},
};
}  // namespace

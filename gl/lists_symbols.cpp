// Screen clear, the "x" glyph replacement, the traffic list and the ND map symbols.
// None of them sets a colour: they draw in the colour current at the call.
#include <GL/gl.h>

#include "gl/kit.h"
#include "gl/list_numbers.h"
#include "gl/list_shapes.h"
#include "gl/static_lists.h"

// A cross over the square (0, 0)-(0.5, 0.5). Unlike a glyph it does not advance the pen.
void BuildGlyphCross() {
    Mygllinewidth(3);
    glLine(0, 0, 0.5, 0.5);
    glLine(0, 0.5, 0.5, 0);
}

void BuildGlyphCrossLines() {
    glCallList(ListId::GlyphCrossFilled);
}

void BuildClearScreen() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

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

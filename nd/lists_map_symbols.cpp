// The traffic list and the ND map symbols. None of them sets a colour: they draw in the
// colour current at the call.
#include <GL/gl.h>

#include <utility>
#include <vector>

#include "gl/display_room.h"
#include "gl/list_drawings.h"
#include "gl/list_shapes.h"
#include "nd/nd_lists.h"

void BuildAllTrafficSymbols() {
    for (GLuint n = ListId::TrafficSymbolFirst; n <= ListId::TrafficSymbolLast; ++n) glCallList(n);
}

// The navaid symbols are kept as vertex data too, so the ND draws many of them in batches.
void BuildNavTriangle() {
    ListDrawing d;
    d.lineWidth(2);
    d.add(GL_LINE_LOOP, {{0, 0.4}, {-0.3, -0.2}, {0.3, -0.2}});
    d.lineWidth(1);
    DrawAndKeepListDrawing(ListId::NavTriangle, std::move(d));
}

void BuildNavDiamond() {
    ListDrawing d;
    d.lineWidth(2);
    d.add(GL_LINE_LOOP, {{-0.3, 0}, {0, -0.3}, {0.3, 0}, {0, 0.3}});
    d.lineWidth(1);
    DrawAndKeepListDrawing(ListId::NavDiamond, std::move(d));
}

namespace {
// A circle loop of the given radius drawn with width 2.
void CircleSymbol(GLuint id, double r) {
    ListDrawing d;
    d.lineWidth(2);
    d.add(GL_LINE_LOOP, DialCirclePoints(r, 10));
    d.lineWidth(1);
    DrawAndKeepListDrawing(id, std::move(d));
}
}  // namespace

void BuildNavCircle() {
    CircleSymbol(ListId::NavCircle, 0.45);
}

void BuildNavTickedCircle() {
    ListDrawing d;
    d.lineWidth(2);
    d.add(GL_LINE_LOOP, DialCirclePoints(0.225, 10));
    d.add(GL_LINES, {{0, 0.45},
                     {0, 0.225},
                     {0, -0.45},
                     {0, -0.225},
                     {-0.225, 0},
                     {-0.45, 0},
                     {0.225, 0},
                     {0.45, 0}});
    d.lineWidth(1);
    DrawAndKeepListDrawing(ListId::NavTickedCircle, std::move(d));
}

void BuildNavWideCircle() {
    CircleSymbol(ListId::NavWideCircle, 0.5);
}

void BuildNavLargeCircle() {
    CircleSymbol(ListId::NavLargeCircle, 0.7);
}

// Eight spokes drawn as one closed line through the centre.
void BuildNavSpokes() {
    std::vector<Point2> points;
    for (int a = 0; a <= 360; a += 45) {
        points.push_back({0, 0});
        points.push_back(DialPoint(0.45, a));
    }
    ListDrawing d;
    d.lineWidth(1);
    d.add(GL_LINE_LOOP, points);
    d.lineWidth(1);
    DrawAndKeepListDrawing(ListId::NavSpokes, std::move(d));
}

// Ten 20-degree dashes; the dash at 360 repeats the first.
void BuildNavDashedCircle() {
    std::vector<Point2> points;
    for (int a = 0; a <= 360; a += 40) {
        points.push_back(DialPoint(1.5, a));
        points.push_back(DialPoint(1.5, a + 20));
    }
    ListDrawing d;
    d.add(GL_LINES, points);
    DrawAndKeepListDrawing(ListId::NavDashedCircle, std::move(d));
}

void BuildNavSmallCircle() {
    ListDrawing d;
    d.add(GL_LINE_LOOP, DialCirclePoints(0.2, 20));
    DrawAndKeepListDrawing(ListId::NavSmallCircle, std::move(d));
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

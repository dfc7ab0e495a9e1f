/*
 * Immediate-mode shape helpers: every routine ends in PlainVertex, where double coordinates become
 * float vertices, and the dial routines first turn radius and dial angle into x and y through
 * DialPoint. Circle, strip and tick routines share StepsBetween, so each visits from, from + step
 * and so on up to the last angle not past to.
 */
#include "gl/list_shapes.h"

#include <GL/gl.h>

#include <utility>

#include "gl/primitives.h"
#include "gl/viewport.h"

// Angle loops count their steps so that the last value is reached exactly and no
// rounding drift adds or drops a point.
namespace {
// The 1e-9 lets a quotient a hair below a whole number still count it; for 0 to 360 in steps of 10
// it returns 36, so the caller's i <= n loop makes 37 points and the last repeats the first.
int StepsBetween(double from, double to, double step) {
    return static_cast<int>((to - from) / step + 1e-9);
}
}  // namespace

void Shape(GLenum mode, std::span<const Point2> points) {
    glBegin(mode);
    for (const Point2& p : points) PlainVertex(p.x, p.y);
    glEnd();
}

void Shape(GLenum mode, std::initializer_list<Point2> points) {
    Shape(mode, std::span<const Point2>(points.begin(), points.size()));
}

void DialVertex(double r, double a) {
    const Point2 p = DialPoint(r, a);
    PlainVertex(p.x, p.y);
}

Point2 DialPoint(double r, double a) {
    return {r * MySin(a), r * MyCos(a)};
}

void PlainVertex(double x, double y) {
    glVertex2f(static_cast<float>(x), static_cast<float>(y));
}

void DialCircleLoop(double r, double step) {
    Shape(GL_LINE_LOOP, DialCirclePoints(r, step));
}

std::vector<Point2> DialCirclePoints(double r, double step) {
    std::vector<Point2> points;
    for (int i = 0, n = StepsBetween(0, 360, step); i <= n; ++i)
        points.push_back(DialPoint(r, i * step));
    return points;
}

void DialArcStrip(double r, double from, double to, double step) {
    glBegin(GL_LINE_STRIP);
    for (int i = 0, n = StepsBetween(from, to, step); i <= n; ++i) DialVertex(r, from + i * step);
    glEnd();
}

void DialTicks(double r1, double r2, double from, double to, double step) {
    glBegin(GL_LINES);
    for (int i = 0, n = StepsBetween(from, to, step); i <= n; ++i) {
        DialVertex(r1, from + i * step);
        DialVertex(r2, from + i * step);
    }
    glEnd();
}

void DialHubDisc(double r) {
    // The last triangle, 360 to 375, covers the first again.
    for (int a = 0; a <= 360; a += 15) {
        glBegin(GL_TRIANGLES);
        DialVertex(r, a);
        DialVertex(r, a + 15);
        PlainVertex(0, 0);
        glEnd();
    }
}

void DialHubOutline(double r) {
    glBegin(GL_LINE_LOOP);
    // Each angle sends two vertices, so angles 15 to 360 appear twice in a row and the loop
    // reaches 375 before closing back to 0.
    for (int a = 0; a <= 360; a += 15) {
        DialVertex(r, a);
        DialVertex(r, a + 15);
    }
    glEnd();
}

void DialReadoutFrames() {
    // The second box has every edge one unit inside the first.
    glBox(-20, -17, 17, 0);
    glBox(-19, -16, 16, -1);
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

#pragma once
// Small shapes shared by the static-list builders. Angles are dial angles: degrees
// clockwise from +y, so the point at radius r and angle a is (r sin a, r cos a).
#include <GL/gl.h>

#include <initializer_list>
#include <span>
#include <vector>

struct Point2 {
    double x, y;
};

// One glBegin(mode) block through the points in order.
void Shape(GLenum mode, std::span<const Point2> points);
void Shape(GLenum mode, std::initializer_list<Point2> points);

// One vertex at radius r and dial angle a (inside a glBegin block of the caller).
void DialVertex(double r, double a);
// The point at radius r and dial angle a.
Point2 DialPoint(double r, double a);
// One vertex at (x, y), handed to OpenGL in single precision.
void PlainVertex(double x, double y);
// GL_LINE_LOOP through the dial points at radius r for a = 0, step, ... 360.
void DialCircleLoop(double r, double step);
// The points of that loop.
std::vector<Point2> DialCirclePoints(double r, double step);
// GL_LINE_STRIP through the dial points at radius r for a = from, from + step, ... to.
void DialArcStrip(double r, double from, double to, double step);
// GL_LINES ticks from radius r1 to r2 at a = from, from + step, ... to.
void DialTicks(double r1, double r2, double from, double to, double step);
// Filled disc of 25 GL_TRIANGLES blocks (a = 0, 15, ... 360) about the origin: the hubs
// of the standby pointers.
void DialHubDisc(double r);
// The hub outline: one GL_LINE_LOOP through radius r at a and a + 15, a = 0, 15, ... 360.
void DialHubOutline(double r);
// The double frame of an engine dial's readout box, below the dial's centre.
void DialReadoutFrames();
// A pair of grey separators 2 units apart, slanting 5 units down towards the outside, on
// both sides of a caption column at height y.
void SeparatorPairs(double y);

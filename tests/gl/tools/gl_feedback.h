#pragma once
// Records what a drawing call sends to OpenGL (GL feedback mode), in the drawing's own
// units, so tests can count and check the vertices of display lists.
#include <GL/gl.h>

#include <functional>
#include <vector>

struct FbVertex {
    double x, y;
    float r, g, b, a;
};

struct FbPrimitive {
    enum Kind { Point, Line, Polygon } kind;
    std::vector<FbVertex> v;
};

// Runs `draw` in feedback mode under an orthographic projection that maps drawing units
// 1:1 over +-extent, and returns the primitives in drawing units.
// To read a display list, feed its builder rather than a glCallList: Mesa's feedback path
// cannot replay lists whose consecutive primitives it has merged (it crashes).
std::vector<FbPrimitive> Feedback(const std::function<void()>& draw, double extent = 2000);

// Only the lines (or points) of a feedback record.
std::vector<FbPrimitive> LinesOf(const std::vector<FbPrimitive>& prims);
std::vector<FbPrimitive> PointsOf(const std::vector<FbPrimitive>& prims);

// Radius and dial angle (degrees clockwise from +y, in [0, 360)) of a vertex.
double RadiusOf(const FbVertex& v);
double DialAngleOf(const FbVertex& v);

// True when the vertex has the colour, within rounding.
bool IsColour(const FbVertex& v, float r, float g, float b);

// A radial tick: both ends at the same dial angle, at different radii.
struct Tick {
    double angle, inner, outer;
};
std::vector<Tick> RadialTicks(const std::vector<FbPrimitive>& prims);

// A dial angle in (-180, 180].
double SignedAngle(double a);

#pragma once
// Round primitives. Two angle conventions, in degrees:
//  - mathematical, P(a) = (xc + rc cos a, yc + rc sin a): glCircle, glCircled, glCircle2,
//    glCircleFill;
//  - dial, Q(d) = (xc + rc sin d, yc + rc cos d), 0 at 12 o'clock, clockwise: glArc,
//    glArcLine, glArcfill, the bar of glCircleOpts and through them glRectRound.
// glArcD runs from 12 o'clock counter-clockwise. An angle loop includes its end only
// when the span is a whole number of steps, and runs not at all when start > end.
#include <cstdint>

// Display list of the unit disc of glCircleFill (radius 100 about the origin).
inline constexpr unsigned kDiscList = 4322;

// Compiles the disc list when it does not exist yet. The context set-up calls it before
// any other list is compiled; returns false while another list is being compiled.
bool BuildDiscList();

void glCircle(double xc, double yc, double rc);   // 5-degree steps, 73 points
void glCircled(double xc, double yc, double rc);  // 20-degree steps, 19 points
// Width 2; every coordinate doubled, for callers drawing under a half scale.
void glCircle2(double xc, double yc, double rc);
void glCircleFill(double xc, double yc, double rc);
void glArc(double xc, double yc, double rc, double d1, double d2);   // 10-degree steps
void glArcD(double xc, double yc, double rc, double s1, double s2);  // 2-degree steps
// Radial tick at bearing d1 from radius rc to rc + d2 (d2 < 0 points inwards).
void glArcLine(double xc, double yc, double rc, double d1, double d2);
void glArcfill(double xc, double yc, double rc, double d1, double d2);  // filled sector
// Round ECAM valve: black disc, outline in the state colour (0 white, 2 green, other
// amber), then a bar of two chords at cline degrees about the bearing angl (0 a vertical
// bar, 90 a horizontal one), or amber "XX" in its place while data is invalid.
void glCircleOpts(double xc, double yc, double rc, double cline, double angl, int16_t col);
// Rectangle with corners rounded to r5 (0: a seventh of the width), filled or outlined.
// The corners may come in any order.
void glRectRound(double X1, double y1, double x2, double y2, double r5, bool fill);

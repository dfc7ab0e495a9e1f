#pragma once
// Straight-edged primitives: lines and the pen, masked and dashed lines, boxes, ECAM box
// and valve symbols, triangles, arrowheads, the shade band, list placement, the glass
// effect and the PFD's fixed aircraft symbol. Coordinates are instrument units in the
// caller's current transform; every primitive draws in the current colour and width.
#include <cstdint>
#include <string_view>

// Pen: glMoveTo sets it, glLineTo / glLineToR draw from it and move it. Starts at (0, 0).
void glMoveTo(double X1, double y1);
void glLineTo(double X1, double y1);
void glLineToR(double X1, double y1);
void glLine(double X1, double y1, double x2, double y2);

// A black halo line of width m, extended by (a, b) beyond both ends, then the line at
// width m - 2 in colour c (0 white, 1 green, 2 yellow, other values black).
void glLineMask(double X1, double y1, double x2, double y2, double m, int16_t c = 0, int16_t a = 0,
                int16_t b = 0);
// Segment at width 2, stippled 8 pixels on and 8 off.
void glDashLine(double X1, double y1, double x2, double y2);

// Outline through the corners (X1, y1) and (x2, y2); with sdis nonzero an amber cross
// of width 2 instead.
void glBox(double X1, double y1, double x2, double y2, int16_t sdis = 0);
// Outline hanging down from (X1, y1), x2 wide and y2 high.
void glBoxR(double X1, double y1, double x2, double y2);
// ECAM box x2 wide and y2 high hanging down from (X1, y1): black fill, green or amber
// outline, bar by opt (1 vertical, 0 horizontal, 3 adds "LO"), "XX" while data is invalid.
void glBoxOpt(double X1, double y1, double x2, double y2, int16_t opt, int16_t col,
              int16_t secondcol = 0);
// Square valve of half-size rc about (xc, yc): col 0 white, 2 green, other amber; with
// cline a bar, vertical for angl 0, horizontal otherwise.
void glBoxOpts(double xc, double yc, double rc, int16_t cline, double angl, int16_t col);

// nofill 0 = filled and outlined, 2 = open strip (x3,y3)-(X1,y1)-(x2,y2), other = outline.
void glTriangle(double X1, double y1, double x2, double y2, double x3, double y3,
                int16_t nofill = 0);
// Apex (X1, y1), base vertical at X1 + x from y1 - y to y1 + y.
void glTriangleR(double X1, double y1, double x, double y, int16_t nofill = 0);
// Outlined arrowhead from the base middle (x, y): "u", "d" (lengthened by f), "l", "r".
void glABTriangle(double x, double y, std::string_view D, double f);

// Band x2 wide and y2 high from (X1, y1): black at both edges, clear in the middle.
void shaderect(double X1, double y1, double x2, double y2);
// Calls display list l (rounded to a whole number) at (x, y) scaled by f (0 counts as
// 1), in a pushed matrix.
void glPlacelist(double l, double x, double y, double f);
// Glass effect (list 8201) over a round standby instrument; resets the scissor.
void EffectInstrRound(double x, double y, double f);
// The black-and-yellow fixed aircraft symbol of the PFD at the current origin.
void glBlackFDSquare();

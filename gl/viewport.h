#pragma once
// Instrument viewport, clipping, line width and the degree trigonometry.
//
// Rectangles are given in instrument units as lower-left corner (X1, y1), width x2 and
// height y2, and are mapped through the current page's offsets and zoom (the set of the
// window state: X1/Y1/Zoom1 maximised, X2/Y2/Zoom2 otherwise) and the Rotate setting.

// The degree functions live with the navigation maths (core/nav_math.h).
double MySin(double Angle);
double MyCos(double Angle);
double MyTan(double Angle);

struct PixelRect {
    int left = 0, bottom = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The mapping of the rectangle procedures: side is the square viewport's side in pixels,
// (X, Y) the page offsets and distance the zoom distance (|Z|, 0 counts as 1). Pixels
// are rounded halves to even; a value beyond 32 bits throws std::overflow_error.
PixelRect MapInstrumentRect(double l, double b, double w, double t, double X, double Y,
                            double distance, int side, bool rotateLeft, bool rotateRight);

// Side of the square viewport: the larger of the client width and height.
int ViewportSide();

void ScissorSet(double X1, double y1, double x2, double y2);
void ViewSet(double X1, double y1, double x2, double y2);
void ScissorSetND(double X1, double y1, double x2, double y2);
void ScissorSet10(double X1, double y1, double x2, double y2);
void ScissorReSet();

// Line width for a nominal width x (pixels at zoom -350 in a window as wide as the
// screen). Mygllinewidth uses the current page (page 3 for page 10), Mygllinewidth2 page 10.
void Mygllinewidth(double x);
// The width that Mygllinewidth(x) sets now.
float LineWidthFor(double x);
void Mygllinewidth2(double x);
// The factor Mygllinewidth applies for a page.
double LineWidthFactor(int page);

// The whole PFD with its origin at (x, y), scaled by s: the registered PFD parts
// (gl/display_registry.h) at their places.
void crtPFDScaled(float x, float y, float s);

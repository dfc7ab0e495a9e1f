/*
 * Maps rectangles given in instrument units to window pixels for viewports and scissor boxes, and
 * scales line widths by the page zoom. Each entry point reads the window metrics afresh and
 * chooses the page's offsets and zoom by whether the window is maximised. MapInstrumentRect then
 * does the arithmetic and touches no GL or global state. Pages run from 0 to 10: the rectangle
 * functions throw std::out_of_range outside that range, while LineWidthFactor falls back to 1.
 */
#include "gl/viewport.h"

#include <GL/gl.h>

#include <cmath>
#include <stdexcept>

#include "core/convert.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "gl/display_registry.h"
#include "platform/window.h"

namespace {

// The pixel sizes feed the viewport side and the scissor reset; the twip widths feed only the
// line-width ratio.
struct WindowMetrics {
    int clientWidth, clientHeight;  // pixels
    int windowWidth;                // twips
    bool maximised;
    int screenWidth;  // twips of the screen the window is on; 0 unknown
};

// The main window's metrics, read on every call; without a window (offscreen drawing)
// the ones the program record holds.
WindowMetrics windowMetrics() {
    if (const Window* w = Program.MainWindow)
        return {w->clientWidth(), w->clientHeight(), w->width(),
                w->state() == WindowState::Maximised, w->screenWidth()};
    return {Program.ClientWidth, Program.ClientHeight, Program.WindowWidth, Program.WindowMaximised,
            Program.ScreenWidth};
}

struct PageView {
    double X, Y, Z;
};

// A maximised window uses set 1 of the page's offsets and zoom, any other window set 2;
// LineWidthFactor makes the same choice.
PageView pageView(int page) {
    if (page < 0 || page > 10) throw std::out_of_range("layout page out of range");
    if (windowMetrics().maximised) return {Layout.X1[page], Layout.Y1[page], Layout.Zoom1[page]};
    return {Layout.X2[page], Layout.Y2[page], Layout.Zoom2[page]};
}

// The distance is the magnitude of the page zoom less zoomAdjust, so a positive adjustment shrinks
// the divisor and enlarges the rectangle.
PixelRect mapForPage(int page, double l, double b, double w, double t, double zoomAdjust) {
    const PageView v = pageView(page);
    return MapInstrumentRect(l, b, w, t, v.X, v.Y, std::fabs(v.Z) - zoomAdjust, ViewportSide(),
                             Settings.RotateLeft, Settings.RotateRight);
}

void scissor(const PixelRect& r) {
    glScissor(r.left, r.bottom, r.width, r.height);
}

}  // namespace

PixelRect MapInstrumentRect(double l, double b, double w, double t, double X, double Y,
                            double distance, int side, bool rotateLeft, bool rotateRight) {
    const double h = static_cast<float>(side / 2.0);
    const double D = distance == 0 ? 1.0 : distance;
    // Worked: side 800 gives h 400. At distance 350, with no offsets, a 175 by 175 rectangle at
    // (0, 0) maps to left 400, bottom 400 and width and height 200, so the instrument origin sits
    // at the viewport centre.
    auto p = [&](double u) { return u / D * h; };
    double left, bottom, width, height;
    // The rotated layouts swap width and height; rotated left, the same rectangle starts at left
    // 400 - 200 = 200, bottom 400.
    if (rotateLeft) {
        left = h + p(-(b + t)) + p(X);
        bottom = h + p(l) + p(Y);
        width = p(t);
        height = p(w);
    } else if (rotateRight) {
        left = h + p(b) + p(X);
        bottom = h + p(-(l + w)) + p(Y);
        width = p(t);
        height = p(w);
    } else {
        left = h + p(l) + p(X);
        bottom = h + p(b) + p(Y);
        width = p(w);
        height = p(t);
    }
    return {ToInt32(left), ToInt32(bottom), ToInt32(width), ToInt32(height)};
}

int ViewportSide() {
    const WindowMetrics m = windowMetrics();
    return m.clientWidth > m.clientHeight ? m.clientWidth : m.clientHeight;
}

void ScissorSet(double X1, double y1, double x2, double y2) {
    scissor(mapForPage(Layout.Page, X1, y1, x2, y2, 0));
}

void ViewSet(double X1, double y1, double x2, double y2) {
    const PixelRect r = mapForPage(Layout.Page, X1, y1, x2, y2, 0);
    glViewport(r.left, r.bottom, r.width, r.height);
}

void ScissorSetND(double X1, double y1, double x2, double y2) {
    const int page = Layout.Page;
    // The page is checked here too because NDZoomAdjust[page] is read as an argument before
    // mapForPage validates the page.
    if (page < 0 || page > 10) throw std::out_of_range("layout page out of range");
    scissor(mapForPage(page, X1, y1, x2, y2, Layout.NDZoomAdjust[page]));
}

void ScissorSet10(double X1, double y1, double x2, double y2) {
    scissor(mapForPage(10, X1, y1, x2, y2, 0));
}

void ScissorReSet() {
    const WindowMetrics m = windowMetrics();
    glScissor(0, 0, m.clientWidth, m.clientHeight);
}

double LineWidthFactor(int page) {
    if (page < 0 || page > 10) return 1.0;
    const WindowMetrics m = windowMetrics();
    const double Z = m.maximised ? Layout.Zoom1[page] : Layout.Zoom2[page];
    // A zoom of -350 gives factor 1 and -700 gives 0.5; a zero zoom counts as factor 1.
    double f = Z != 0 ? -350.0 / Z : 1.0;
    // A restored window half as wide as its screen halves the factor again; a screen width of 0
    // leaves the factor as it is.
    if (!m.maximised && m.screenWidth != 0) f *= static_cast<double>(m.windowWidth) / m.screenWidth;
    return f;
}

float LineWidthFor(double x) {
    const int page = Layout.Page == 10 ? 3 : Layout.Page;
    return static_cast<float>(x * LineWidthFactor(page));
}

void Mygllinewidth(double x) {
    glLineWidth(LineWidthFor(x));
}

void Mygllinewidth2(double x) {
    glLineWidth(static_cast<float>(x * LineWidthFactor(10)));
}

void crtPFDScaled(float x, float y, float s) {
    // The push and pop keep the scale from outliving the call; the part offsets are given before
    // scaling, so they grow with s as well.
    glPushMatrix();
    glScalef(s, s, s);
    DrawDisplay(DisplaySlot::PfdAttitude, x, y);
    DrawDisplay(DisplaySlot::PfdVerticalSpeed, x + 171, y);
    DrawDisplay(DisplaySlot::PfdAltitude, x + 120, y);
    DrawDisplay(DisplaySlot::PfdSpeed, x - 170, y);
    DrawDisplay(DisplaySlot::PfdHeading, x, y - 270);
    DrawDisplay(DisplaySlot::PfdFma, x, y + 160);
    glPopMatrix();
}

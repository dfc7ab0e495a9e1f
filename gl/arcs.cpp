/*
 * Draws circles, arcs, sectors, round valves and rounded rectangles in immediate mode, one vertex
 * at a time through vertex(), which narrows each coordinate to float. Arcs walk their angles
 * through angleLoop, whose counted bound caps any span at kMaxLoopSteps points. Filled circles
 * scale and translate one shared display list, the radius-100 disc that BuildDiscList compiles.
 * When that list cannot be compiled, they emit the disc's triangles directly. glCircleOpts and
 * glRectRound build on these pieces and leave the current colour and line width changed.
 */
#include "gl/arcs.h"

#include <GL/gl.h>

#include <utility>

#include "core/state/sim_data_flags.h"
#include "gl/colours.h"
#include "gl/rendering_context.h"
#include "gl/text.h"
#include "gl/viewport.h"

namespace {

// A bad argument (an endless or absurd span) yields a partial shape, never a hang.
constexpr int kMaxLoopSteps = 100000;

inline void vertex(double x, double y) {
    glVertex2f(static_cast<float>(x), static_cast<float>(y));
}

// Counted angle loop: from, from + step, ... while not above to.
template <typename F>
void angleLoop(double from, double to, double step, F&& each) {
    int n = 0;
    // The counter ends the loop even for a zero, negative or NaN step. A NaN bound fails the
    // comparison at once. Example: 0 to 95 in steps of 10 visits 0, 10 ... 90, so 95 itself is
    // never drawn.
    for (double a = from; a <= to && n < kMaxLoopSteps; a += step, ++n) each(a);
}

void mathCircle(double xc, double yc, double rc, double step) {
    glBegin(GL_LINE_LOOP);
    angleLoop(0, 360, step, [&](double a) { vertex(xc + rc * MyCos(a), yc + rc * MySin(a)); });
    glEnd();
}

void dialPoint(double xc, double yc, double rc, double d) {
    // Dial convention, sine on x and cosine on y: d = 0 lies straight above the centre, and d = 90
    // lies to its right at (xc + rc, yc).
    vertex(xc + rc * MySin(d), yc + rc * MyCos(d));
}

void discGeometry() {
    // Thirty-six 10-degree wedges run from a to a + 10 and back to the centre, filling radius 100
    // about the origin; the line loop after them traces the rim.
    glBegin(GL_TRIANGLES);
    for (int a = 0; a <= 350; a += 10) {
        vertex(100 * MyCos(a), 100 * MySin(a));
        vertex(100 * MyCos(a + 10), 100 * MySin(a + 10));
        vertex(0, 0);
    }
    glEnd();
    Mygllinewidth(1);
    glBegin(GL_LINE_LOOP);
    for (int a = 0; a <= 350; a += 10) vertex(100 * MyCos(a), 100 * MySin(a));
    glEnd();
    Mygllinewidth(1);
}

bool compilingList() {
    GLint index = 0;
    glGetIntegerv(GL_LIST_INDEX, &index);
    // A nonzero GL_LIST_INDEX means a glNewList is open, and GL does not let another list be
    // opened inside it.
    return index != 0;
}

}  // namespace

bool BuildDiscList() {
    if (glIsList(kDiscList)) return true;
    if (compilingList()) return false;
    checkError();
    glNewList(kDiscList, GL_COMPILE);
    discGeometry();
    glEndList();
    checkError();
    // Asking glIsList again reports whether compiling actually produced the list.
    return glIsList(kDiscList);
}

void glCircle(double xc, double yc, double rc) {
    mathCircle(xc, yc, rc, 5);
}

void glCircled(double xc, double yc, double rc) {
    mathCircle(xc, yc, rc, 20);
}

void glCircle2(double xc, double yc, double rc) {
    Mygllinewidth(2);
    mathCircle(2 * xc, 2 * yc, 2 * rc, 20);
    Mygllinewidth(2);
}

void glCircleFill(double xc, double yc, double rc) {
    // The list's disc has radius 100, so scaling by rc / 100 gives radius rc: rc = 25 gives s =
    // 0.25. The z scale of 0 flattens it into the plane.
    const float s = static_cast<float>(rc / 100);
    glPushMatrix();
    glTranslatef(static_cast<float>(xc), static_cast<float>(yc), 0);
    glScalef(s, s, 0);
    // Inside another list's compilation the disc list cannot be built; the disc's
    // geometry is then recorded into that list instead.
    if (BuildDiscList())
        glCallList(kDiscList);
    else
        discGeometry();
    glPopMatrix();
}

void glArc(double xc, double yc, double rc, double d1, double d2) {
    glBegin(GL_LINE_STRIP);
    angleLoop(d1, d2, 10, [&](double d) { dialPoint(xc, yc, rc, d); });
    glEnd();
}

// The +90 turns the mathematical angle so that s = 0 lies above the centre and larger s moves
// counter-clockwise.
void glArcD(double xc, double yc, double rc, double s1, double s2) {
    glBegin(GL_LINE_STRIP);
    angleLoop(s1, s2, 2,
              [&](double s) { vertex(xc + rc * MyCos(s + 90), yc + rc * MySin(s + 90)); });
    glEnd();
}

void glArcLine(double xc, double yc, double rc, double d1, double d2) {
    glBegin(GL_LINES);
    dialPoint(xc, yc, rc, d1);
    dialPoint(xc, yc, rc + d2, d1);
    glEnd();
}

void glArcfill(double xc, double yc, double rc, double d1, double d2) {
    glBegin(GL_TRIANGLE_FAN);
    // Stops 10 short of d2 because each pass draws the wedge from d to d + 10. Example: 270 to 360
    // gives nine wedges, starting at 270 ... 350, covering the quarter exactly.
    angleLoop(d1, d2 - 10, 10, [&](double d) {
        dialPoint(xc, yc, rc, d);
        dialPoint(xc, yc, rc, d + 10);
        vertex(xc, yc);
    });
    glEnd();
}

void glCircleOpts(double xc, double yc, double rc, double cline, double angl, int16_t col) {
    glBlack();
    glCircleFill(xc, yc, rc);
    glStateColour(col);
    Mygllinewidth(1.5);
    glCircle(xc, yc, rc);
    // An invalid valve position is not shown: the XX takes the place of the bar.
    if (SimFlags.DataInvalid1 != 0) {
        glamber();
        glTextCenter("XX", static_cast<float>(xc), static_cast<float>(yc), 1, 8);
        return;
    }
    if (cline == 0) return;
    // The bar lies on the bearing angl (0 vertical, 90 horizontal), as the pages draw a
    // valve open with its bar along the duct.
    glBegin(GL_LINES);
    // The rim points pair into two chords, angl + cline to angl + 180 - cline and angl - cline to
    // angl + 180 + cline. With angl = 0 and cline = 10 they are two near-vertical chords either
    // side of the centre, outlining a vertical bar.
    dialPoint(xc, yc, rc, angl + cline);
    dialPoint(xc, yc, rc, angl + 180 - cline);
    dialPoint(xc, yc, rc, angl + 360 - cline);
    dialPoint(xc, yc, rc, angl + 180 + cline);
    glEnd();
}

void glRectRound(double X1, double y1, double x2, double y2, double r5, bool fill) {
    // After these swaps X1 is the left edge, x2 the right, y1 the top and y2 the bottom.
    if (X1 > x2) std::swap(X1, x2);
    if (y1 < y2) std::swap(y1, y2);
    // With no radius given, the corners take a seventh of the width: a rectangle 70 wide gets r =
    // 10.
    const double r = r5 != 0 ? r5 : (x2 - X1) / 7;
    const double a = X1 + r, b = y1 - r, c = x2 - r, d = y2 + r;
    auto rect = [](double l, double t, double rr, double bb) {
        glRectf(static_cast<float>(l), static_cast<float>(t), static_cast<float>(rr),
                static_cast<float>(bb));
    };
    auto line = [](double p, double q, double r2, double s) {
        glBegin(GL_LINES);
        vertex(p, q);
        vertex(r2, s);
        glEnd();
    };
    if (fill) {
        rect(a, b, c, d);
        rect(a, y1, c, b);
        rect(a, y2, c, d);
        rect(X1, b, a, d);
        rect(x2, b, c, d);
        glArcfill(a, b, r, 270, 360);
        glArcfill(c, b, r, 0, 90);
        glArcfill(c, d, r, 90, 180);
        glArcfill(a, d, r, 180, 270);
        // Over the fill, a thin white line traces only the bottom-right corner and the right and
        // bottom edges.
        glWhite();
        Mygllinewidth(0.5);
        glArc(c, d, r, 90, 180);
        line(x2, d, x2, b);
        line(a, y2, c, y2);
        return;
    }
    glArc(a, b, r, 270, 360);
    glArc(c, b, r, 0, 90);
    glArc(c, d, r, 90, 180);
    glArc(a, d, r, 180, 270);
    line(a, y1, c, y1);
    line(X1, d, X1, b);
    line(x2, d, x2, b);
    line(a, y2, c, y2);
}

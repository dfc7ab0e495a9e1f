/*
 * Draws immediate-mode OpenGL shapes in the current colour and width. The anonymous helpers narrow
 * coordinates to float, and each wraps its shape in its own glBegin/glEnd. The pen position lives
 * in Kit.PenX/PenY and is shared by glMoveTo, glLineTo and glLineToR. Several routines set the
 * line width or colour and leave them changed, so callers set their own before drawing again.
 * glPlacelist and EffectInstrRound draw display lists inside a pushed matrix.
 */
#include "gl/primitives.h"

#include <GL/gl.h>

#include <initializer_list>
#include <utility>

#include "core/convert.h"
#include "core/state/kit_state.h"
#include "core/state/sim_data_flags.h"
#include "gl/colours.h"
#include "gl/text.h"
#include "gl/viewport.h"

namespace {

inline void vertex(double x, double y) {
    glVertex2f(static_cast<float>(x), static_cast<float>(y));
}

// Each call is a separate GL_LINES batch, so it must not be called between another glBegin and
// glEnd.
inline void segment(double X1, double y1, double x2, double y2) {
    glBegin(GL_LINES);
    vertex(X1, y1);
    vertex(x2, y2);
    glEnd();
}

void rectLoop(double X1, double y1, double x2, double y2) {
    glBegin(GL_LINE_LOOP);
    vertex(X1, y1);
    vertex(x2, y1);
    vertex(x2, y2);
    vertex(X1, y2);
    glEnd();
}

// glRectf fills in the current colour, and the corners may be given in either order.
void fillRect(double X1, double y1, double x2, double y2) {
    glRectf(static_cast<float>(X1), static_cast<float>(y1), static_cast<float>(x2),
            static_cast<float>(y2));
}

}  // namespace

void glMoveTo(double X1, double y1) {
    Kit.PenX = X1;
    Kit.PenY = y1;
}

void glLineTo(double X1, double y1) {
    segment(Kit.PenX, Kit.PenY, X1, y1);
    // The pen moves to the end point, so consecutive calls draw a connected polyline.
    glMoveTo(X1, y1);
}

void glLineToR(double X1, double y1) {
    // Offsets are relative to the pen: from (10, 5), glLineToR(3, -2) draws to (13, 3).
    glLineTo(Kit.PenX + X1, Kit.PenY + y1);
}

void glLine(double X1, double y1, double x2, double y2) {
    segment(X1, y1, x2, y2);
}

void glLineMask(double X1, double y1, double x2, double y2, double m, int16_t c, int16_t a,
                int16_t b) {
    Mygllinewidth(m);
    glBlack();
    // The halo reaches a beyond each x end and b beyond each y end: with a 2 and b 0, a line from
    // x 0 to 10 gets a halo from -2 to 12.
    segment(X1 - a, y1 - b, x2 + a, y2 + b);
    // The inner width m - 2 leaves a black edge on each side; for c outside 0 to 2 the colour
    // stays black.
    Mygllinewidth(m - 2);
    if (c == 0)
        glWhite();
    else if (c == 1)
        glGreen();
    else if (c == 2)
        glYellow();
    segment(X1, y1, x2, y2);
}

void glDashLine(double X1, double y1, double x2, double y2) {
    Mygllinewidth(2);
    glLineStipple(1, 0x00FF);
    glEnable(GL_LINE_STIPPLE);
    segment(X1, y1, x2, y2);
    // Stippling is switched off again so later lines are solid; the width 2 stays set.
    glDisable(GL_LINE_STIPPLE);
}

void glBox(double X1, double y1, double x2, double y2, int16_t sdis) {
    if (sdis == 0) {
        rectLoop(X1, y1, x2, y2);
        return;
    }
    // With sdis set, only the two diagonals are drawn; the amber colour and width 2 stay set
    // afterwards.
    glamber();
    Mygllinewidth(2);
    glBegin(GL_LINES);
    vertex(X1, y1);
    vertex(x2, y2);
    vertex(x2, y1);
    vertex(X1, y2);
    glEnd();
}

void glBoxR(double X1, double y1, double x2, double y2) {
    // y2 is subtracted, so the box hangs downward: (10, 20, 5, 8) spans x 10 to 15 and y 12 to 20.
    rectLoop(X1, y1, X1 + x2, y1 - y2);
}

void glBoxOpt(double X1, double y1, double x2, double y2, int16_t opt, int16_t col,
              int16_t secondcol) {
    glBlack();
    // The fill comes first so the outline and bar are drawn over black.
    fillRect(X1, y1, X1 + x2, y1 - y2);
    glLineWidth(2.0f);
    glGreen();
    // The outline is amber when col is nonzero, or for a horizontal bar (opt 0) with secondcol 1;
    // otherwise it is green.
    if (col != 0 || (opt == 0 && secondcol == 1)) glamber();
    rectLoop(X1, y1, X1 + x2, y1 - y2);
    // While SimFlags.DataInvalid1 is set, the box shows amber "XX" and returns before any bar or
    // "LO".
    if (SimFlags.DataInvalid1 != 0) {
        glamber();
        glTextCenter("XX", static_cast<float>(X1 + 9), static_cast<float>(y1 - 10), 0, 10);
        return;
    }
    if (opt == 3) {
        glamber();
        glTextCenter("LO", static_cast<float>(X1 + 9), static_cast<float>(y1 - 10), 0, 10);
    }
    glLineWidth(2.0f);
    glBegin(GL_LINES);
    // Only opt 1 and opt 0 add a bar; opt 3 shows just its "LO".
    if (opt == 1) {
        vertex(X1 + x2 / 2, y1);
        vertex(X1 + x2 / 2, y1 - y2);
    } else if (opt == 0) {
        // The horizontal bar stops 2 units short of each side.
        vertex(X1 + 2, y1 - y2 / 2);
        vertex(X1 + x2 - 2, y1 - y2 / 2);
    }
    glEnd();
}

void glBoxOpts(double xc, double yc, double rc, int16_t cline, double angl, int16_t col) {
    glBlack();
    // Fill and outline span 2 * rc: rc 6 about (0, 0) covers -6 to 6 on both axes.
    fillRect(xc - rc, yc - rc, xc + rc, yc + rc);
    glStateColour(col);
    Mygllinewidth(1.5);
    glBox(xc - rc, yc - rc, xc + rc, yc + rc, 0);
    if (cline == 0) return;
    // angl is compared exactly with 0: 0 gives a vertical bar, and any other value gives a
    // horizontal one.
    if (angl == 0)
        segment(xc, yc - rc, xc, yc + rc);
    else
        segment(xc - rc, yc, xc + rc, yc);
}

void glTriangle(double X1, double y1, double x2, double y2, double x3, double y3, int16_t nofill) {
    // The strip starts at the third point, so the edge from (x2, y2) back to (x3, y3) is left
    // open.
    if (nofill == 2) {
        glBegin(GL_LINE_STRIP);
        vertex(x3, y3);
        vertex(X1, y1);
        vertex(x2, y2);
        glEnd();
        return;
    }
    // nofill 0 fills the triangle and then falls through to outline it; other values only outline
    // it.
    if (nofill == 0) {
        glBegin(GL_TRIANGLES);
        vertex(X1, y1);
        vertex(x2, y2);
        vertex(x3, y3);
        glEnd();
    }
    glBegin(GL_LINE_LOOP);
    vertex(X1, y1);
    vertex(x2, y2);
    vertex(x3, y3);
    glEnd();
}

void glTriangleR(double X1, double y1, double x, double y, int16_t nofill) {
    // From apex (10, 0), x 5 and y 3 give base corners (15, -3) and (15, 3).
    glTriangle(X1, y1, X1 + x, y1 - y, X1 + x, y1 + y, nofill);
}

void glABTriangle(double x, double y, std::string_view D, double f) {
    auto loop = [](std::initializer_list<std::pair<double, double>> points) {
        glBegin(GL_LINE_LOOP);
        for (const auto& [px, py] : points) vertex(px, py);
        glEnd();
    };
    // Any D other than the four letters draws nothing, and f lengthens only the up and down heads,
    // e.g. "u" with f 2 puts the tip at y + 7.
    if (D == "u")
        loop({{x, y}, {x - 4, y}, {x, y + 5 + f}, {x + 4, y}});
    else if (D == "d")
        loop({{x, y}, {x - 4, y}, {x, y - 5 - f}, {x + 4, y}});
    else if (D == "l")
        loop({{x, y}, {x, y - 4}, {x + 5, y}, {x, y + 4}});
    else if (D == "r")
        loop({{x, y}, {x, y - 4}, {x - 5, y}, {x, y + 4}});
}

void shaderect(double X1, double y1, double x2, double y2) {
    // With y1 10 and y2 20, mid is 20. Two quads fade from opaque black at each edge to alpha 0 at
    // mid, which shows as a fade only while blending is enabled.
    const double mid = y1 + y2 / 2;
    glBegin(GL_QUADS);
    glColor4f(0, 0, 0, 1);
    vertex(X1, y1);
    vertex(X1 + x2, y1);
    glColor4f(0, 0, 0, 0);
    vertex(X1 + x2, mid);
    vertex(X1, mid);
    vertex(X1, mid);
    vertex(X1 + x2, mid);
    glColor4f(0, 0, 0, 1);
    vertex(X1 + x2, y1 + y2);
    vertex(X1, y1 + y2);
    glEnd();
}

void glPlacelist(double l, double x, double y, double f) {
    const int32_t list = ToInt32(l);  // throws before the matrix is pushed
    // f 0 becomes 1, so both the scale and its inverse 1 / ff stay finite.
    if (f == 0) f = 1;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float ff = static_cast<float>(f);
    glPushMatrix();
    glTranslatef(fx, fy, 0);
    glScalef(ff, ff, ff);
    glCallList(static_cast<GLuint>(list));
    glScalef(1 / ff, 1 / ff, 1 / ff);
    glTranslatef(-fx, -fy, 0);
    glPopMatrix();
}

void EffectInstrRound(double x, double y, double f) {
    // ScissorReSet runs before the list is drawn, so the list draws under the scissor it leaves
    // rather than the caller's.
    ScissorReSet();
    const float ff = static_cast<float>(f);
    glPushMatrix();
    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
    glScalef(ff, ff, ff);
    // The -90 degree turn about z follows the translate and scale, so it turns list 8201 about (x,
    // y).
    glRotatef(-90, 0, 0, 1);
    glCallList(8201);
    glPopMatrix();
}

void glBlackFDSquare() {
    // k = 1 puts one wing at x -96 to -56 and k = -1 mirrors it to 56 to 96; the centre square is
    // filled on both passes.
    for (int k : {-1, 1}) {
        glColor3f(0, 0, 0);
        fillRect(-56 * k, -3, -96 * k, 3);
        fillRect(-56 * k, -12, -62 * k, 3);
        fillRect(-3, -3, 3, 3);
        Mygllinewidth(3);
        glYellow();
        glBegin(GL_LINES);
        // Seven points trace the closed outline of the wing and its downward tab; the loop below
        // sends the six edges between consecutive points as separate GL_LINES pairs.
        const double w[7][2] = {{-56.0 * k, 3},  {-96.0 * k, 3},   {-96.0 * k, -3},
                                {-62.0 * k, -3}, {-62.0 * k, -12}, {-56.0 * k, -12},
                                {-56.0 * k, 3}};
        for (int i = 0; i < 6; ++i) {
            vertex(w[i][0], w[i][1]);
            vertex(w[i + 1][0], w[i + 1][1]);
        }
        glEnd();
    }
}

/*
 * Runs a drawing callback in GL feedback mode under a 1000-pixel viewport and an orthographic
 * projection of plus or minus extent. It turns the window coordinates back into drawing units and
 * parses the tokens into points, lines and polygons with colours. The remaining helpers filter
 * those primitives by kind and measure radius and clockwise dial angle. RadialTicks combines them
 * to find lines that run straight outward from the centre.
 */
#include "gl/tools/gl_feedback.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kViewport = 1000;
}

// Both matrices are pushed and reset so the drawing sees the 1:1 mapping whatever the caller set,
// then popped, leaving modelview current. The buffer holds 4,194,304 floats; on overflow
// glRenderMode returns a negative count, the loop never runs, and the result is empty.
std::vector<FbPrimitive> Feedback(const std::function<void()>& draw, double extent) {
    std::vector<GLfloat> buffer(1 << 22);
    glViewport(0, 0, kViewport, kViewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-extent, extent, -extent, extent, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint count = glRenderMode(GL_RENDER);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);

    const double half = kViewport / 2.0;
    std::vector<FbPrimitive> out;
    GLint i = 0;
    auto vertex = [&]() {
        // GL_3D_COLOR in RGBA mode gives seven floats per vertex: x, y, z, then four colour
        // values, and z is skipped. Window x/500 - 1 spans -1 to 1, so with extent 2000, window x
        // 750 becomes 1000 units.
        FbVertex v{(buffer[i] / half - 1) * extent,
                   (buffer[i + 1] / half - 1) * extent,
                   buffer[i + 3],
                   buffer[i + 4],
                   buffer[i + 5],
                   buffer[i + 6]};
        i += 7;
        return v;
    };
    while (i < count) {
        // Line-reset tokens are read like lines; a polygon token is followed by its vertex count;
        // pass-through carries one value.
        const auto token = static_cast<GLint>(buffer[i++]);
        if (token == GL_POINT_TOKEN) {
            out.push_back({FbPrimitive::Point, {vertex()}});
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            FbPrimitive p{FbPrimitive::Line, {}};
            p.v.push_back(vertex());
            p.v.push_back(vertex());
            out.push_back(p);
        } else if (token == GL_POLYGON_TOKEN) {
            const auto n = static_cast<int>(buffer[i++]);
            FbPrimitive p{FbPrimitive::Polygon, {}};
            for (int k = 0; k < n; ++k) p.v.push_back(vertex());
            out.push_back(p);
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            ++i;
        } else {
            vertex();  // bitmap and pixel tokens carry one vertex
        }
    }
    return out;
}

namespace {
std::vector<FbPrimitive> OfKind(const std::vector<FbPrimitive>& prims, FbPrimitive::Kind kind) {
    std::vector<FbPrimitive> out;
    for (const FbPrimitive& p : prims)
        if (p.kind == kind) out.push_back(p);
    return out;
}
}  // namespace

std::vector<FbPrimitive> LinesOf(const std::vector<FbPrimitive>& prims) {
    return OfKind(prims, FbPrimitive::Line);
}

std::vector<FbPrimitive> PointsOf(const std::vector<FbPrimitive>& prims) {
    return OfKind(prims, FbPrimitive::Point);
}

double RadiusOf(const FbVertex& v) {
    return std::hypot(v.x, v.y);
}

// atan2(x, y) measures clockwise from +y, so (1, 0) gives 90 and (-1, 0) gives -90, which is moved
// to 270.
double DialAngleOf(const FbVertex& v) {
    double a = std::atan2(v.x, v.y) * 180 / M_PI;
    return a < 0 ? a + 360 : a;
}

bool IsColour(const FbVertex& v, float r, float g, float b) {
    return std::abs(v.r - r) < 0.01 && std::abs(v.g - g) < 0.01 && std::abs(v.b - b) < 0.01;
}

// A tick is kept only if its radius changes by at least 0.5 and both ends share an angle within
// 0.05 degrees. Ends straddling 0, such as 359.98 and 0.01, are accepted, and the first vertex
// gives the angle.
std::vector<Tick> RadialTicks(const std::vector<FbPrimitive>& prims) {
    std::vector<Tick> ticks;
    for (const FbPrimitive& p : LinesOf(prims)) {
        const double r0 = RadiusOf(p.v[0]), r1 = RadiusOf(p.v[1]);
        if (std::abs(r0 - r1) < 0.5) continue;
        double a0 = DialAngleOf(p.v[0]), a1 = DialAngleOf(p.v[1]);
        if (std::abs(a0 - a1) > 0.05 && std::abs(std::abs(a0 - a1) - 360) > 0.05) continue;
        ticks.push_back({a0, std::min(r0, r1), std::max(r0, r1)});
    }
    return ticks;
}

double SignedAngle(double a) {
    return a > 180 ? a - 360 : a;
}

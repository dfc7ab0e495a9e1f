#include "gl/list_drawings.h"

#include <map>
#include <utility>

#include "gl/viewport.h"

namespace {

std::map<GLuint, ListDrawing>& Kept() {
    static std::map<GLuint, ListDrawing> kept;
    return kept;
}

void Vertex(std::vector<float>& out, const std::vector<float>& xy, size_t i) {
    out.push_back(xy[2 * i]);
    out.push_back(xy[2 * i + 1]);
}

}  // namespace

void ListDrawing::lineWidth(double x) {
    widthAfter = LineWidthFor(x);
}

void ListDrawing::add(GLenum mode, std::span<const Point2> points) {
    ListPrimitive p{mode, widthAfter, {}};
    for (const Point2& point : points) {
        p.xy.push_back(static_cast<float>(point.x));
        p.xy.push_back(static_cast<float>(point.y));
    }
    primitives.push_back(std::move(p));
}

void ListDrawing::add(GLenum mode, std::initializer_list<Point2> points) {
    add(mode, std::span<const Point2>(points.begin(), points.size()));
}

void ListDrawing::draw() const {
    float width = -1;
    for (const ListPrimitive& p : primitives) {
        if (p.lineWidth >= 0 && p.lineWidth != width) glLineWidth(width = p.lineWidth);
        glBegin(p.mode);
        for (size_t i = 0; i + 1 < p.xy.size(); i += 2) glVertex2f(p.xy[i], p.xy[i + 1]);
        glEnd();
    }
    if (widthAfter >= 0 && widthAfter != width) glLineWidth(widthAfter);
}

void DrawAndKeepListDrawing(GLuint id, ListDrawing drawing) {
    drawing.draw();
    Kept()[id] = std::move(drawing);
}

void ForgetListDrawing(GLuint id) {
    Kept().erase(id);
}

const ListDrawing* KeptListDrawing(GLuint id) {
    const auto it = Kept().find(id);
    return it != Kept().end() && glIsList(id) ? &it->second : nullptr;
}

GLenum AppendPieces(const ListPrimitive& p, std::vector<float>& out) {
    const size_t n = p.xy.size() / 2;
    switch (p.mode) {
        case GL_LINES:
            for (size_t i = 0; i + 1 < n; i += 2) Vertex(out, p.xy, i), Vertex(out, p.xy, i + 1);
            return GL_LINES;
        case GL_LINE_STRIP:
        case GL_LINE_LOOP:
            for (size_t i = 0; i + 1 < n; ++i) Vertex(out, p.xy, i), Vertex(out, p.xy, i + 1);
            if (p.mode == GL_LINE_LOOP && n > 1) Vertex(out, p.xy, n - 1), Vertex(out, p.xy, 0);
            return GL_LINES;
        case GL_TRIANGLES:
            for (size_t i = 0; i + 2 < n; i += 3)
                for (size_t k = 0; k < 3; ++k) Vertex(out, p.xy, i + k);
            return GL_TRIANGLES;
        case GL_TRIANGLE_STRIP:
            for (size_t i = 0; i + 2 < n; ++i) {  // every other triangle turned back
                const size_t a = i % 2 == 0 ? i : i + 1, b = i % 2 == 0 ? i + 1 : i;
                Vertex(out, p.xy, a), Vertex(out, p.xy, b), Vertex(out, p.xy, i + 2);
            }
            return GL_TRIANGLES;
        case GL_QUADS:
            for (size_t i = 0; i + 3 < n; i += 4)
                for (size_t k : {0, 1, 2, 0, 2, 3}) Vertex(out, p.xy, i + k);
            return GL_TRIANGLES;
        case GL_QUAD_STRIP:
            for (size_t i = 0; i + 3 < n; i += 2)
                for (size_t k : {0, 1, 3, 0, 3, 2}) Vertex(out, p.xy, i + k);
            return GL_TRIANGLES;
        case GL_TRIANGLE_FAN:
        case GL_POLYGON:
            for (size_t i = 1; i + 1 < n; ++i)
                Vertex(out, p.xy, 0), Vertex(out, p.xy, i), Vertex(out, p.xy, i + 1);
            return GL_TRIANGLES;
        default:
            for (size_t i = 0; i < n; ++i) Vertex(out, p.xy, i);
            return GL_POINTS;
    }
}

/*
 * Keeps, per list number, the vertex data a symbol list was compiled from, in one map shared by
 * the functions here. DrawAndKeepListDrawing draws a drawing into the open list and stores it,
 * ForgetListDrawing drops it when the list is compiled anew, and KeptListDrawing returns it only
 * while the list still exists. AppendPieceIndices turns one block into separate lines, triangles
 * or points, so that the blocks of many copies can be merged.
 */
#include "gl/list_drawings.h"

#include <initializer_list>
#include <map>
#include <utility>

#include "gl/viewport.h"

namespace {

std::map<GLuint, ListDrawing>& Kept() {
    static std::map<GLuint, ListDrawing> kept;
    return kept;
}

}  // namespace

void ListDrawing::lineWidth(double x) {
    widthAfter = LineWidthFor(x);
}

// The block takes widthAfter as it stands now, so a lineWidth call applies only to blocks added
// after it.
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

// Width starts at -1, so the first block with a width always sets it; blocks with a negative width
// keep the current one. widthAfter is set last, and only when it differs from the last width set.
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
    // An entry whose list was deleted is not returned.
    return it != Kept().end() && glIsList(id) ? &it->second : nullptr;
}

GLenum AppendPieceIndices(const ListPrimitive& p, std::vector<GLuint>& out) {
    const auto n = static_cast<GLuint>(p.xy.size() / 2);
    auto put = [&out](std::initializer_list<GLuint> indices) {
        out.insert(out.end(), indices.begin(), indices.end());
    };
    switch (p.mode) {
        case GL_LINES:
            for (GLuint i = 0; i + 1 < n; i += 2) put({i, i + 1});
            return GL_LINES;
        case GL_LINE_STRIP:
        case GL_LINE_LOOP:
            for (GLuint i = 0; i + 1 < n; ++i) put({i, i + 1});
            // The loop is closed from the last vertex back to vertex 0, and only when there are at
            // least two vertices.
            if (p.mode == GL_LINE_LOOP && n > 1) put({n - 1, 0});
            return GL_LINES;
        case GL_TRIANGLES:
            for (GLuint i = 0; i + 2 < n; i += 3) put({i, i + 1, i + 2});
            return GL_TRIANGLES;
        case GL_TRIANGLE_STRIP:  // every other triangle turned back
            for (GLuint i = 0; i + 2 < n; ++i)
                i % 2 == 0 ? put({i, i + 1, i + 2}) : put({i + 1, i, i + 2});
            return GL_TRIANGLES;
        case GL_QUADS:
            for (GLuint i = 0; i + 3 < n; i += 4) put({i, i + 1, i + 2, i, i + 2, i + 3});
            return GL_TRIANGLES;
        case GL_QUAD_STRIP:
            // Each quad goes round 0,1,3,2: for n = 6 this gives (0,1,3,0,3,2) and (2,3,5,2,5,4).
            for (GLuint i = 0; i + 3 < n; i += 2) put({i, i + 1, i + 3, i, i + 3, i + 2});
            return GL_TRIANGLES;
        case GL_TRIANGLE_FAN:
        case GL_POLYGON:
            // Fanned from vertex 0: for n = 5 this gives (0,1,2), (0,2,3) and (0,3,4).
            for (GLuint i = 1; i + 1 < n; ++i) put({0, i, i + 1});
            return GL_TRIANGLES;
        default:
            for (GLuint i = 0; i < n; ++i) put({i});
            return GL_POINTS;
    }
}

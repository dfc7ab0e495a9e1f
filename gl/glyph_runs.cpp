#include "gl/glyph_runs.h"

#include <GL/gl.h>

#include <vector>

namespace {

// The list numbers of the three faces' glyph lists.
constexpr unsigned kFirstKept = 1000;
constexpr unsigned kEndKept = 4700;

struct KeptShapes {
    std::vector<GlyphShape> shapes = std::vector<GlyphShape>(kEndKept - kFirstKept);
    std::vector<char> kept = std::vector<char>(kEndKept - kFirstKept, 0);
    // The run being put together, reused from call to call.
    std::vector<float> triangles, segments;
};

KeptShapes& Kept() {
    static KeptShapes kept;
    return kept;
}

bool InRange(unsigned id) {
    return id >= kFirstKept && id < kEndKept;
}

// The shape list `id` draws, or none when it holds something else or no longer exists.
const GlyphShape* ShapeOf(unsigned id) {
    if (!InRange(id) || !Kept().kept[id - kFirstKept] || !glIsList(id)) return nullptr;
    return &Kept().shapes[id - kFirstKept];
}

void Append(std::vector<float>& to, const std::vector<float>& points, float pen) {
    for (size_t i = 0; i < points.size(); i += 2) {
        to.push_back(points[i] + pen);
        to.push_back(points[i + 1]);
    }
}

void Draw(GLenum mode, const std::vector<float>& points) {
    if (points.empty()) return;
    glVertexPointer(2, GL_FLOAT, 0, points.data());
    glDrawArrays(mode, 0, static_cast<GLsizei>(points.size() / 2));
}

}  // namespace

void KeepGlyphShapes(unsigned listBase, std::span<GlyphShape> shapes) {
    for (size_t i = 0; i < shapes.size(); ++i) {
        const unsigned id = listBase + static_cast<unsigned>(i);
        if (!InRange(id)) continue;
        Kept().shapes[id - kFirstKept] = std::move(shapes[i]);
        Kept().kept[id - kFirstKept] = 1;
    }
}

void ForgetGlyphShape(unsigned id) {
    if (!InRange(id)) return;
    Kept().kept[id - kFirstKept] = 0;
    Kept().shapes[id - kFirstKept] = {};
}

void CallGlyphLists(unsigned base, std::string_view codes) {
    auto& run = Kept();
    run.triangles.clear();
    run.segments.clear();
    float pen = 0;
    size_t i = 0;
    for (; i < codes.size(); ++i) {
        const GlyphShape* shape = ShapeOf(base + static_cast<unsigned char>(codes[i]));
        if (!shape) break;
        Append(run.triangles, shape->triangles, pen);
        Append(run.segments, shape->segments, pen);
        pen += shape->advance;
    }
    if (!run.triangles.empty() || !run.segments.empty()) {
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        Draw(GL_TRIANGLES, run.triangles);
        Draw(GL_LINES, run.segments);
        glPopClientAttrib();
    }
    if (pen != 0) glTranslatef(pen, 0, 0);
    for (; i < codes.size(); ++i) glCallList(base + static_cast<unsigned char>(codes[i]));
}

// A list's blocks taken apart into independent pieces, so that many copies of a symbol can
// be drawn in one go: every mode of glBegin gives the segments or triangles it draws.
#include "gl/list_drawings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

ListPrimitive WithVertices(GLenum mode, size_t n) {
    return ListPrimitive{mode, 2, std::vector<float>(2 * n, 0.0f)};
}

}  // namespace

TEST(ListDrawingPieces, EveryModeGivesTheSegmentsOrTrianglesItDraws) {
    struct Case {
        const char* name;
        GLenum mode;
        size_t vertices;
        GLenum pieces;
        std::vector<GLuint> indices;
    };
    const std::vector<Case> cases = {
        {"lines, odd vertex dropped", GL_LINES, 5, GL_LINES, {0, 1, 2, 3}},
        {"strip", GL_LINE_STRIP, 3, GL_LINES, {0, 1, 1, 2}},
        {"loop closes", GL_LINE_LOOP, 4, GL_LINES, {0, 1, 1, 2, 2, 3, 3, 0}},
        {"loop of one vertex", GL_LINE_LOOP, 1, GL_LINES, {}},
        {"triangles", GL_TRIANGLES, 7, GL_TRIANGLES, {0, 1, 2, 3, 4, 5}},
        {"triangle strip keeps one winding",
         GL_TRIANGLE_STRIP,
         5,
         GL_TRIANGLES,
         {0, 1, 2, 2, 1, 3, 2, 3, 4}},
        {"fan", GL_TRIANGLE_FAN, 5, GL_TRIANGLES, {0, 1, 2, 0, 2, 3, 0, 3, 4}},
        {"polygon as a fan", GL_POLYGON, 4, GL_TRIANGLES, {0, 1, 2, 0, 2, 3}},
        {"quads", GL_QUADS, 8, GL_TRIANGLES, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}},
        {"quad strip", GL_QUAD_STRIP, 6, GL_TRIANGLES, {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4}},
        {"points", GL_POINTS, 2, GL_POINTS, {0, 1}},
    };
    for (const Case& c : cases) {
        std::vector<GLuint> indices = {99};  // appended after what is there
        EXPECT_EQ(AppendPieceIndices(WithVertices(c.mode, c.vertices), indices), c.pieces)
            << c.name;
        std::vector<GLuint> expected = {99};
        expected.insert(expected.end(), c.indices.begin(), c.indices.end());
        EXPECT_EQ(indices, expected) << c.name;
    }
}

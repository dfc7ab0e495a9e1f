#pragma once
// What a small symbol list draws, kept as vertex data beside the list: many copies of the
// symbol can then go to the screen in one draw per line width instead of one list call each.
#include <GL/gl.h>

#include <span>
#include <vector>

#include "gl/list_shapes.h"

// One glBegin block of a list: its mode, the line width set for it (negative: the width
// current where the list is called) and its vertices as x, y pairs in single precision.
struct ListPrimitive {
    GLenum mode = GL_LINES;
    float lineWidth = -1;
    std::vector<float> xy;
};

// The blocks of a list in order and the line width the list leaves (negative: unchanged).
struct ListDrawing {
    std::vector<ListPrimitive> primitives;
    float widthAfter = -1;

    // The width of the blocks that follow, as Mygllinewidth(x) sets it now.
    void lineWidth(double x);
    // One block through the points in order.
    void add(GLenum mode, std::span<const Point2> points);
    void add(GLenum mode, std::initializer_list<Point2> points);
    // Draws the blocks with their line widths, as the list holds them.
    void draw() const;
};

// Draws the drawing into list `id`, open for compiling, and keeps it as that list's data.
void DrawAndKeepListDrawing(GLuint id, ListDrawing drawing);
// List `id` is compiled anew by something else: its kept drawing no longer holds.
void ForgetListDrawing(GLuint id);
// The drawing kept for list `id`, or null when none is kept or the list no longer exists.
const ListDrawing* KeptListDrawing(GLuint id);

// The primitive as independent pieces over its own vertices: lines as GL_LINES pairs, fills
// as GL_TRIANGLES, points as GL_POINTS; the vertex indices go to `out`, the mode is returned.
GLenum AppendPieceIndices(const ListPrimitive& primitive, std::vector<GLuint>& out);

/*
 * Draws a marked-up procedure text on a fixed grid, one cell per character. Lowercase g, a, r, b
 * and w set the colour, u and n switch underline on and off, s and t open and close a frame, '|'
 * and '%' open a left- or right-column row, and '#' returns to row 0; any other character takes
 * the next cell. DrawMsgText walks the text twice, each time with a fresh Pen moved by the same
 * Move. GlyphOffsets groups the visible glyphs into runs to get their in-cell offsets, then the
 * drawing pass looks each offset up by row and column.
 */
#include "ecam/warnings/procedure_text_draw.h"

#include <GL/gl.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gl/kit.h"

namespace {

constexpr double kCellWidth = 5.25;
constexpr double kRowPitch = 10;
constexpr double kRightColumn = 33.5;
constexpr double kTextSize = 10;
constexpr int kVisibleRows = 8;  // rows 0 to 7

// Column 1 sits at x -200. The right column starts at 33.5 and Move bumps it to 34.5 for its first
// glyph, so that glyph lands at -200 + 33.5 * 5.25 = -24.125.
float CellX(double col) {
    return static_cast<float>(-200 + (col - 1) * kCellWidth);
}
// Row 1 is at y -35 and each row below is 10 lower, so row 0 is at -25 and row 7, the last one
// drawn, is at -95.
float RowY(int row) {
    return static_cast<float>(-35 - (row - 1) * kRowPitch);
}

void FrameEdge(double col, int row) {
    glLine(CellX(col), RowY(row) - 1, CellX(col), RowY(row) + 7);
}

void OverflowArrow() {
    glBlack();
    glRectd(-41, -105, -29, -91);
    glGreen();
    Mygllinewidth(2.5);
    glLine(-36, -92, -36, -102);
    glLine(-36, -102, -39, -99);
    glLine(-36, -102, -33, -99);
}

struct Pen {
    int row = 1;
    double col = 0;
    bool underline = false;
    bool frame = false;
    bool frameStart = false;
    bool arrowDrawn = false;
    bool hashSeen = false;
};

// Moves the pen over one character of the text: codes change its state, any other character
// takes the next cell. True for a character that takes a cell.
bool Move(Pen& p, char ch) {
    switch (ch) {
        case 'g':
        case 'a':
        case 'r':
        case 'b':
        case 'w':
            return false;
        case 'u':
            p.underline = true;
            return false;
        case 'n':
            p.underline = false;
            return false;
        case 's':
            p.frame = p.frameStart = true;
            return false;
        case 't':
            p.frame = false;
            p.col += 1;
            return false;
        case '|':
            p.row += 1;
            p.col = 0;
            return false;
        case '%':
            p.row += 1;
            p.col = kRightColumn;
            return false;
        case '#':
            p.hashSeen = true;
            p.row = 0;
            return false;
        default:
            p.col += 1;
            return true;
    }
}

void Colour(char ch) {
    switch (ch) {
        case 'g':
            glGreen();
            break;
        case 'a':
            glamber();
            break;
        case 'r':
            glRed();
            break;
        case 'b':
            glBlue();
            break;
        case 'w':
            glWhite();
            break;
        default:
            break;
    }
}

using CellKey = std::pair<int, double>;  // row, column

// Where each visible glyph of the text sits in its cell: the rows are read as the drawing pass
// fills them, and each run of neighbouring cells is set as one row of text.
std::map<CellKey, float> GlyphOffsets(const std::string& text) {
    // A later character at the same row and column replaces the earlier one here.
    std::map<CellKey, char> cells;
    Pen p;
    for (char ch : text)
        if (Move(p, ch) && p.row < kVisibleRows) cells[{p.row, p.col}] = ch;
    std::map<CellKey, float> offsets;
    for (auto run = cells.begin(); run != cells.end();) {
        std::string chars;
        auto end = run;
        // A run grows while the next cell is on the same row and exactly one column further on; a
        // skipped cell, such as the one 't' steps over, starts a new run.
        for (; end != cells.end() && end->first.first == run->first.first &&
               end->first.second == run->first.second + static_cast<double>(chars.size());
             ++end)
            chars += end->second;
        const std::vector<float> set = CellOffsets(chars, kTextSize, kCellWidth);
        for (size_t i = 0; run != end; ++run, ++i) offsets[run->first] = set[i];
    }
    return offsets;
}

void DrawCell(Pen& p, char ch, float offset) {
    // Only the first glyph past the last visible row draws the arrow; the ones after it draw
    // nothing.
    if (p.row >= kVisibleRows) {
        if (!p.arrowDrawn) OverflowArrow();
        p.arrowDrawn = true;
        return;
    }
    const float x = CellX(p.col), y = RowY(p.row);
    glTextCells(std::string(1, ch), x, y, 0, kTextSize, kCellWidth, {&offset, 1});
    if (p.underline) {
        glLineWidth(2);
        glTextCells("_", x, y, 0, kTextSize, kCellWidth);
    }
    if (p.frame) {
        glTextCells("_", x, y, 0, kTextSize, kCellWidth);
        glTextCells("_", x, y + 8, 0, kTextSize, kCellWidth);
        if (p.frameStart) FrameEdge(p.col, p.row);
        p.frameStart = false;
    }
}

}  // namespace

bool DrawMsgText(const std::string& text) {
    const std::map<CellKey, float> offsets = GlyphOffsets(text);
    Pen p;
    for (char ch : text) {
        Colour(ch);
        const bool cell = Move(p, ch);
        // Move has already stepped past the skipped cell, so the edge falls on the right side of
        // the last framed glyph: 'sABt' frames columns 1 and 2 and draws its closing edge at
        // CellX(3) = -189.5.
        if (ch == 't' && p.row < kVisibleRows) FrameEdge(p.col, p.row);
        if (!cell) continue;
        const auto at = offsets.find({p.row, p.col});
        DrawCell(p, ch, at != offsets.end() ? at->second : 0.0f);
    }
    // True when any '#' appeared, even if nothing was drawn after it.
    return p.hashSeen;
}

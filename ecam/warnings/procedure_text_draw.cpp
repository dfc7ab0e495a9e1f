#include "ecam/warnings/procedure_text_draw.h"

#include <GL/gl.h>

#include "gl/kit.h"

namespace {

constexpr double kCellWidth = 5.25;
constexpr double kRowPitch = 10;
constexpr double kRightColumn = 33.5;
constexpr double kTextSize = 10;
constexpr int kVisibleRows = 8;  // rows 0 to 7

float CellX(double col) {
    return static_cast<float>(-200 + (col - 1) * kCellWidth);
}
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
};

void DrawCell(Pen& p, char ch) {
    p.col += 1;
    if (p.row >= kVisibleRows) {
        if (!p.arrowDrawn) OverflowArrow();
        p.arrowDrawn = true;
        return;
    }
    const float x = CellX(p.col), y = RowY(p.row);
    glText(std::string(1, ch), x, y, 0, kTextSize);
    if (p.underline) {
        glLineWidth(2);
        glText("_", x, y, 0, kTextSize);
    }
    if (p.frame) {
        glText("_", x, y, 0, kTextSize);
        glText("_", x, y + 8, 0, kTextSize);
        if (p.frameStart) FrameEdge(p.col, p.row);
        p.frameStart = false;
    }
}

}  // namespace

bool DrawMsgText(const std::string& text) {
    Pen p;
    bool hashSeen = false;
    for (char ch : text) {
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
            case 'u':
                p.underline = true;
                break;
            case 'n':
                p.underline = false;
                break;
            case 's':
                p.frame = p.frameStart = true;
                break;
            case 't':
                p.frame = false;
                p.col += 1;
                if (p.row < kVisibleRows) FrameEdge(p.col, p.row);
                break;
            case '|':
                p.row += 1;
                p.col = 0;
                break;
            case '%':
                p.row += 1;
                p.col = kRightColumn;
                break;
            case '#':
                hashSeen = true;
                p.row = 0;
                break;
            default:
                DrawCell(p, ch);
                break;
        }
    }
    return hashSeen;
}

#pragma once
// The flight mode annunciator's text table: column 0 to 7 by mode number 0 to 15. Filled at
// start (app/startup/fma_fill.cpp), its texts replaced by the aircraft type file's annunciator keys
// (core/type_file.cpp) and its widths measured by the drawing kit (gl/text_measure.cpp);
// the annunciator only reads it.
#include <cstdint>
#include <string>

struct FmaCell {
    std::string Text;
    int16_t AttrA = 0;
    int16_t AttrB = 0;
    float Width = 0;  // left offset that centres Text in a 72-unit cell, measured per type
};

struct FmaTextTable {
    static constexpr int Columns = 8;
    static constexpr int Modes = 16;
    FmaCell Cells[Columns][Modes];

    // A look-up outside the table reads as an empty cell.
    const FmaCell& operator()(int column, int mode) const;
    // Cell to fill, or nullptr outside the table.
    FmaCell* At(int column, int mode);
};

extern FmaTextTable FmaText;

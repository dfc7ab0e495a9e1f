/*
 * Defines the annunciator's text table and its bounds-checked look-ups: reads outside 8 by 16 fall
 * back to one shared empty cell, writes get nullptr.
 */
#include "core/state/fma_text.h"

FmaTextTable FmaText;

const FmaCell& FmaTextTable::operator()(int column, int mode) const {
    // Static, so the reference returned for an out-of-range look-up stays valid after the call.
    static const FmaCell empty;
    if (column < 0 || column >= Columns || mode < 0 || mode >= Modes) return empty;
    return Cells[column][mode];
}

FmaCell* FmaTextTable::At(int column, int mode) {
    if (column < 0 || column >= Columns || mode < 0 || mode >= Modes) return nullptr;
    return &Cells[column][mode];
}

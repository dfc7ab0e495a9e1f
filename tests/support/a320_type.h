#pragma once
// The shipped A320 type file's values that tests build situations from.
#include "core/state/type_data.h"

// The flap rows of data/A320.txt: lever (0..40), configuration, vmin, vret, vext, vmax.
inline void UseA320FlapTable() {
    const double rows[6][6] = {{0, 0, 147, 0, 0, 350},       {8, 1, 128, 181, 173, 230},
                               {16, 11, 117, 143, 173, 215}, {24, 2, 112, 143, 137, 200},
                               {32, 3, 108, 138, 137, 185},  {40, 4, 102, 133, 137, 177}};
    TypeData.FlapPosCount = 6;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) TypeData.TypeApLines[c + 1][r + 1] = rows[r][c];
    TypeData.flpadd1 = 132277;
    TypeData.flpkts1 = 13;
    TypeData.flpadd2 = 154324;
    TypeData.flpkts2 = 23;
    TypeData.maxmach = 0.82;
    TypeData.AircraftType = "A320";
}

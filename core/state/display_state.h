#pragma once
// DisplayState: page, menu, pointer and display switches outside the layout record.
#include <cstdint>

struct DisplayState {
    int16_t TcasMode = 0;
    int16_t TcasTestStart = 0;
    bool Framed = false;        // bezel pictures wanted this cycle
    int16_t BitmapIndex = 0;    // display whose bezel picture the keys edit
    int16_t PanelBitmapOn = 0;  // painted panel instead of the picture
    int16_t NDPlanIndex = 0;    // ND plan-mode waypoint index
};

extern DisplayState Display;

#pragma once
// Page, menu and label state outside the layout record. Only the fields that the core
// services read are declared here.
#include <cstdint>
#include <string>

struct DisplayStateRecord {
    // Label of the current flap configuration, written by the PFD speed scale (" 1", "UP")
    // and the E/WD flap indicator every frame; the type loader reads it.
    std::string FlapConfigText;
    int16_t TcasMode = 0;  // TCAS test state
    int16_t TcasTestStart = 0;
    int16_t NDPlanIndex = 0;    // ND plan-mode waypoint index; above 0 the map is the plan
    int16_t BitmapIndex = 0;    // display whose bezel picture the keys edit
    int16_t PanelBitmapOn = 0;  // painted panel instead of the bezel picture
};

extern DisplayStateRecord Display;

#pragma once
// The window-layout record, saved whole (1138 bytes) in "lumvex.set" or "lumvex.iset".
// Per-page arrays run 0 to 10; entry 0 exists but pages are 1 to 10. Read from its file and
// made sound at start (core/layout_file.cpp, called by app/startup/opengl_startup.cpp) and written
// back by the shutdown (app/startup/shutdown.cpp); in between the keys, remote commands, main cycle
// and frame composition change it, and the standby instruments and bezel pictures correct
// their own sizes.
#include <array>
#include <cstdint>

// Zoom of every page in a new record.
constexpr std::array<double, 11> LayoutDefaultZooms() {
    std::array<double, 11> z{};
    for (double& v : z) v = -200;
    return z;
}

struct LayoutSettings {
    int16_t Page = 1;                                     // current page 1 to 10
    int32_t ItemShiftX = 0;                               // shift subtracted on the combined pages
    std::array<double, 11> X1{};                          // horizontal offset, maximised window
    std::array<double, 11> Y1{};                          // vertical offset, maximised
    std::array<double, 11> Zoom1 = LayoutDefaultZooms();  // zoom (negative distance), maximised
    std::array<double, 11> X2{};                          // horizontal offset, normal window
    std::array<double, 11> Y2{};                          // vertical offset, normal window
    std::array<double, 11> Zoom2 = LayoutDefaultZooms();  // zoom, normal window
    std::array<int32_t, 11> WinTop{};                     // window top per page, twips
    std::array<int32_t, 11> WinLeft{};
    std::array<int32_t, 11> WinWidth{};
    std::array<int32_t, 11> WinHeight{};
    int32_t WindowState = 2;               // 0 normal, 2 maximised
    int32_t SpareLong = 0;                 // not read
    int16_t NDMode = 0;                    // ND mode saved at exit
    int16_t NDPlanIndex = 0;               // ND plan-mode waypoint index saved at exit
    std::array<int16_t, 4> ItemTableA{};   // first group, horizontal, maximised
    std::array<int16_t, 4> ItemTableB{};   // first group, vertical, maximised
    std::array<int16_t, 4> ItemTableC{};   // first group, horizontal, normal
    std::array<int16_t, 4> ItemTableD{};   // first group, vertical, normal
    std::array<int32_t, 4> ItemTableE{};   // second group, horizontal, maximised
    std::array<int32_t, 4> ItemTableF{};   // second group, vertical, maximised
    std::array<int32_t, 4> ItemTableG{};   // second group, horizontal, normal
    std::array<int32_t, 4> ItemTableH{};   // second group, vertical, normal
    int16_t SavedNDRange = 0;              // ND range at exit; 0 keeps the default
    int16_t SavedEfisOptions = 0;          // EFIS option word at exit
    int16_t MetricAltitude = 0;            // metric altitude readout
    int16_t StandbyOverlay = 0;            // 1: standby instruments on pages 3 and 7 too
    std::array<uint8_t, 32> Reserved32{};  // fixed text, not used
    std::array<int32_t, 5> StbyX{};  // standby item n at n - 1: group, altimeter, airspeed, RMI
    std::array<int32_t, 5> StbyY{};
    int16_t StbySelect = 0;             // standby instrument 1 to 4 that the keys move
    std::array<float, 5> StbySize{};    // scale of standby item n at n - 1 (index 0 not read)
    std::array<int32_t, 14> BitmapX{};  // bezel picture centre per display item
    std::array<int32_t, 14> BitmapY{};
    std::array<int32_t, 14> BitmapSize{};  // half side of the bezel picture; <= 0 means 220
    std::array<float, 11> NDZoomAdjust{};  // per page, taken off the zoom for the ND scissor
    int16_t TrafficMode = 0;               // ND traffic display 0 to 3
    int16_t LayoutInit = 0;                // 0 in records of older versions
    int16_t SavedSdPage = 0;               // SD page at exit
};

extern LayoutSettings Layout;

// The index of the per-page layout arrays for the current page: page 1 where the stored
// page lies outside 0 to 10.
inline int LayoutPageIndex() {
    return Layout.Page < 0 || Layout.Page > 10 ? 1 : Layout.Page;
}

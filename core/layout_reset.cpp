#include "core/layout_reset.h"

namespace {

struct PageView {
    double x1, y1, zoom1, x2, y2, zoom2;
};

void SetView(LayoutSettings& l, int page, PageView v) {
    l.X1[page] = v.x1, l.Y1[page] = v.y1, l.Zoom1[page] = v.zoom1;
    l.X2[page] = v.x2, l.Y2[page] = v.y2, l.Zoom2[page] = v.zoom2;
}

void SetBezel(LayoutSettings& l, int item, int x, int y, int size) {
    l.BitmapX[item] = x, l.BitmapY[item] = y, l.BitmapSize[item] = size;
}

// The second display's offsets, maximised (x, y) and in a normal window (x, y).
void SetSecond(LayoutSettings& l, int index, int16_t maxX, int16_t maxY, int16_t winX,
               int16_t winY) {
    l.ItemTableA[index] = maxX, l.ItemTableB[index] = maxY;
    l.ItemTableC[index] = winX, l.ItemTableD[index] = winY;
}

// The engine and warning display's offsets, maximised and in a normal window.
void SetEngine(LayoutSettings& l, int index, int32_t maxX, int32_t maxY, int32_t winX,
               int32_t winY) {
    l.ItemTableE[index] = maxX, l.ItemTableF[index] = maxY;
    l.ItemTableG[index] = winX, l.ItemTableH[index] = winY;
}

// The standby page of a new record: the airspeed indicator left of the ball, the altimeter
// right of it and the RMI under it, all at full size and in view in a 5:4 or 4:3 window.
void ArrangeStandbyPage(LayoutSettings& l) {
    l.StbyX = {0, 260, -260, 0, 0};
    l.StbyY = {0, 210, 410, 290, 0};
    l.StbySize = {0, 1, 1, 1, 0};
    SetView(l, 10, {0, 80, -450, 0, 80, -450});
}

// First-run views of the pages that show the ECAM: every display whole and as large as fits
// a 1280 x 1024 window, the same in both window states. Where a page places a display by the
// layout, it is placed so that no two displays overlap.
void ArrangeEcamPages(LayoutSettings& l) {
    SetView(l, 3, {0, -22, -210, 0, -22, -210});
    // Page 5: the ND beside the PFD, at the page's own depth.
    SetView(l, 5, {-280, -91, -435, -280, -91, -435});
    SetSecond(l, 1, 25, 38, 25, 38);
    l.NDZoomAdjust[5] = 0;
    // Page 6: PFD and ND side by side, the E/WD centred under them.
    SetView(l, 6, {-242, 68, -480, -242, 68, -480});
    SetEngine(l, 0, -10, -45, -10, -45);
    l.NDZoomAdjust[6] = 0;
    // Page 7: the E/WD above the SD.
    SetView(l, 7, {0, 121, -445, 0, 121, -445});
    SetSecond(l, 2, -455, -350, -455, -350);
    SetView(l, 8, {-207, -82, -400, -207, -82, -400});
    SetEngine(l, 2, 190, 360, 190, 360);
    SetView(l, 9, {-230, -84, -415, -230, -84, -415});
    SetEngine(l, 3, -270, 340, -270, 340);
}

}  // namespace

void ResetPageLayout(LayoutSettings& l, int page) {
    switch (page) {
        case 1:
            SetView(l, 1, {-10, -90, -350, -10, -120, -400});
            SetBezel(l, 1, 20, 0, 240);
            break;
        case 2:
            SetView(l, 2, {-10, -90, -350, -10, -90, -320});
            SetBezel(l, 2, 9, -27, 228);
            break;
        case 3:
            SetView(l, 3, {140, -70, -350, -10, -90, -320});
            SetBezel(l, 3, 10, -25, 186);
            break;
        case 4:
        case 5:
            SetView(l, page, {-240, -220, -510, -250, -240, -540});
            l.ItemShiftX = 0;
            SetBezel(l, 4, 15, 0, 240);
            SetBezel(l, 5, 497, 0, 240);
            SetSecond(l, page - 4, 25, 38, -20, 48);
            l.NDZoomAdjust[page] = 44;
            break;
        case 7:
            SetView(l, 7, {250, 50, -550, -250, 340, -600});
            l.ItemShiftX = 0;
            SetBezel(l, 10, 10, -20, 190);
            SetBezel(l, 11, 10, -400, 190);
            SetEngine(l, 1, -30, 0, -100, 80);
            SetSecond(l, 2, -455, -350, -20, 48);
            l.NDZoomAdjust[7] = 0;
            break;
        case 8:
            SetView(l, 8, {-240, -220, -460, -250, -240, -540});
            SetBezel(l, 6, 20, 0, 220);
            SetBezel(l, 7, 460, 0, 220);
            SetEngine(l, 2, 190, 360, -100, 100);
            break;
        case 9:
            SetView(l, 9, {-210, -200, -460, -250, -240, -540});
            SetBezel(l, 8, -10, -20, 220);
            SetBezel(l, 9, 430, -20, 220);
            SetEngine(l, 3, -270, 340, -100, 100);
            break;
        case 10:
            // Standby item n (1 the group, 2 to 4 altimeter, airspeed, RMI) is index n - 1.
            for (int item = 1; item <= 4; ++item) l.StbyX[item - 1] = 0, l.StbyY[item - 1] = 0;
            break;
        default:
            break;
    }
}

LayoutSettings InitialLayout() {
    LayoutSettings layout;
    for (int page = 1; page <= 10; ++page) ResetPageLayout(layout, page);
    ArrangeStandbyPage(layout);
    ArrangeEcamPages(layout);
    layout.Page = 1;
    layout.WindowState = 2;
    layout.LayoutInit = 1;
    layout.TrafficMode = 1;
    // The display state a start without a record has: ND range 80, EFIS options 1.
    layout.SavedNDRange = 80;
    layout.SavedEfisOptions = 1;
    return layout;
}

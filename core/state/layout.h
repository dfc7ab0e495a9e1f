#pragma once
// The window-layout record: current page, per-page offsets, zoom and window rectangle,
// instrument positions and bezel pictures. Page index 0 to 10 (0 unused).
#include <cstdint>

struct LayoutSettings {
    int16_t Page = 1;
    int32_t ItemShiftX = 0;
    double X1[11] = {};
    double Y1[11] = {};
    double Zoom1[11] = {};
    double X2[11] = {};
    double Y2[11] = {};
    double Zoom2[11] = {};
    int32_t WinTop[11] = {};
    int32_t WinLeft[11] = {};
    int32_t WinWidth[11] = {};
    int32_t WinHeight[11] = {};
    int32_t WindowState = 0;  // 0 normal, 2 maximised
    int32_t SpareLong = 0;
    int16_t NDMode = 0;
    int16_t NDPlanIndex = 0;
    int16_t ItemTableA[4] = {};
    int16_t ItemTableB[4] = {};
    int16_t ItemTableC[4] = {};
    int16_t ItemTableD[4] = {};
    int32_t ItemTableE[4] = {};
    int32_t ItemTableF[4] = {};
    int32_t ItemTableG[4] = {};
    int32_t ItemTableH[4] = {};
    int16_t SavedNDRange = 0;
    int16_t SavedEfisOptions = 0;
    int16_t MetricAltitude = 0;
    int16_t StandbyOverlay = 0;
    char Reserved32[32] = {};
    int32_t StbyX[5] = {};
    int32_t StbyY[5] = {};
    int16_t StbySelect = 0;
    float StbySize[5] = {};
    int32_t BitmapX[14] = {};
    int32_t BitmapY[14] = {};
    int32_t BitmapSize[14] = {};
    float NDZoomAdjust[11] = {};
    int16_t TrafficMode = 0;
    int16_t LayoutInit = 0;
    int16_t SavedSdPage = 0;
};

extern LayoutSettings Layout;

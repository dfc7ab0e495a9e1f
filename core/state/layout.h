#pragma once
// The window-layout record: current page, per-page view offsets, zoom and window rectangle.
#include <cstdint>

struct LayoutSettings {
    int16_t Page = 1;
    int32_t SplitX = 0;
    double X1[11] = {};
    double Y1[11] = {};
    double Zoom1[11] = {};
    double X2[11] = {};
    double Y2[11] = {};
    double Zoom2[11] = {};
    int32_t Top[11] = {};
    int32_t Left[11] = {};
    int32_t Width[11] = {};
    int32_t Height[11] = {};
    float SecondZoom[11] = {};
    int32_t WindowState = 0;  // 0 normal, 1 minimised, 2 maximised
    int16_t SecondMaxX[4] = {};
    int16_t SecondMaxY[4] = {};
    int16_t SecondWinX[4] = {};
    int16_t SecondWinY[4] = {};
    int32_t EcamMaxX[4] = {};
    int32_t EcamMaxY[4] = {};
    int32_t EcamWinX[4] = {};
    int32_t EcamWinY[4] = {};
    int16_t StandbyOption = 0;
    int32_t FrameX[14] = {};
    int32_t FrameY[14] = {};
    int16_t NDMode = 0;
    int16_t NDPlanIndex = 0;
    int16_t NDRange = 0;
    int16_t EfisOptionBits = 0;
    int16_t SdPageSel = 0;
};

extern LayoutSettings Layout;

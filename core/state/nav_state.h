#pragma once
// NavState: navaid, plan, terrain and weather data of the navigation display.
#include <cstdint>
#include <vector>

struct NavState {
    bool WxImageLoaded = false;
    float WxImageWidth = 0;
    float WxImageHeight = 0;
    std::vector<uint8_t> WxImageBytes;  // RGB, 3 bytes a pixel
};

extern NavState Nav;

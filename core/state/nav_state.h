#pragma once
// NavState: navaid, plan, terrain and weather data of the navigation display.
#include <cstdint>
#include <vector>

struct NavState {
    // Latitude of the centre of the last navaid selection; -99 makes the ND select again.
    double NavaidBoxLat = 0;
    // Latitude and longitude (degrees) of the NDB that the tuned-navaid lookup found; 0 = none.
    double NdbIdent = 0;
    double NdbName = 0;
    bool WxImageLoaded = false;
    float WxImageWidth = 0;
    float WxImageHeight = 0;
    std::vector<uint8_t> WxImageBytes;  // RGB, 3 bytes a pixel
};

extern NavState Nav;

#pragma once
// Settings: one variable per settings key, named as the key is written back.
#include <cstdint>
#include <string>

struct Settings {
    bool Log = false;
    bool Quality = false;  // blending and line smoothing
    std::string Font = "Arial";
    double FontFactor = 1.0;
    double NavFontFactor = 1.0;
    int16_t FontSmoothViaPolygons = 0;
    int16_t FontSmoothViaLines = 0;
    int32_t SkyRGB = 0;  // 0xRRGGBB, 0 = not set
    int32_t HorRGB = 0;
    bool Sky = false;  // true: light sky
    bool HorizonRed = false;
    bool HorizonBrown = false;
    bool CaptainSide = true;  // inverse of the key CoPilot
    bool RotateLeft = false;  // from the key Rotate
    bool RotateRight = false;
    std::string FrameFile;
    bool BitmapSmooth = false;
    bool FramedRequest = false;
    std::string IPT;
};

extern struct Settings Settings;

#pragma once
// KitState: the drawing kit's own program-wide state (text rotation, pen, textures). Written
// by the kit (gl/), and for the text rotation by the standby attitude ball around its labels.
#include <cstdint>
#include <vector>

struct KitState {
    double TextRotation = 0;  // degrees clockwise for centred text; 0 = none
    double PenX = 0;          // pen of glMoveTo / glLineTo
    double PenY = 0;
    uint32_t TextureIds[2] = {};  // bezel image, weather-radar image
    bool TexturesGenerated = false;
    bool FrameTextureLoaded = false;
    double FrameFileMissingTime = 0;  // monotonic seconds of the last look that found no image
    std::vector<uint8_t> TextureBytes;
    float TextureHeight = 0;  // row length in pixels; 0 until an image is loaded
    float TextureWidth = 0;   // row count
};

extern KitState Kit;

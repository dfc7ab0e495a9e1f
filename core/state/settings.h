#pragma once
// Settings: one variable per settings-file key, named as the key is written back.
// Booleans are 16-bit, true = -1.
#include <cstdint>
#include <string>

struct SettingsRecord {
    std::string Font = "Arial";  // face of the main outline font
    float FontFactor = 1.0f;
    float NavFontFactor = 1.0f;
    float FontDeviation = 0.0f;      // chordal deviation of the glyph lists
    int16_t FontSmoothViaLines = 0;  // text line pass
    int16_t CaptainSide = -1;        // inverse of the key "CoPilot"
    int16_t Log = -1;
    int16_t Quality = 0;
    int16_t Topmost = 0;
    int16_t NoFrame = 0;
    int16_t Title = -1;
    int32_t SecondaryDisplay = 0;   // twips
    int32_t SecondaryDisplayY = 0;  // twips
    std::string IPT;
};

extern SettingsRecord Settings;

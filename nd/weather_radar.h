#pragma once
// The weather-radar picture "qowx.dat" that a companion program writes: loading it into a
// texture and list 5002, placing it on the heading-up map with its tint and the rotating
// sweep, and the radar test pattern.
#include <cstdint>

inline constexpr uint64_t kWxTrailerSize = 32;
// The largest file the format allows: the wide picture of 640 x 320 pixels and its trailer.
inline constexpr uint64_t kWxFileMaxBytes = 640u * 320u * 3u + kWxTrailerSize;

struct WxPictureSize {
    int rowLength = 0;  // pixels a row: 256, or 640 in the wide layout
    int rows = 0;       // 256, or 320
    bool valid() const { return rowLength > 0; }
};
// The picture a file of this length holds: 256 x 256 or 640 x 320 RGB pixels and the
// 32-byte trailer; any other length holds none.
WxPictureSize WxPictureSizeForLength(uint64_t length);
// Decodes the layout and radar-mode code (value 4 of the trailer) into WxWideImage,
// WxTilt and WxTurbulence, after clearing WxTurbulence and WxWideImage.
void DecodeWxCode(double code);
// Colour the picture is modulated with at the range: green up to 40 NM, then a grey that
// grows with the range.
void WxTint(double range, float rgb[3]);

// Copies the picture from the network or simulator folder, reads it and builds list 5002.
void LoadWxImage();
// The picture in the caller's heading-up map frame, then the sweep.
void DrawWxRadar();
// The radar test pattern and its texts at the ND origin; opt "c" on the rose.
void CrtWxrtest(double x, double y, const char* opt);

#pragma once
// Bezel pictures behind the displays: a raw RGB image file (FrameFile, 3 bytes a pixel,
// bottom row first) drawn as one textured square per display, or a painted panel
// in the fixed cockpit layouts.
#include <cstdint>

// Textured square of the bezel picture, side = the image's row length; an image of
// more or fewer rows is squeezed into it.
inline constexpr unsigned kBezelList = 5001;
// Display number of the free placement of doBitmapXY.
inline constexpr int16_t kFreeBitmap = 66;
// Largest accepted image side in pixels.
inline constexpr int kMaxTextureSide = 4096;
// Row length of an image whose pixel count is no square.
inline constexpr int kTextureRowLength = 1024;

struct TextureSize {
    bool valid = false;
    int rowLength = 0;  // pixels a row
    int rows = 0;
};
// The image that a file of `bytes` bytes holds: a square when the pixel count is one,
// else rows of 1024 pixels. Invalid when the length is not whole pixels of 3 bytes, the
// pixels fill no whole row of 1024, or a side exceeds kMaxTextureSide.
TextureSize TextureSizeForLength(long long bytes);

// Loads an RGB picture (3 bytes a pixel, rows of rowLength pixels) into texture id,
// smoothed and clamped at its edges when the settings ask for smooth pictures.
void UploadRgbTexture(uint32_t id, int rowLength, int rows, const void* pixels);
// Makes the two texture names (bezel image, weather picture) once per run and lets the
// window's pending messages run.
void GenerateTextureNames();
// Loads the bezel image once (when framing is wanted and data runs) and builds the list; a
// missing image is looked for again at most once a second.
void LoadTextureFile();
// The picture or the painted panel behind display n; f, x and y scale and shift the panel.
void DoBitmap(int16_t n, float f = 0, int16_t x = 0, int16_t y = 0);
void doBitmapXY(double x, double y, double f);

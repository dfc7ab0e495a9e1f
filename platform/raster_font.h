#pragma once
// Text drawn into an RGBA picture with FreeType's smoothed glyph bitmaps, for pictures made
// without OpenGL (the loader window). Text is Windows-1252, as everywhere in the program.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/png_image.h"

class RasterFont {
  public:
    RasterFont();
    ~RasterFont();
    RasterFont(const RasterFont&) = delete;
    RasterFont& operator=(const RasterFont&) = delete;

    // Selects the face fontconfig gives for the name, pixelHeight pixels to the em; false
    // when no face can be loaded.
    bool select(const std::string& faceName, int pixelHeight);
    // Advance width of the text in pixels; 0 without a face.
    int width(const std::string& text) const;
    // Draws the text with its baseline starting at (x, baseline), blending the colour
    // (0xRRGGBB) over the picture; what falls outside the picture is cut off.
    void draw(RgbaImage& picture, int x, int baseline, const std::string& text,
              uint32_t colour) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

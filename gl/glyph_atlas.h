#pragma once
// Glyphs rasterised by FreeType into alpha textures at the pixel sizes the text is drawn
// at, so that a string draws as one textured quad per glyph instead of its triangles and
// outline segments. Glyphs are rasterised the first time a size asks for them.
#include <cstdint>

#include "platform/outline_font.h"

// Where a glyph lies in its texture (texture coordinates, first row at v0) and where its
// bitmap goes relative to the glyph origin, in pixels of the size asked for.
struct AtlasGlyph {
    unsigned texture = 0;  // 0: the glyph covers nothing (a space)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float left = 0, bottom = 0, width = 0, height = 0;
    // The first and the last column of pixels the glyph lights (coverage of a half or
    // more), relative to the glyph origin; inkLeft > inkRight when it lights none.
    float inkLeft = 0, inkRight = -1;
};

// The glyph of `code` at `ppem` pixels to the em, narrowed across by `narrow` (see
// GlyphRaster): filled, the band `stroke` pixels wide along its outline, or both (see
// OutlineFont::rasterise), its origin `phase` pixels right of a pixel edge; small glyphs fitted
// to the pixels (see AtlasGrid); null when the atlas cannot hold it (draw the glyph otherwise).
// A lookup may start the textures afresh: glyphs looked up before it are then stale, which
// `AtlasGeneration` tells.
const AtlasGlyph* LookUpAtlasGlyph(const OutlineFont& font, int code, float ppem, float narrow,
                                   float stroke, bool filled, float phase);
uint32_t AtlasGeneration();

// The pixel sizes the atlas serves; other text is drawn from its triangles and outlines.
inline constexpr float kAtlasSmallestPpem = 4;
// Small glyphs are fitted to the pixels, as their strokes are a pixel or two wide and an
// outline that lands between pixels loses or merges them. Below kAtlasWholePixelsBelowPpem
// every stroke is whole pixels across and up and the glyphs are drawn from whole pixels;
// up to kAtlasGridFitBelowPpem heights and bars are moved onto pixel rows. The outline band
// and the face's stem thickening would fill the counters of small glyphs and close the gaps
// between letters: whole-pixel glyphs have neither, and both grow back with the size up to
// kAtlasGridFitBelowPpem.
inline constexpr float kAtlasWholePixelsBelowPpem = 16;
inline constexpr float kAtlasGridFitBelowPpem = 48;
inline constexpr float kAtlasLargestPpem = 160;
// Pixel sizes and stroke widths are rounded to these steps before glyphs are rasterised.
inline constexpr float kAtlasPpemStep = 0.25f;
inline constexpr float kAtlasStrokeStep = 0.125f;
// Steps of the horizontal offset glyphs are rasterised at, in pixels.
inline constexpr float kAtlasPhaseStep = 0.25f;
// Narrowings are rounded down to this step, and the atlas serves none below the least.
inline constexpr float kAtlasNarrowStep = 1.0f / 64;
inline constexpr float kAtlasLeastNarrow = 0.25f;

// How far glyphs of this size are fitted to the pixels.
GlyphGrid AtlasGrid(float ppem);

// The fonts were built anew (as they are in every new context): every texture is given up,
// and deleted when it was made in the context current now.
void ForgetAtlas();

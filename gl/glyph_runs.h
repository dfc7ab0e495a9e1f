#pragma once
// Runs of glyph lists drawn in one go: what the font builder compiled under each glyph
// list number is kept beside the list, so that a string of glyphs becomes one draw instead
// of one list call per glyph. Where the text lies upright on the screen at a size the glyph
// textures serve, the glyphs are drawn as textured quads (rasterised by FreeType at that
// size); turned text, and runs compiled into lists or picked, are drawn from the glyphs'
// triangles and outline segments.
#include <memory>
#include <span>
#include <string_view>

#include "platform/outline_font.h"

// The face a run of lists was built from: list firstList + i holds code firstCode + i, as
// filled glyphs or as outlines.
struct GlyphSource {
    std::shared_ptr<const OutlineFont> font;
    int firstCode = 0;
    bool outline = false;
};

// Keeps what lists firstList + i draw (shapes[i]); they must be flat lists just compiled.
void KeepGlyphShapes(unsigned firstList, std::span<GlyphShape> shapes, const GlyphSource& source);
// List `id` is compiled anew by something else: it is called as a list from now on.
void ForgetGlyphShape(unsigned id);

// Draws what the lists base + c draw for the codes c in turn, and leaves the matrix moved
// by their advances as the lists do. A list that holds something other than its glyph
// (a symbol compiled over it) is called as it is, as are the lists after it.
void CallGlyphLists(unsigned base, std::string_view codes);

// Draws the filled lists of the codes and then, from the same start, their outline lists,
// in the colour current; leaves the matrix moved as the outline lists leave it. Where the
// two lists of each code hold the same glyph of one face, one textured quad per glyph
// draws both.
void CallFilledAndOutlineLists(unsigned filledBase, unsigned outlineBase, std::string_view codes);

// A run of codes whose origin lies at (x, y) of the current frame.
struct GlyphRunAt {
    float x = 0, y = 0;
    std::string_view codes;
};
// Draws each run as CallGlyphLists(base, codes) would in the current frame moved to its
// origin and then by `linear` (a column-major 2 x 2 matrix), leaving the matrix as it was.
// Where the glyph textures serve, every run goes to the screen in one draw; other runs are
// drawn one by one.
void CallGlyphListsAt(unsigned base, std::span<const GlyphRunAt> runs, const float linear[4]);

// The ink box of what lists base + c draw for the codes, laid out as CallGlyphLists lays
// them out: left, bottom, right, top in the lists' units. False when some code's list is
// not a kept glyph (its ink is then unknown).
bool GlyphRunInk(unsigned base, std::string_view codes, float box[4]);

// Glyph textures on (the default) or off, for comparing both ways of drawing.
void UseGlyphTextures(bool on);

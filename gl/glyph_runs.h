#pragma once
// Runs of glyph lists drawn in one go: what the font builder compiled under each glyph
// list number is kept beside the list, so that a string of glyphs becomes one draw of
// triangles and one of outline segments instead of one list call per glyph.
#include <span>
#include <string_view>

#include "platform/outline_font.h"

// Keeps what lists listBase + i draw (shapes[i]); they must be flat lists just compiled.
void KeepGlyphShapes(unsigned listBase, std::span<GlyphShape> shapes);
// List `id` is compiled anew by something else: it is called as a list from now on.
void ForgetGlyphShape(unsigned id);

// Draws what the lists base + c draw for the codes c in turn, and leaves the matrix moved
// by their advances as the lists do. A list that holds something other than its glyph
// (a symbol compiled over it) is called as it is, as are the lists after it.
void CallGlyphLists(unsigned base, std::string_view codes);

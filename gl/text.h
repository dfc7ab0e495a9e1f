#pragma once
// Text through the font glyph lists. Positions and sizes are instrument units; the em
// size is myScale x FontFactor. Glyph list of code c: list base + c, the codes being the
// Windows-1252 bytes of the text.
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gl/glyph_lists.h"  // list bases of the faces

// Longest text the left-aligned procedures draw; the rest is cut.
inline constexpr size_t kMaxTextLength = 400;

// Converts UTF-8 to Windows-1252 codes; bytes that are not valid UTF-8 are kept as
// they are (already Windows-1252), and characters outside the code page become "?".
std::string ToAnsi(std::string_view text);

// The text argument of the text procedures: any text, or a number in its plain text
// form ("12", "3.5").
class KitText {
  public:
    KitText(const char* s) : bytes_(ToAnsi(s ? s : "")) {}
    KitText(std::string_view s) : bytes_(ToAnsi(s)) {}
    KitText(const std::string& s) : bytes_(ToAnsi(s)) {}
    template <std::integral T>
    KitText(T v) : bytes_(std::to_string(v)) {}
    KitText(float v) : bytes_(numberText(v, 7)) {}
    KitText(double v) : bytes_(numberText(v, 15)) {}
    const std::string& bytes() const { return bytes_; }

  private:
    static std::string numberText(double v, int digits);
    std::string bytes_;
};

// Left-aligned text with the baseline starting at (x, y): main, second and digital face.
// With Isfail nonzero glText draws "XX" in amber instead. Z and BlackOL are not used.
void glText(const KitText& Text, float x, float y, double Z, double myScale, int16_t BlackOL = 0,
            int16_t Isfail = 0);
// Left-aligned text in the main face on a fixed pitch, for the texts laid out in character
// columns: character i takes the cell `pitch` units wide from x + i x pitch. Its glyph stays
// inside the cell, narrowed where it would come near the glyphs of the neighbouring cells, and
// sits `offsets[i]` units right of the cell's middle (CellOffsets of the text when no offsets
// are given; 0 past their end). The underscore spans its cell.
void glTextCells(const KitText& Text, float x, float y, double Z, double myScale, double pitch,
                 std::span<const float> offsets = {});
// Where glTextCells sets the glyphs of a row of cells (one character a cell, a blank for an
// empty cell): the offset of each glyph from the middle of its cell, in units. A glyph stands in
// the middle unless it belongs to a word, where it leans within its cell so that the gaps
// between the word's letters come out alike, narrow letters (I, 1, ".", ":") as wide ones.
// Blanks, underscores and the dots of a dotted leader stay in the middle.
std::vector<float> CellOffsets(std::string_view cells, double myScale, double pitch);
void glText2(const KitText& Text, float x, float y, double Z, double myScale);
void glDigText(const KitText& Text, float x, float y, double Z, double myScale);

// Text centred on (ix, iy), turned clockwise by Kit.TextRotation. BlackOL 1 outlines it
// in black (and leaves black current), other nonzero BlackOL draws it filled only;
// minD draws the last character at 80 %; Isfail draws "XX" in amber. A blank text
// draws nothing and changes nothing.
void glTextCenter(const KitText& Text, float ix, float iy, double Z, double myScale,
                  int16_t BlackOL = 0, int16_t Isfail = 0, int16_t minD = 0);
// A boxed value: grey box (col < 2) or amber frame open on the left (col >= 2), text
// green (col 0 or >= 2) or amber (col 1 or negative); the text is left out while data is
// invalid.
void glTextCenterH(const KitText& Text, float ix, float iy, double Z, double myScale, int16_t col);

// Tests watch what the text procedures draw: each call of glText, glTextCells, glDigText and
// glTextCenter reports its text (as drawn, Windows-1252), position and size before drawing. nullptr
// stops it.
struct DrawnText {
    std::string text;
    float x = 0;
    float y = 0;
    double size = 0;
    bool centred = false;
};
using TextWatcher = void (*)(const DrawnText&);
void WatchTexts(TextWatcher watcher);

// The left offset that centres inword in a cell 72 units wide, measured like a label
// of 9.75 points in the face of SetTestLenFace ("Arial" until set) at the screen's
// resolution (Program.TwipsPerPixel). 0 when no face can be loaded.
float TestLen(std::string_view inword);
void SetTestLenFace(std::string_view face);
// Measures the annunciator texts (columns 1 to 7, modes 1 to 15) in the given face into
// their cells' Width.
void MeasureFmaWidths(std::string_view face);
// The offset for a label labelPixels wide on a screen of twipsPerPixel twips a pixel.
float TestLenOffset(double labelPixels, int twipsPerPixel);

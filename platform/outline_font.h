#pragma once
// Outline fonts for OpenGL: faces are found with fontconfig, glyph outlines read with
// FreeType, flattened and tessellated into one display list per character code.
// Character codes are Windows-1252 bytes. Coordinates are em units (em height 1.0).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What the Windows outline-font call reports per glyph, in em units.
struct GlyphMetricsFloat {
    float blackBoxX = 0, blackBoxY = 0;  // size of the smallest box around the glyph
    float originX = 0, originY = 0;      // upper-left corner of that box
    float cellIncX = 0, cellIncY = 0;    // advance to the next glyph origin
};

enum class GlyphFormat { Lines, Polygons };

// What one flat glyph list draws, in em units, for drawing many glyphs in one call: the
// filled triangles or the outline segments as x, y pairs, and the advance it moves by.
struct GlyphShape {
    std::vector<float> triangles;
    std::vector<float> segments;
    float advance = 0;
};

// A glyph rasterised for a texture: coverage 0-255, rows top first. left and bottom place
// the lower-left corner of the bitmap, in whole pixels, relative to the pixel edge the
// glyph origin was placed from.
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, bottom = 0;
    std::vector<uint8_t> coverage;
};

// Scale factors applied to a face's outlines and advances about the glyph origin, so that
// a stand-in face takes the room of the face the displays were laid out for. The face's
// vertical stems and horizontal bars (em) are thickened back to what they were before the
// scaling, so that small text keeps its strokes. The displays were laid out for a fixed-pitch
// face: with figureBlank the blank advances as far as a figure, so blanks that pad figures and
// units place them in their columns; glyphs wider than `widest` figures (0: no limit) are
// narrowed to it, so that a text keeps to the room its count of characters gives it. With
// markBlanks "^" and the lower-case letters are drawn as blanks (a blank's advance, no ink), as
// the shipped display face has no outlines for them: texts end in them only to differ from
// another text that looks alike.
struct FaceShape {
    double width = 1.0;
    double height = 1.0;
    double stem = 0.0;
    double bar = 0.0;
    bool figureBlank = false;
    double widest = 0.0;
    bool markBlanks = false;
};

enum class GlyphGrid {
    None,    // the outline as it is
    Rows,    // heights and bars moved onto pixel rows; shades of grey
    Pixels,  // stems and bars of whole pixels across and up; each pixel on or off, and no
             // stroke thinner than a pixel drops out
};

// How a glyph is rasterised for a texture.
struct GlyphRaster {
    double ppem = 0;  // pixels to the em
    // With stroke > 0 the band of that width in pixels along the outline (what an outline
    // list drawn with lines that wide covers), with `filled` the glyph itself, with both
    // their union.
    double stroke = 0;
    bool filled = true;
    double phase = 0;  // the glyph origin lies this many pixels right of a pixel edge
    // How far the face's hinting fits the glyph to the pixels: small text keeps its strokes
    // one from another only where they land on pixels.
    GlyphGrid grid = GlyphGrid::None;
    double thickening = 1;  // the share of the shape's stem and bar thickening kept
    // The glyph narrowed further by this factor across, its stems as wide as unnarrowed, so
    // that a glyph narrowed into a column keeps the weight of the text around it.
    double narrow = 1;
};

struct FaceMatch {
    std::string file;    // empty when fontconfig has no face at all
    int index = 0;       // face index inside the file
    std::string family;  // the face name the font reports for the request
    FaceShape shape;     // how the glyphs of this face are drawn and measured
};

// The face fontconfig chooses for a name (case-insensitive, as Windows matches faces).
// `family` is the requested name when the chosen face carries it, else its first family.
FaceMatch FindFace(const std::string& name);

// Adds a font file for the rest of the run; returns the number of faces added (0 on
// failure). The stand-in files for the shipped faces also answer to the shipped names.
int AddApplicationFont(const std::string& path);
// Forgets every font file added for the run.
void RemoveApplicationFonts();

// The shape of the display face's stand-in (B612): narrower and lower than the face itself,
// so that texts fit the boxes, tapes and columns the displays place them in. Setting it
// takes effect for fonts selected afterwards.
FaceShape DisplayFaceShape();
void SetDisplayFaceShape(FaceShape shape);

// Unicode code point of a Windows-1252 byte; 0 for the bytes that have no character.
char32_t Cp1252ToUnicode(uint8_t code);

// One selected face. Builds display lists in the current OpenGL context.
class OutlineFont {
  public:
    OutlineFont();
    ~OutlineFont();
    OutlineFont(const OutlineFont&) = delete;
    OutlineFont& operator=(const OutlineFont&) = delete;

    // Selects the face fontconfig gives for the name; false when no face can be loaded.
    bool select(const std::string& faceName);
    const std::string& family() const { return family_; }
    const FaceShape& shape() const;

    // Compiles `count` lists, list listBase + i holding character code first + i: the
    // glyph as polygons (front face at z = 0, back face and sides down to z = -extrusion)
    // or as outline loops at z = 0, then a translation by the advance. A code without a
    // glyph gets an empty list. deviation is the largest chord error in em units (0 for
    // the default). metrics, when given, receives `count` entries; so does shapes, with what
    // each list draws, when the lists are flat (outlines, or polygons without extrusion).
    // False when no face.
    bool buildLists(int first, int count, unsigned listBase, float deviation, float extrusion,
                    GlyphFormat format, GlyphMetricsFloat* metrics = nullptr,
                    GlyphShape* shapes = nullptr);

    // Rasterises the glyph of a character code as `how` says. False when the code has no
    // outline glyph.
    bool rasterise(int code, const GlyphRaster& how, GlyphBitmap& out) const;

    // Width in pixels of a line of Windows-1252 codes set at the given size in points and
    // resolution in dots per inch: the sum of the hinted advances, as a text label lays the
    // line out, in the face's shape. 0 when no face is selected.
    double lineWidthPixels(std::string_view codes, double points, unsigned dpi) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string family_;
};

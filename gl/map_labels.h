#pragma once
// Map labels, traffic symbols and compass-rose labels of the navigation display. The
// map frame lists 91/92 (88/89 in plan mode) turn the frame upright and back, list 93
// scales it; labels keep their size as s = size x NavFontFactor / 11.
#include <cstdint>
#include <span>
#include <string_view>

#include "gl/text.h"

// Map frame lists of the navaid loader.
inline constexpr unsigned kMapUprightList = 91;
inline constexpr unsigned kMapForwardList = 92;
inline constexpr unsigned kPlanUprightList = 88;
inline constexpr unsigned kPlanForwardList = 89;
inline constexpr unsigned kMapScaleList = 93;

// A map symbol of the given kind with its label at (x, y); a negative kind is a
// continuation line under a previous label. Texts holding "/ARC" draw nothing.
void glNavText(const KitText& Text, double x, double y, double kind, double size);
// One label of a batch: its Windows-1252 text (kept by the caller), place and symbol kind.
struct MapLabel {
    std::string_view text;
    float x = 0, y = 0;
    float kind = 0;
};
// Draws every label as glNavText would, in the colour current: the symbols whose lists are
// kept as vertex data in one draw per line width, and the texts (continuation lines moved
// under their labels) in one run of glyph textures where they serve. A symbol or text whose ink
// lies wholly outside the scissor box (the viewport when scissoring is off), or beyond a live
// MapLabelDisc, is not sent. Compiled into a list, each label becomes a few list calls that keep
// the label upright wherever it is called.
void glNavTexts(std::span<const MapLabel> labels, double size);
// While one lives, a mask drawn later covers the map everywhere beyond the disc of `radius`
// around (x, y) of the current frame: glNavTexts sends no label wholly beyond it.
class MapLabelDisc {
  public:
    MapLabelDisc(double x, double y, double radius);
    ~MapLabelDisc();
    MapLabelDisc(const MapLabelDisc&) = delete;
    MapLabelDisc& operator=(const MapLabelDisc&) = delete;

  private:
    float saved_[3];
};
// Symbols of glNavTexts drawn in batches from their lists' vertex data (the default), or
// each by a call of its list, for comparing both ways of drawing.
void UseSymbolBatches(bool on);
// Where glSymbolText puts its label. The kit's rule moves a label of 5 to 7 characters
// above (labelSide > 0) or below (< 0) the symbol and leaves other lengths on the symbol;
// traffic puts a label of any length above (labelSide > 0) or else below.
enum class SymbolLabel { ByLength, AboveOrBelow };
// A traffic symbol (shape 0 open diamond, 1 filled diamond, 2 disc, 3 square) with its
// label placed by labelSide and placement, and a climb (trend > 0) or descent arrow.
// Kind 99 draws the label only, lowered. The ninth argument is not read.
void glSymbolText(const KitText& Text, double x, double y, double kind, double size,
                  double labelSide, double trend, int16_t shape, double spare = 0,
                  SymbolLabel placement = SymbolLabel::ByLength);
// One bearing label of one or two characters on the rose of the radius in the name.
void glRoseText148(const KitText& Text, const KitText& text2, double dx, double angle, double size);
void glRoseText108(const KitText& Text, const KitText& text2, double dx, double angle, double size);
void glRoseText263(const KitText& Text, const KitText& text2, double dx, double angle, double size);

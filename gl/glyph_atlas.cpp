/*
 * Caches rasterised glyphs in 1024-square alpha textures, keyed by font, code and the quantised
 * size, narrowing, stroke, phase and fill. On a miss, LookUpAtlasGlyph rasterises through the
 * font, lets Place find room on the last page's current shelf, and uploads the bitmap. Pages are
 * added as they fill. Reaching kMostPages drops every page and glyph through StartAfresh and bumps
 * the generation, so pointers handed out earlier are stale. Textures are deleted only when the
 * context that made them is current.
 */
#include "gl/glyph_atlas.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/gl_context.h"
#include "platform/outline_font.h"

namespace {

constexpr int kPageSide = 1024;
// Pages kept at most; when they are full every texture starts afresh, so zooming through
// many sizes does not keep textures for each of them.
constexpr size_t kMostPages = 8;
constexpr int kGap = 1;  // texels between glyphs

struct Key {
    const OutlineFont* font;
    int code, ppemSteps, narrowSteps, strokeSteps, phaseSteps;
    bool filled;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    size_t operator()(const Key& k) const {
        size_t h = std::hash<const void*>()(k.font);
        for (int v :
             {k.code, k.ppemSteps, k.narrowSteps, k.strokeSteps, k.phaseSteps, int(k.filled)})
            h = h * 1000003u ^ std::hash<int>()(v);
        return h;
    }
};

// A texture filled shelf by shelf from the bottom.
struct Page {
    unsigned texture = 0;
    // x is the next free column on the current shelf, shelfY is the shelf's bottom row, and
    // shelfHeight is the tallest bitmap placed on it plus the gap.
    int x = 0, shelfY = 0, shelfHeight = 0;
};

struct Atlas {
    const void* context = nullptr;
    std::vector<Page> pages;
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs;
    uint32_t generation = 0;
};

Atlas& TheAtlas() {
    static Atlas atlas;
    return atlas;
}

// Whether `texture` is still one of ours in the current context: a name of another context
// may have been handed out again for a different texture.
bool IsPageTexture(unsigned texture) {
    if (!glIsTexture(texture)) return false;
    GLint previous = 0, width = 0, format = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    // A name counts as a page only if its texture is 1024 wide in an alpha format; the previous
    // binding is put back first.
    return width == kPageSide && (format == GL_ALPHA8 || format == GL_ALPHA);
}

// Drops every glyph; the textures are deleted when they belong to the current context.
void StartAfresh(Atlas& atlas) {
    // In another context the old names are only forgotten, never deleted.
    const bool ours = atlas.context != nullptr && atlas.context == CurrentGlContext();
    for (const Page& page : atlas.pages)
        if (ours && IsPageTexture(page.texture)) glDeleteTextures(1, &page.texture);
    atlas.pages.clear();
    atlas.glyphs.clear();
    atlas.context = CurrentGlContext();
    ++atlas.generation;
}

bool NewPage(Atlas& atlas) {
    // Starting afresh here also empties the glyph map, so the glyph being rasterised lands on the
    // new, only page.
    if (atlas.pages.size() >= kMostPages) StartAfresh(atlas);
    Page page;
    glGenTextures(1, &page.texture);
    if (page.texture == 0) return false;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, page.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const std::vector<uint8_t> clear(static_cast<size_t>(kPageSide) * kPageSide, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, kPageSide, kPageSide, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 clear.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    atlas.pages.push_back(page);
    return true;
}

// Room for a w x h bitmap on the last page, moving to a new shelf or page when needed.
Page* Place(Atlas& atlas, int w, int h, int& x, int& y) {
    // A bitmap larger than a page minus the gap could never fit, so no page is made for it.
    if (w + kGap > kPageSide || h + kGap > kPageSide) return nullptr;
    // The second attempt runs on a freshly made, empty page, where any bitmap that passed the size
    // check fits.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!atlas.pages.empty()) {
            Page& page = atlas.pages.back();
            // Example: at x = 1000, a 30-wide bitmap needs 1031 > 1024 columns, so a new shelf
            // starts at shelfY + shelfHeight, column 0.
            if (page.x + w + kGap > kPageSide) {
                page.shelfY += page.shelfHeight;
                page.x = 0;
                page.shelfHeight = 0;
            }
            if (page.shelfY + h + kGap <= kPageSide) {
                x = page.x;
                y = page.shelfY;
                page.x += w + kGap;
                page.shelfHeight = std::max(page.shelfHeight, h + kGap);
                return &page;
            }
        }
        if (!NewPage(atlas)) return nullptr;
    }
    return nullptr;
}

void Upload(unsigned texture, int x, int y, const GlyphBitmap& bitmap) {
    GLint previous = 0, alignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Bitmap rows have no padding, so unpack alignment is 1 for the upload; it and the binding are
    // then put back.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, bitmap.width, bitmap.height, GL_ALPHA, GL_UNSIGNED_BYTE,
                    bitmap.coverage.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
}

// The share of the outline band and of the stem thickening that glyphs of this size keep.
double SmallTextWeight(double ppem) {
    // Example: ppem 32 gives (32 - 16) / (48 - 16) = 0.5. Sizes of 16 and below give 0, and 48 and
    // above give 1.
    return std::clamp(
        (ppem - kAtlasWholePixelsBelowPpem) / (kAtlasGridFitBelowPpem - kAtlasWholePixelsBelowPpem),
        0.0, 1.0);
}

void FindInkColumns(const GlyphBitmap& bitmap, AtlasGlyph& glyph) {
    bool any = false;
    // Columns are scanned left to right. The first column with a pixel of coverage 128 or more
    // sets inkLeft, and each later one moves inkRight. The break skips the rest of that column.
    // With no such pixel, the defaults 0 and -1 remain.
    for (int x = 0; x < bitmap.width; ++x)
        for (int y = 0; y < bitmap.height; ++y)
            if (bitmap.coverage[static_cast<size_t>(y) * bitmap.width + x] >= 128) {
                const auto column = static_cast<float>(bitmap.left + x);
                if (!any) glyph.inkLeft = column;
                glyph.inkRight = column;
                any = true;
                break;
            }
}

AtlasGlyph Rasterise(Atlas& atlas, const Key& key) {
    GlyphBitmap bitmap;
    AtlasGlyph glyph;
    GlyphRaster how;
    how.ppem = key.ppemSteps * kAtlasPpemStep;
    how.filled = key.filled;
    how.phase = key.phaseSteps * kAtlasPhaseStep;
    how.narrow = key.narrowSteps * kAtlasNarrowStep;
    how.grid = AtlasGrid(static_cast<float>(how.ppem));
    how.thickening = SmallTextWeight(how.ppem);
    how.stroke = key.strokeSteps * kAtlasStrokeStep * how.thickening;
    // Both this and a failed rasterisation return texture 0, which means covering nothing, and the
    // lookup caches it like any glyph.
    if (!how.filled && how.stroke <= 0) return glyph;  // a band of nothing
    if (!key.font->rasterise(key.code, how, bitmap)) return glyph;
    int x = 0, y = 0;
    const Page* page = Place(atlas, bitmap.width, bitmap.height, x, y);
    if (!page) {
        glyph.texture = ~0u;  // no room: the caller draws the glyph otherwise
        return glyph;
    }
    Upload(page->texture, x, y, bitmap);
    const float side = kPageSide;
    glyph.texture = page->texture;
    glyph.u0 = x / side;
    glyph.v0 = y / side;
    glyph.u1 = (x + bitmap.width) / side;
    glyph.v1 = (y + bitmap.height) / side;
    glyph.left = static_cast<float>(bitmap.left);
    glyph.bottom = static_cast<float>(bitmap.bottom);
    glyph.width = static_cast<float>(bitmap.width);
    glyph.height = static_cast<float>(bitmap.height);
    FindInkColumns(bitmap, glyph);
    return glyph;
}

}  // namespace

const AtlasGlyph* LookUpAtlasGlyph(const OutlineFont& font, int code, float ppem, float narrow,
                                   float stroke, bool filled, float phase) {
    Atlas& atlas = TheAtlas();
    // The checks are written as negated ranges so that a NaN fails them and gets null.
    if (!(ppem >= kAtlasSmallestPpem && ppem <= kAtlasLargestPpem)) return nullptr;
    if (!(narrow >= kAtlasLeastNarrow && narrow <= 1)) return nullptr;
    const Key key{&font,
                  code,
                  static_cast<int>(std::lround(ppem / kAtlasPpemStep)),
                  static_cast<int>(std::floor(narrow / kAtlasNarrowStep + 1e-3f)),
                  static_cast<int>(std::lround(stroke / kAtlasStrokeStep)),
                  static_cast<int>(std::lround(phase / kAtlasPhaseStep)),
                  filled};
    auto found = atlas.glyphs.find(key);
    if (found == atlas.glyphs.end()) {
        AtlasGlyph glyph = Rasterise(atlas, key);
        // A glyph that found no room is not cached, so a later lookup tries again.
        if (glyph.texture == ~0u) return nullptr;
        found = atlas.glyphs.emplace(key, glyph).first;
    }
    return &found->second;
}

GlyphGrid AtlasGrid(float ppem) {
    // Example: 12 ppem gives Pixels, 20 gives Rows, and 48 or more gives None.
    if (ppem < kAtlasWholePixelsBelowPpem) return GlyphGrid::Pixels;
    return ppem < kAtlasGridFitBelowPpem ? GlyphGrid::Rows : GlyphGrid::None;
}

uint32_t AtlasGeneration() {
    return TheAtlas().generation;
}

void ForgetAtlas() {
    StartAfresh(TheAtlas());
}

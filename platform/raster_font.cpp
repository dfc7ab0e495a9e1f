/*
 * Draws Windows-1252 text into an RgbaImage with FreeType. select loads the face FindFace names
 * and sets its pixel size, width adds up glyph advances, and draw renders each glyph to a grey
 * coverage bitmap and blends it over the picture. The face lives in Impl and is freed whenever
 * Impl is replaced or destroyed, so after a failed load width and draw find no face and do
 * nothing.
 */
#include "platform/raster_font.h"

#include "platform/freetype_library.h"
#include "platform/outline_font.h"

struct RasterFont::Impl {
    FT_Face face = nullptr;
    ~Impl() {
        if (face) FT_Done_Face(face);
    }
};

namespace {

// Blends one glyph bitmap of coverage values over the picture.
void BlendGlyph(RgbaImage& picture, const FT_Bitmap& bitmap, int left, int top, uint32_t colour) {
    // Each channel becomes (text × cover + old × (255 − cover)) / 255; for example, white at cover
    // 128 over black gives 128. The pixel's alpha becomes fully opaque.
    const int rgb[3] = {static_cast<int>(colour >> 16 & 0xFF), static_cast<int>(colour >> 8 & 0xFF),
                        static_cast<int>(colour & 0xFF)};
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const int y = top + static_cast<int>(row);
        if (y < 0 || y >= picture.height) continue;
        for (unsigned col = 0; col < bitmap.width; ++col) {
            const int x = left + static_cast<int>(col);
            if (x < 0 || x >= picture.width) continue;
            // pitch is the byte length of one bitmap row. Rows and columns outside the picture are
            // skipped one by one, so a glyph on the edge is cut rather than dropped.
            const int cover = bitmap.buffer[row * bitmap.pitch + col];
            uint8_t* px = &picture.pixels[(static_cast<size_t>(y) * picture.width + x) * 4];
            for (int c = 0; c < 3; ++c)
                px[c] = static_cast<uint8_t>((rgb[c] * cover + px[c] * (255 - cover)) / 255);
            px[3] = 255;
        }
    }
}

}  // namespace

RasterFont::RasterFont() : impl_(std::make_unique<Impl>()) {}
RasterFont::~RasterFont() = default;

bool RasterFont::select(const std::string& faceName, int pixelHeight) {
    // A fresh Impl frees any earlier face before the new one is looked up, so even a failed select
    // leaves no face.
    impl_ = std::make_unique<Impl>();
    FaceMatch match = FindFace(faceName);
    if (match.file.empty() || !FreeTypeLibrary()) return false;
    if (FT_New_Face(FreeTypeLibrary(), match.file.c_str(), match.index, &impl_->face) != 0) {
        impl_->face = nullptr;
        return false;
    }
    return FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(pixelHeight)) == 0;
}

int RasterFont::width(const std::string& text) const {
    FT_Face face = impl_->face;
    if (!face) return 0;
    long advance = 0;
    for (char c : text) {
        if (FT_Load_Char(face, Cp1252ToUnicode(static_cast<uint8_t>(c)), FT_LOAD_DEFAULT) == 0)
            advance += face->glyph->advance.x;
    }
    // Advances are in 26.6 fixed point, so shifting by 6 gives whole pixels; 640 + 704 = 1344
    // gives 21.
    return static_cast<int>(advance >> 6);
}

void RasterFont::draw(RgbaImage& picture, int x, int baseline, const std::string& text,
                      uint32_t colour) const {
    FT_Face face = impl_->face;
    if (!face) return;
    // The pen stays in 26.6 units so fractional advances add up before each glyph's position is
    // cut down to a whole pixel.
    long penX = static_cast<long>(x) << 6;
    for (char c : text) {
        if (FT_Load_Char(face, Cp1252ToUnicode(static_cast<uint8_t>(c)), FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot glyph = face->glyph;
        // Only 8-bit grey bitmaps are blended; a glyph in another pixel mode is not drawn, but its
        // advance still moves the pen.
        if (glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            BlendGlyph(picture, glyph->bitmap, static_cast<int>(penX >> 6) + glyph->bitmap_left,
                       baseline - glyph->bitmap_top, colour);
        }
        penX += glyph->advance.x;
    }
}

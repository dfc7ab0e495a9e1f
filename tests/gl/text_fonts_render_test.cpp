// Text procedures with the real glyph lists of the shipped faces, compared with the
// reviewed reference tests/reference/kit_text.png.
#include <algorithm>

#include "gl/glyph_atlas.h"
#include "gl/glyph_runs.h"
#include "gl/kit.h"
#include "kit_fixture.h"

class RenderKitText : public KitRenderTest {
  protected:
    int side() const override { return 512; }
};

namespace {

void CentreMark(float x, float y) {
    glDarkGrey();
    Mygllinewidth(1);
    glLine(x - 60, y, x + 60, y);
    glLine(x, y - 15, x, y + 15);
}

}  // namespace

TEST_F(RenderKitText, TextStylesMatchTheReviewedPicture) {
    ShippedFonts fonts;
    BuildStandInMapLists();
    glWhite();
    glText(
        "ALT 35000 \xC2\xB0"
        "C",
        -240, 220, 0, 20);
    glBlue();
    glText2("Second face 1013", -240, 190, 0, 20);
    glGreen();
    glDigText("12:34 AB", -240, 160, 0, 20);

    CentreMark(-150, 110);
    glWhite();
    glTextCenter("FL350", -150, 110, 0, 20);
    glDarkGrey();
    glRectf(-60, 95, 60, 125);
    glamber();
    glTextCenter("OUTLINE", 0, 110, 0, 20, 1);
    CentreMark(150, 110);
    glGreen();
    glTextCenter("1234", 150, 110, 0, 24, 0, 0, 1);

    glWhite();
    glTextCenter("N1", -150, 50, 0, 20, 0, 1);
    Kit.TextRotation = 30;
    glWhite();
    glTextCenter("ROT30", 0, 50, 0, 20);
    Kit.TextRotation = 0;
    glTextCenterH("8", 120, 50, 0, 10, 0);
    glTextCenterH("8", 140, 50, 0, 10, 1);
    glTextCenterH("8", 160, 50, 0, 10, 3);

    glNavMagenta();
    glNavText("LGAV", -200, -20, 4, 11);
    glNavText("115.2", -200, -20, -1, 11);
    glBlue();
    glSymbolText("DLH123", -60, -20, 0, 11, 1, 1, 0);
    glamber();
    glSymbolText("+12", 0, -20, 0, 11, -1, -1, 2);
    glRed();
    glSymbolText("-05", 50, -20, 0, 11, 1, 0, 3);

    glPushMatrix();
    glTranslatef(110, -170, 0);
    glScalef(0.55f, 0.55f, 1);
    glWhite();
    Mygllinewidth(1);
    glCircle(0, 0, 148);
    for (int a = 0; a < 360; a += 30) {
        const std::string label = std::to_string(a / 10);
        glRoseText148(label.substr(0, 1), label.size() > 1 ? label.substr(1) : "", 10, a, 20);
    }
    glPopMatrix();
    glGreen();
    glText(std::string(500, 'W'), -240, -240, 0, 8);  // cut at 400 characters

    const RgbaImage image = capture();
    SaveTestImage(image, "kit_text");
    EXPECT_EQ(CompareWithReference(image, "kit_text"), "");
}

// The glyph textures against the glyphs' own triangles and outlines, at the scale the
// displays draw (zoom -200 in a 1024-pixel window: 2.56 pixels a unit), without and with
// smoothing: the left half is drawn from the shapes, the right half from the textures,
// and both must cover the same places with the same weight of ink. The texts are as large
// as the textures draw glyphs as they are; smaller ones are fitted to the pixels.
class RenderGlyphTextures : public KitRenderTest {
  protected:
    int side() const override { return 1024; }
};

namespace {

struct Ink {
    int pixels = 0;
    PixelBox box;
};

// Lit pixels of the half (left or right) of the picture.
Ink InkOf(const RgbaImage& image, bool right) {
    Ink ink;
    const int half = image.width / 2;
    RgbaImage part = image;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            uint8_t* p = &part.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
            if ((x >= half) != right) p[0] = p[1] = p[2] = 0;
            ink.pixels += p[1] >= 128;
        }
    ink.box = BoxOfColour(part, {255, 255, 255}, 127);
    return ink;
}

constexpr double kPerUnit = 2.56;
constexpr double kSmallestSize = 19;
static_assert(kSmallestSize * kPerUnit >= kAtlasGridFitBelowPpem);

void DrawSizes(float x) {
    const char* texts[] = {"FL350", "12.345", "CHECK HDG", "88.8%", "N1 EGT"};
    const double sizes[] = {kSmallestSize, 20, 22, 24, 26};
    float y = 190;
    for (int i = 0; i < 5; ++i) {
        glTextCenter(texts[i], x, y, 0, sizes[i]);
        y -= static_cast<float>(sizes[i]) * 1.3f + 2;
    }
    glText("ALT 35000", x - 90, y, 0, kSmallestSize);
    glDigText("12:34", x + 10, y, 0, kSmallestSize);
}

}  // namespace

TEST_F(RenderGlyphTextures, DrawTheGlyphsInTheirPlacesWithTheirWeight) {
    ShippedFonts fonts;
    for (int page = 0; page <= 10; ++page) Layout.Zoom1[page] = -200;
    glScalef(static_cast<float>(kPerUnit), static_cast<float>(kPerUnit), 1);
    RgbaImage sheet;
    for (bool quality : {false, true}) {
        if (quality) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glEnable(GL_LINE_SMOOTH);
        }
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        UseGlyphTextures(false);
        DrawSizes(-100);
        UseGlyphTextures(true);
        glColor3f(1, 1, 1);
        DrawSizes(100);
        const RgbaImage image = capture();
        const Ink shapes = InkOf(image, false), textures = InkOf(image, true);
        EXPECT_NEAR(textures.pixels, shapes.pixels, shapes.pixels * 0.06) << quality;
        EXPECT_NEAR(textures.box.left - 512, shapes.box.left, 2) << quality;
        EXPECT_NEAR(textures.box.right - 512, shapes.box.right, 2) << quality;
        EXPECT_NEAR(textures.box.top, shapes.box.top, 2) << quality;
        EXPECT_NEAR(textures.box.bottom, shapes.box.bottom, 2) << quality;
        // The texts lie in the upper half: the sheet shows them without smoothing above and
        // with smoothing below.
        if (!quality) sheet = image;
        if (quality)
            std::copy_n(image.pixels.begin(), image.pixels.size() / 2,
                        sheet.pixels.begin() + static_cast<long>(image.pixels.size() / 2));
        glDisable(GL_BLEND);
        glDisable(GL_LINE_SMOOTH);
    }
    SaveTestImage(sheet, "glyph_textures_side_by_side");
}

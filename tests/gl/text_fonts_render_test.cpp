// Text procedures with the real glyph lists of the shipped faces, compared with the
// reviewed reference tests/reference/kit_text.png.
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

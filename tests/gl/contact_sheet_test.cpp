// One picture of every primitive family of the kit, compared with the reviewed
// reference tests/reference/kit_contact_sheet.png.
#include "gl/kit.h"
#include "kit_fixture.h"

// Overrides side() so the buffer is 512 pixels square instead of the fixture's 256, giving the
// sheet units from -256 to 256 on each axis.
class RenderContactSheet : public KitRenderTest {
  protected:
    int side() const override { return 512; }
};

namespace {

void Swatches() {
    // Fifteen colour setters drawn left to right as 22-unit swatches 26 units apart: the first
    // starts at x -240 and the fifteenth at -240 + 14 * 26 = 124.
    void (*setters[])() = {glGreen, glDDGreen,     glBlue,       glamber,    glYellow,
                           glRed,   glRealMagenta, glNavMagenta, glWhite,    glDWhite,
                           glGrey,  glLightGrey,   glDarkGrey,   glSkyColor, glGroundColor};
    float x = -240;
    for (auto setter : setters) {
        setter();
        glRectf(x, 215, x + 22, 240);
        x += 26;
    }
}

void Lines() {
    glWhite();
    Mygllinewidth(1);
    glLine(-240, 150, -190, 200);
    glLineMask(-180, 150, -130, 200, 5, 1, 3, 3);
    glBlue();
    glDashLine(-120, 150, -70, 200);
    glGreen();
    Mygllinewidth(2);
    glMoveTo(-60, 150);
    glLineToR(15, 40);
    glLineToR(15, -30);
    glLineTo(-10, 200);
    glWhite();
    glBox(0, 150, 50, 200);
    glBox(60, 150, 110, 200, 1);
    glBlue();
    Mygllinewidth(1);
    glBoxR(120, 200, 50, 50);
    glGreen();
    glRectRound(180, 200, 240, 150, 8, true);
}

void EcamSymbols() {
    glBoxOpt(-240, 120, 20, 20, 0, 0);
    glBoxOpt(-210, 120, 20, 20, 1, 0);
    glBoxOpt(-180, 120, 20, 20, 2, 1);
    glBoxOpts(-130, 110, 10, 1, 0, 2);
    glBoxOpts(-100, 110, 10, 1, 90, 1);
    glBoxOpts(-70, 110, 10, 0, 0, 0);
    glCircleOpts(-30, 110, 12, 5, 90, 2);
    glCircleOpts(0, 110, 12, 5, 0, 1);
    glCircleOpts(30, 110, 12, 0, 0, 0);
    glWhite();
    Mygllinewidth(1);
    glRectRound(60, 125, 140, 95, 0, false);
    glGrey();
    glRectRound(160, 125, 240, 95, 6, true);
}

void RoundShapes() {
    glGreen();
    Mygllinewidth(1);
    glCircle(-200, 20, 35);
    glCircled(-120, 20, 35);
    glamber();
    // glCircle2 is drawn under a half scale, so its doubled geometry lands back near the centre
    // and radius it was given.
    glPushMatrix();
    glScalef(0.5f, 0.5f, 1);
    glCircle2(-20, 20, 35);
    glPopMatrix();
    glBlue();
    glCircleFill(50, 20, 25);
    glWhite();
    Mygllinewidth(2);
    glArc(120, 0, 45, -60, 60);
    // Ticks every 20 degrees from -60 to 60; only -40, 0 and 40 leave remainder 0 (C++ gives -60 %
    // 40 = -20), so those three are 8 units long and the rest 4.
    for (int d = -60; d <= 60; d += 20) glArcLine(120, 0, 45, d, d % 40 == 0 ? -8 : -4);
    glYellow();
    glArcD(120, 0, 30, 0, 90);
    glRed();
    glArcfill(205, 0, 40, 20, 110);
}

void Triangles() {
    glWhite();
    Mygllinewidth(1);
    glTriangle(-240, -80, -200, -80, -220, -45);
    glTriangle(-190, -80, -150, -80, -170, -45, 1);
    glTriangle(-140, -80, -100, -80, -120, -45, 2);
    glGreen();
    glTriangleR(-90, -62, 30, 15);
    glTriangleR(-50, -62, 30, 15, 2);
    glamber();
    glABTriangle(10, -75, "u", 10);
    glABTriangle(30, -55, "d", 10);
    glABTriangle(45, -65, "l", 0);
    glABTriangle(75, -65, "r", 0);
    glDWhite();
    glRectf(90, -90, 240, -40);
    // Blending is on only for shaderect, so its alpha shows over the dark white rectangle beneath,
    // and off again so later shapes are drawn opaque.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    shaderect(100, -88, 130, 46);
    glDisable(GL_BLEND);
}

void TextAndSpecks() {
    glGreen();
    glText("ABC", -240, -130, 0, 20);
    glTextCenter("123", -120, -120, 0, 20);
    glTextCenterH("8", -60, -120, 0, 10, 1);
    glTextCenterH("8", -40, -120, 0, 10, 3);
    glWhite();
    // A fixed seed makes the 120 specks land the same on every run, which the pixel comparison
    // with the reference needs.
    SeedJitter(1);
    for (int i = 0; i < 120; ++i) DrawJitter(35, 60, -120);
    glBlue();
    glPlacelist(kDiscList, 170, -120, 0.2);
}

}  // namespace

TEST_F(RenderContactSheet, WholeKitMatchesTheReviewedPicture) {
    // Builds the real glyph lists before any text is drawn; its destructor removes the application
    // fonts when the test ends.
    ShippedFonts fonts;
    Swatches();
    Lines();
    EcamSymbols();
    RoundShapes();
    Triangles();
    TextAndSpecks();
    glDarkGrey();  // shows the black parts of the aircraft symbol
    glRectf(-110, -225, 110, -180);
    glPushMatrix();
    glTranslatef(0, -200, 0);
    glBlackFDSquare();
    glPopMatrix();
    const RgbaImage image = capture();
    // Saved before comparing, so a failing run still leaves its picture to inspect.
    SaveTestImage(image, "kit_contact_sheet");
    // CompareWithReference returns an empty string on a match; any other text fails the test and
    // is printed.
    EXPECT_EQ(CompareWithReference(image, "kit_contact_sheet"), "");
}

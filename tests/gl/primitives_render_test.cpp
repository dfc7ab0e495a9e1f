/*
 * Draws through the kit's helpers in a KitRenderTest fixture and reads the picture back to check
 * colours, shapes and the GL state each helper leaves behind. Coordinates given to at() are
 * drawing units with the origin at the image centre, one unit a pixel, as the radius-40 disc
 * measuring 80 pixels shows. Box checks subtract side() / 2 to reach the same origin, and image
 * rows run top first, so y is inverted there. A second group writes raw RGB frame images into a
 * temporary folder and checks their sizing, placement, refusal, logging and retry timing.
 */
#include <filesystem>
#include <fstream>

#include "core/clock.h"
#include "core/log.h"
#include "gl/kit.h"
#include "kit_fixture.h"
#include "support/temp_dir.h"

namespace {
// 26 is 0.1 of 255 and 179 is 0.7 of 255, so these are the 8-bit forms of colours whose channels
// are 0.1 and 0.7.
constexpr Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kGreen{26, 255, 26}, kAmber{255, 179, 0},
    kYellow{255, 255, 0};
}  // namespace

class RenderColours : public KitRenderTest {
  protected:
    // Calls the setter, fills a 20 by 20 square over the centre and reads the centre pixel, so the
    // result is the colour the setter left current.
    Rgb swatch(void (*setter)()) {
        setter();
        glRectf(-10, -10, 10, 10);
        return at(capture(), 0, 0);
    }
};

TEST_F(RenderColours, SkyAndGroundFollowTheSettings) {
    // HorRGB is read as 0xRRGGBB: 0xFF0000 gives red and 0x0000FF gives blue.
    Settings.HorRGB = 0xFF0000;
    EXPECT_TRUE(ColourNear(swatch(glGroundColor), {255, 0, 0}, 1));
    Settings.HorRGB = 0x0000FF;
    EXPECT_TRUE(ColourNear(swatch(glGroundColor), {0, 0, 255}, 1));
    Settings.HorRGB = 0x7F00FF00;  // the high byte is ignored
    EXPECT_TRUE(ColourNear(swatch(glGroundColor), {0, 255, 0}, 1));
    // With HorRGB at 0, the ground colour comes from the HorizonBrown and HorizonRed flags; with
    // both set, the red variant is expected.
    Settings.HorRGB = 0;
    Settings.HorizonBrown = false;
    Settings.HorizonRed = false;
    EXPECT_TRUE(ColourNear(swatch(glGroundColor), {77, 153, 0}, 1));
    Settings.HorizonBrown = true;
    EXPECT_TRUE(ColourNear(swatch(glGroundColor), {102, 51, 0}, 1));
    Settings.HorizonRed = true;
    EXPECT_TRUE(ColourNear(swatch(glGroundColor), {153, 51, 51}, 1));
    // The sky follows the Sky flag until SkyRGB is set. 0x102030 is then read as 16, 32 and 48.
    Settings.Sky = false;
    EXPECT_TRUE(ColourNear(swatch(glSkyColor), {0, 0, 255}, 1));
    Settings.Sky = true;
    EXPECT_TRUE(ColourNear(swatch(glSkyColor), {0, 153, 204}, 1));
    Settings.SkyRGB = 0x102030;
    EXPECT_TRUE(ColourNear(swatch(glSkyColor), {16, 32, 48}, 1));
}

TEST_F(RenderColours, NamedSettersGiveTheCockpitColours) {
    EXPECT_TRUE(ColourNear(swatch(glGreen), kGreen, 1));
    EXPECT_TRUE(ColourNear(swatch(glamber), kAmber, 1));
    EXPECT_TRUE(ColourNear(swatch(glBlue), {0, 255, 255}, 1));
    EXPECT_TRUE(ColourNear(swatch(glMagenta), {255, 26, 255}, 1));
}

class RenderDimmer : public KitRenderTest {
  protected:
    // Draws a white PFD area, dims it and returns the middle pixel.
    Rgb dimmed(int16_t n) {
        // Clearing first keeps earlier draws out of the pixel being read.
        glClear(GL_COLOR_BUFFER_BIT);
        glWhite();
        glRectf(-100, -100, 100, 100);
        DoDimmer(n);
        return at(capture(), 0, 0);
    }
};

// 50 halves white to 128, and 100 and 0 both leave it white, while a negative value blacks it out.
// The blend state is checked after blending was disabled beforehand.
TEST_F(RenderDimmer, DimsWithBlendingEvenWithoutQuality) {
    ASSERT_FALSE(Settings.Quality);
    glDisable(GL_BLEND);
    Sim.qoDimmerOut1 = 50;
    EXPECT_TRUE(ColourNear(dimmed(1), {128, 128, 128}, 2));
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "blend state not restored";
    Sim.qoDimmerOut1 = 100;
    EXPECT_TRUE(ColourNear(dimmed(1), kWhite, 1));
    Sim.qoDimmerOut1 = -20;
    EXPECT_TRUE(ColourNear(dimmed(1), kBlack, 1));
    Sim.qoDimmerOut1 = 0;
    EXPECT_TRUE(ColourNear(dimmed(1), kWhite, 0));
}

TEST_F(RenderDimmer, KeepsTheCallersBlendFunction) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    Sim.qoDimmerOut3 = 75;
    // 75 of 255 white gives 191, and afterwards both blend factors and the enable flag must be as
    // the caller set them.
    EXPECT_TRUE(ColourNear(dimmed(3), {191, 191, 191}, 2));
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(src, GL_ONE);
    EXPECT_EQ(dst, GL_ONE);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

// On the first officer side, display 1 follows qoDimmerOut6 instead of qoDimmerOut1, display 2
// goes black with qoDimmerOut5 at -1, and display 5 is left undimmed.
TEST_F(RenderDimmer, FirstOfficerSideSwapsPfdAndNdChannels) {
    Settings.CaptainSide = false;
    Sim.qoDimmerOut1 = 50;
    Sim.qoDimmerOut6 = 0;
    EXPECT_TRUE(ColourNear(dimmed(1), kWhite, 0));
    Sim.qoDimmerOut6 = 50;
    EXPECT_TRUE(ColourNear(dimmed(1), {128, 128, 128}, 2));
    Sim.qoDimmerOut5 = -1;
    EXPECT_TRUE(ColourNear(dimmed(2), kBlack, 1));
    EXPECT_TRUE(ColourNear(dimmed(5), kWhite, 0)) << "unknown display";
}

class RenderDisc : public KitRenderTest {};

TEST_F(RenderDisc, FirstCallDrawsTheDisc) {
    // The disc list does not exist yet, so this checks that the very first glCircleFill still
    // draws.
    ASSERT_FALSE(glIsList(kDiscList));
    glWhite();
    glCircleFill(20, 10, 40);
    const PixelBox box = BoxOfColour(capture(), kWhite, 1);
    EXPECT_NEAR(box.right - box.left + 1, 80, 2);
    // Radius 40 gives 80 pixels across; the centre lands 20 right and 10 up, the y sign flipped
    // because rows run top first.
    EXPECT_NEAR((box.left + box.right) / 2.0 - side() / 2, 20, 1);
    EXPECT_NEAR(side() / 2 - (box.top + box.bottom) / 2.0, 10, 1.5);
}

TEST_F(RenderDisc, DiscInsideAnotherListIsRecordedWhole) {
    const GLuint list = glGenLists(1);
    // glCircleFill is called while another list is being compiled. No GL error and a full 40-pixel
    // disc on replay show that its vertices were recorded into that list.
    glNewList(list, GL_COMPILE);
    glCircleFill(-30, 0, 20);
    glEndList();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glWhite();
    glCallList(list);
    const PixelBox box = BoxOfColour(capture(), kWhite, 1);
    EXPECT_NEAR(box.right - box.left + 1, 40, 2);
    EXPECT_TRUE(ColourNear(at(capture(), -30, 0), kWhite, 1));
    EXPECT_TRUE(BuildDiscList());  // afterwards the list is built outside the other list
    EXPECT_TRUE(glIsList(kDiscList));
}

class RenderShapes : public KitRenderTest {};

TEST_F(RenderShapes, EcamBoxShowsItsBarUnlessDataIsInvalid) {
    glBoxOpt(-20, 20, 40, 40, 0, 0);  // horizontal bar, green
    RgbaImage image = capture();
    EXPECT_TRUE(ColourNear(at(image, 0, 0), kGreen, 1));
    EXPECT_TRUE(ColourNear(at(image, -20, 5), kGreen, 1));  // outline
    glBoxOpt(-20, 20, 40, 40, 0, 0, 1);                     // opt 0 with secondcol 1: amber
    EXPECT_TRUE(ColourNear(at(capture(), 0, 0), kAmber, 1));
    glBoxOpt(-20, 20, 40, 40, 1, 1);  // vertical bar, amber
    image = capture();
    EXPECT_TRUE(ColourNear(at(image, 0, 10), kAmber, 1));
    EXPECT_TRUE(ColourNear(at(image, 10, 0), kBlack, 1));
    // With DataInvalid1 set, the bar is left out while the outline is still drawn green.
    SimFlags.DataInvalid1 = 1;
    glBoxOpt(-20, 20, 40, 40, 1, 0);
    image = capture();
    EXPECT_TRUE(ColourNear(at(image, 0, 10), kBlack, 1)) << "no bar while data is invalid";
    EXPECT_TRUE(ColourNear(at(image, -20, 5), kGreen, 1));
}

TEST_F(RenderShapes, ValvesTakeTheStateColour) {
    glBoxOpts(-50, 0, 20, 1, 0, 2);    // green square valve, vertical bar
    glCircleOpts(50, 0, 20, 1, 0, 0);  // white round valve, vertical bar
    const RgbaImage image = capture();
    EXPECT_TRUE(ColourNear(at(image, -50, 10), kGreen, 1));
    EXPECT_TRUE(ColourNear(at(image, -40, 0), kBlack, 1));
    EXPECT_TRUE(ColourNear(at(image, -70, 0), kGreen, 1));
    EXPECT_TRUE(ColourNear(at(image, 50, 10), kWhite, 1));
    EXPECT_TRUE(ColourNear(at(image, 60, 0), kBlack, 1));
    const PixelBox white = BoxOfColour(image, kWhite, 1);
    // The round valve spans 41 pixels, radius 20 on each side of its centre pixel.
    EXPECT_NEAR(white.right - white.left + 1, 41, 2);
}

// The pages draw a valve open with its bar along the duct: the bar lies on the bearing
// angl, 0 pointing up and angles growing clockwise.
TEST_F(RenderShapes, RoundValveBarLiesOnItsBearing) {
    struct Row {
        double angl;
        int onX, onY;    // a point of the bar
        int offX, offY;  // a point of the disc off the bar
    } rows[] = {
        {0, 0, 14, 14, 0},
        {90, 14, 0, 0, 14},
        {-90, -14, 0, 0, -14},
        {45, 10, 10, -10, 10},
    };
    // For each angle, a point 14 units out along the bearing must be green and a point across from
    // it black. At 90 the bar runs along +x, and at 45 it runs through (10, 10) but not (-10, 10).
    for (const Row& r : rows) {
        SCOPED_TRACE(r.angl);
        // Clearing between rows keeps the previous bar from lighting the off-bar point.
        glClear(GL_COLOR_BUFFER_BIT);
        glCircleOpts(0, 0, 20, 1, r.angl, 2);
        const RgbaImage image = capture();
        EXPECT_TRUE(ColourNear(at(image, r.onX, r.onY), kGreen, 1));
        EXPECT_TRUE(ColourNear(at(image, r.offX, r.offY), kBlack, 1));
    }
}

TEST_F(RenderShapes, MaskedLineHasAHaloAroundTheLine) {
    // A grey background makes the black halo visible next to the green line.
    glClearColor(0.5f, 0.5f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glLineMask(-50, 0, 50, 0, 6, 1, 5, 0);
    const RgbaImage image = capture();
    EXPECT_TRUE(ColourNear(at(image, 0, 0), kGreen, 1));
    // The halo reaches at least 2 units above the line and 3 past its end at x 50, but not 5
    // above, where the grey shows.
    EXPECT_TRUE(ColourNear(at(image, 0, 2), kBlack, 1));
    EXPECT_TRUE(ColourNear(at(image, 53, 0), kBlack, 1)) << "halo past the end";
    EXPECT_TRUE(ColourNear(at(image, 0, 5), {128, 128, 128}, 1));
}

TEST_F(RenderShapes, DashedLineIsHalfOnAndSwitchesStippleOff) {
    glWhite();
    glDashLine(-64, 0, 64, 0);
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
    const RgbaImage image = capture();
    int on = 0;
    // Counts lit pixels along the 128-unit line; about 64 means half the pattern is on.
    for (int x = -64; x < 64; ++x) on += ColourNear(at(image, x, 0), kWhite, 1);
    EXPECT_NEAR(on, 64, 2);
}

TEST_F(RenderShapes, ShadeBandIsDarkAtItsEdgesAndClearInTheMiddle) {
    glWhite();
    glRectf(-100, -100, 100, 100);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    shaderect(-50, -40, 100, 80);
    const RgbaImage image = capture();
    // The band runs from y -40 to 40. Near either edge the white is covered almost fully, at the
    // centre not at all, and halfway out at y 20 to about half.
    EXPECT_LT(at(image, 0, -39).r, 20);
    EXPECT_GT(at(image, 0, 0).r, 240);
    EXPECT_LT(at(image, 0, 39).r, 20);
    EXPECT_NEAR(at(image, 0, 20).r, 128, 8);
}

TEST_F(RenderShapes, PlacedListIsMovedAndScaledAndTheMatrixRestored) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glRectf(0, 0, 10, 10);
    glEndList();
    glWhite();
    const int depth = stackDepth();
    // The 10-unit square at (30, -20) scaled by 2 covers x 30 to 50 and y -20 to 0, 400 pixels. At
    // (-60, 0) with scale 0 it is drawn at size 1, 100 pixels, so 500 in all.
    glPlacelist(list, 30, -20, 2);
    glPlacelist(list, -60, 0, 0);  // scale 0 counts as 1
    // An unchanged stack depth means each placement pops what it pushed.
    EXPECT_EQ(stackDepth(), depth);
    const RgbaImage image = capture();
    EXPECT_TRUE(ColourNear(at(image, 49, -1), kWhite, 1));
    EXPECT_TRUE(ColourNear(at(image, -51, 9), kWhite, 1));
    EXPECT_EQ(BoxOfColour(image, kWhite, 1).count, 400 + 100);
    // The list number is rounded, not cut: 0.6 above the list calls the next one.
    const GLuint pair = glGenLists(2);
    glNewList(pair, GL_COMPILE);
    glEndList();
    glNewList(pair + 1, GL_COMPILE);
    glRectf(0, 0, 10, 10);
    glEndList();
    glClear(GL_COLOR_BUFFER_BIT);
    // pair + 0.6 rounds to pair + 1, the list holding the square; cutting it to pair would call
    // the empty list and draw nothing.
    glPlacelist(pair + 0.6, 0, 0, 1);
    EXPECT_EQ(BoxOfColour(capture(), kWhite, 1).count, 100);
}

TEST_F(RenderShapes, RoundedRectangleFilledLeavesWhiteRimLowerRight) {
    glGreen();
    glRectRound(-50, 30, 50, -30, 10, true);
    const RgbaImage image = capture();
    EXPECT_TRUE(ColourNear(at(image, 0, 0), kGreen, 1));
    // With radius 10, the point (-48, 28) lies outside the arc of the corner, while (-40, 28) is
    // inside the straight top edge.
    EXPECT_TRUE(ColourNear(at(image, -48, 28), kBlack, 1)) << "corner is rounded off";
    EXPECT_TRUE(ColourNear(at(image, -40, 28), kGreen, 1));
    // Either of two adjacent rows, or columns for the right edge, is accepted for the white rim,
    // to allow for where the edge rasterises.
    EXPECT_TRUE(ColourNear(at(image, 0, -30), kWhite, 1) ||
                ColourNear(at(image, 0, -31), kWhite, 1));
    EXPECT_TRUE(ColourNear(at(image, 49, 0), kWhite, 1) || ColourNear(at(image, 50, 0), kWhite, 1));
}

TEST_F(RenderShapes, FixedAircraftSymbolIsYellowOutlinedBlack) {
    glClearColor(0.5f, 0.5f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlackFDSquare();
    const RgbaImage image = capture();
    EXPECT_TRUE(ColourNear(at(image, 0, 0), kBlack, 1));
    EXPECT_TRUE(ColourNear(at(image, -76, 0), kBlack, 1));
    // The yellow outline spans 192 units plus about 3 pixels of line, reaching x -96 on the left.
    EXPECT_TRUE(ColourNear(at(image, 76, 3), kYellow, 1));
    EXPECT_TRUE(ColourNear(at(image, -96, 0), kYellow, 1));
    const PixelBox yellow = BoxOfColour(image, kYellow, 1);
    EXPECT_NEAR(yellow.right - yellow.left + 1, 192 + 3, 2);
}

TEST_F(RenderShapes, StormSpecksStayNearTheirPoint) {
    glWhite();
    SeedJitter(7);
    // With a first argument of 0, the specks stay within 6 pixels of x 40.
    DrawJitter(0, 40, 40);
    PixelBox box = BoxOfColour(capture(), kWhite, 1);
    ASSERT_FALSE(box.empty());
    EXPECT_NEAR((box.left + box.right) / 2.0 - side() / 2, 40, 1);
    EXPECT_LE(box.right - box.left, 6);
    glClear(GL_COLOR_BUFFER_BIT);
    SeedJitter(7);
    for (int i = 0; i < 200; ++i) DrawJitter(30, 0, 0);
    box = BoxOfColour(capture(), kWhite, 1);
    // 200 specks with a first argument of 30 stay within 33 pixels of the point.
    EXPECT_GE(box.left - side() / 2, -33);
    EXPECT_LE(box.right - side() / 2, 33);
    const RgbaImage first = capture();
    glClear(GL_COLOR_BUFFER_BIT);
    SeedJitter(7);
    for (int i = 0; i < 200; ++i) DrawJitter(30, 0, 0);
    // Reseeding with 7 must repeat the exact same specks.
    EXPECT_EQ(capture().pixels, first.pixels) << "same seed, same storm cell";
}

// Bytes are divided by 3 into pixels. 3145728 / 3 = 1048576 = 1024 squared gives a square. 6291456
// / 3 = 2097152 is no square, so it becomes rows of 1024, that is 2048 rows.
TEST(TextureFiles, SizeFollowsTheFileLength) {
    struct Case {
        long long bytes;
        int rowLength, rows;
    };
    // Squares, else rows of 1024 pixels.
    for (const Case& c :
         {Case{3145728, 1024, 1024}, Case{786432, 512, 512}, Case{196608, 256, 256},
          Case{300, 10, 10}, Case{6291456, 1024, 2048}, Case{3LL * 1024 * 99, 1024, 99}}) {
        const TextureSize size = TextureSizeForLength(c.bytes);
        EXPECT_TRUE(size.valid) << c.bytes;
        EXPECT_EQ(size.rowLength, c.rowLength) << c.bytes;
        EXPECT_EQ(size.rows, c.rows) << c.bytes;
    }
    // Refused: empty or negative lengths, 1000 (not a multiple of 3), 3000 (1000 pixels, neither
    // square nor a multiple of 1024), and a square of side 4097 or 4097 rows of 1024.
    for (long long refused : {0LL, -3LL, 1000LL, 3LL * 1000, 3LL * 4097 * 4097, 3LL * 1024 * 4097})
        EXPECT_FALSE(TextureSizeForLength(refused).valid) << refused;
}

class RenderBezel : public KitRenderTest {
  protected:
    void SetUp() override {
        KitRenderTest::SetUp();
        previous_ = std::filesystem::current_path();
        // The previous folder is kept so TearDown can return to it.
        std::filesystem::current_path(dir_.path());  // the log lands in the current folder
        Settings.Framed = true;
        Settings.FramedRequest = true;
        // The framing settings and RunWithData are set so LoadTextureFile will load; the last test
        // shows that without RunWithData nothing loads.
        Program.RunWithData = true;
    }
    void TearDown() override { std::filesystem::current_path(previous_); }
    // Writes repeated RGB triples into the temporary folder and returns the path; when bytes is
    // not a multiple of 3, the trailing bytes stay 0.
    std::string image(const std::string& name, size_t bytes, uint8_t r, uint8_t g, uint8_t b) {
        std::string data(bytes, '\0');
        for (size_t i = 0; i + 2 < bytes; i += 3) {
            data[i] = static_cast<char>(r);
            data[i + 1] = static_cast<char>(g);
            data[i + 2] = static_cast<char>(b);
        }
        return dir_.write(name, data);
    }
    TempDir dir_;
    std::filesystem::path previous_;
};

TEST_F(RenderBezel, SquareImageIsDrawnAtTheLayoutPlace) {
    Settings.FrameFile = image("frame.raw", 64 * 64 * 3, 200, 30, 40);
    LoadTextureFile();
    ASSERT_FLOAT_EQ(Kit.TextureHeight, 64);
    Layout.BitmapX[2] = 20;
    Layout.BitmapSize[2] = 50;
    DoBitmap(2);
    const PixelBox box = BoxOfColour(capture(), {200, 30, 40}, 2);
    // With BitmapX 20 and size 50, the square is drawn from -30 to 70, 100 pixels on each side.
    EXPECT_EQ(box.right - box.left + 1, 100);
    EXPECT_EQ(box.bottom - box.top + 1, 100);
    EXPECT_EQ(box.left - side() / 2, -30);
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    // The line width must be back at 1 after drawing, and blending stays off because Quality is
    // off.
    EXPECT_FLOAT_EQ(width, 1.0f);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));  // Quality off
}

TEST_F(RenderBezel, FreePlacementDrawsAtItsPointAndKeepsTheMatrix) {
    Settings.FrameFile = image("frame.raw", 32 * 32 * 3, 30, 200, 40);
    LoadTextureFile();
    GLfloat before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    doBitmapXY(-40, 0, 0.25);  // half-side 220 x 0.25 = 55
    doBitmapXY(40, 0, 0);      // a scale of 0 draws nothing visible and harms nothing
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]);
    const PixelBox box = BoxOfColour(capture(), {30, 200, 40}, 2);
    // At scale 0.25 the half-side is 55, so the image is 110 pixels wide and starts at -40 - 55 =
    // -95.
    EXPECT_EQ(box.right - box.left + 1, 110);
    EXPECT_EQ(box.left - side() / 2, -95);
}

TEST_F(RenderBezel, ImageOfRowsIsSqueezedIntoTheSquare) {
    // Two rows of 1024 pixels, each half one colour: the bottom row below, halves side by side.
    const Rgb a{200, 30, 40}, b{30, 200, 40}, c{30, 40, 200}, d{200, 200, 40};
    // 2048 pixels is no square, so this is read as 2 rows of 1024, reported as height 1024 and
    // width 2.
    std::string data;
    for (const Rgb& colour : {a, b, c, d})
        for (int i = 0; i < 512; ++i)
            data += {static_cast<char>(colour.r), static_cast<char>(colour.g),
                     static_cast<char>(colour.b)};
    Settings.FrameFile = dir_.write("rows.raw", data);
    LoadTextureFile();
    ASSERT_FLOAT_EQ(Kit.TextureHeight, 1024);
    EXPECT_FLOAT_EQ(Kit.TextureWidth, 2);
    Layout.BitmapSize[1] = 40;
    DoBitmap(1);
    const RgbaImage picture = capture();
    EXPECT_TRUE(ColourNear(at(picture, -20, -20), a, 2));
    EXPECT_TRUE(ColourNear(at(picture, 20, -20), b, 2));
    EXPECT_TRUE(ColourNear(at(picture, -20, 20), c, 2));
    EXPECT_TRUE(ColourNear(at(picture, 20, 20), d, 2));
    // One colour filling exactly a 40 by 40 quadrant shows the rows were stretched into the square
    // without overlap.
    EXPECT_EQ(BoxOfColour(picture, a, 2).count, 40 * 40);
}

TEST_F(RenderBezel, FileOfInvalidSizeIsRefusedAndLogged) {
    Settings.FrameFile = image("odd.raw", 1000 * 3, 255, 255, 255);
    LoadTextureFile();
    // The loaded flag is set even on refusal, so the file is not read again every cycle, while the
    // height stays 0 and nothing is drawn.
    EXPECT_TRUE(Kit.FrameTextureLoaded) << "not retried every cycle";
    EXPECT_FLOAT_EQ(Kit.TextureHeight, 0);
    DoBitmap(1);
    EXPECT_TRUE(BoxOfColour(capture(), kWhite, 1).empty());
    std::ifstream log(LogFileName());
    std::string line;
    std::getline(log, line);
    // The first line of the log file in the temporary folder must name the refused file.
    EXPECT_NE(line.find("odd.raw refused"), std::string::npos) << line;
}

TEST_F(RenderBezel, AMissingImageIsLookedForAgainOnceASecond) {
    double now = 100;
    // An injected clock lets the test step time; it is reset to nullptr at the end.
    SetMonotonicClock([&now] { return now; });
    Settings.FrameFile = (dir_.path() / "late.raw").string();
    LoadTextureFile();
    image("late.raw", 16 * 16 * 3, 1, 2, 3);
    // The file now exists, but only 0.5 seconds have passed, so it is not looked at again until
    // after 1.1 seconds.
    now += 0.5;
    LoadTextureFile();
    EXPECT_FALSE(Kit.FrameTextureLoaded) << "looked half a second ago";
    now += 0.6;
    LoadTextureFile();
    EXPECT_TRUE(Kit.FrameTextureLoaded);
    EXPECT_FLOAT_EQ(Kit.TextureHeight, 16);
    SetMonotonicClock(nullptr);
}

TEST_F(RenderBezel, NothingLoadsWithoutData) {
    Program.RunWithData = false;
    Settings.FrameFile = image("frame.raw", 16 * 16 * 3, 1, 2, 3);
    LoadTextureFile();
    // Even with a valid file present, loading stays off while RunWithData is false.
    EXPECT_FALSE(Kit.FrameTextureLoaded);
}

TEST_F(RenderBezel, PaintedPanelForTheFixedLayouts) {
    Settings.IPT = "1";
    Display.PanelBitmapOn = 1;
    // With IPT "1" and PanelBitmapOn set, the painted panel is drawn: black in the middle and a
    // tan rim at 104 and 106 units out.
    DoBitmap(5, 0.5f);
    const RgbaImage image = capture();
    EXPECT_TRUE(ColourNear(at(image, 0, 0), kBlack, 0));
    EXPECT_TRUE(ColourNear(at(image, -104, 0), {170, 156, 128}, 2));
    EXPECT_TRUE(ColourNear(at(image, 0, -106), {170, 156, 128}, 2));
}

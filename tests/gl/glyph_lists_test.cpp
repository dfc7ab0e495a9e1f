#include "gl/glyph_lists.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "gl/glyph_atlas.h"
#include "gl/glyph_runs.h"
#include "gl/relist.h"
#include "platform/outline_font.h"
#include "support/render_check.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 512, kHeight = 160;

// Runs in a folder holding the shipped font files, as lmfd does in its program folder,
// with a fresh offscreen context and no application fonts.
class RenderGlyphLists : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = fs::current_path();
        for (const char* name : {"qolmfd.ttf", "qodigital.ttf"})
            fs::copy_file(fs::path(LUMENFOLD_BIN_DIR) / name, folder_.path() / name);
        fs::current_path(folder_.path());
        Settings = {};
        Program = {};
        UseGlyphTextures(true);
        RemoveApplicationFonts();
        ASSERT_TRUE(ctx_.create(kWidth, kHeight)) << ctx_.error();
    }
    void TearDown() override {
        RemoveApplicationFonts();
        fs::current_path(previous_);
    }

    // Pixel units with the origin at the bottom left; room in z for the extrusion.
    void StartFrame() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kWidth, 0, kHeight, -1000, 1000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void DrawString(int base, const std::string& bytes, float x, float y, float em) {
        glPushMatrix();
        glTranslatef(x, y, 0);
        glScalef(em, em, em);
        glListBase(base);
        glCallLists(static_cast<GLsizei>(bytes.size()), GL_UNSIGNED_BYTE, bytes.data());
        glPopMatrix();
    }

    fs::path previous_;
    TempDir folder_;
    OffscreenContext ctx_;
};

TEST_F(RenderGlyphLists, MainAndDigitalTextMatchReference) {
    Settings.Font = "qolmfd";
    CheckFont();
    StartFrame();
    glColor3f(1, 1, 1);
    DrawString(kMainFilledBase, "ABC 123 \xB0", 12, 95, 48);
    glColor3f(0, 1, 0);
    DrawString(kDigitalFilledBase, "12:34", 12, 20, 48);
    RgbaImage image = CaptureImage(ctx_);
    fs::current_path(previous_);  // test images go below the build folder
    SaveTestImage(image, "glyph_lists_text");
    EXPECT_EQ(CompareWithReference(image, "glyph_lists_text"), "");
    // White text above green digits, both inside the frame.
    PixelBox white = BoxOfColour(image, {255, 255, 255}, 10);
    PixelBox green = BoxOfColour(image, {0, 255, 0}, 10);
    ASSERT_FALSE(white.empty());
    ASSERT_FALSE(green.empty());
    EXPECT_LT(white.bottom, green.top);
}

TEST_F(RenderGlyphLists, ShippedFacesAreAddedWhenTheMainFaceIsMissing) {
    Settings.Font = "qolmfd";
    EXPECT_NE(FindFace("qolmfd").family, "qolmfd");
    CheckFont();
    const std::string log = folder_.read(LogFileName());
    EXPECT_NE(log.find("font not installed"), std::string::npos);
    EXPECT_NE(log.find("font result 1"), std::string::npos);
    EXPECT_NE(log.find("font loaded OK"), std::string::npos);
    EXPECT_TRUE(fs::exists("fmfd.qot"));
    EXPECT_TRUE(fs::exists("fmfdd.qot"));
    EXPECT_EQ(Program.FontFile, "fmfd.qot");
    EXPECT_EQ(FindFace("qolmfd").family, "qolmfd");
    EXPECT_EQ(FindFace("qodigital").family, "qodigital");
}

TEST_F(RenderGlyphLists, InstalledMainFaceAddsNothing) {
    Settings.Font = "Liberation Sans";
    CheckFont();
    const std::string log = folder_.read(LogFileName());
    EXPECT_NE(log.find("font installed"), std::string::npos);
    EXPECT_FALSE(fs::exists("fmfd.qot"));
    EXPECT_TRUE(glIsList(kMainFilledBase + 'A'));
}

TEST_F(RenderGlyphLists, OverlongFaceNameIsCutAndStillBuilds) {
    int32_t base = 0;
    CreateGLFont(base, std::string(300, 'q'));
    EXPECT_NE(base, 0);
    EXPECT_TRUE(glIsList(kMainFilledBase + 'A'));
    EXPECT_TRUE(glIsList(kSecondOutlineBase + 'A'));
}

TEST_F(RenderGlyphLists, MissingShippedFilesAreReportedNotLoaded) {
    fs::remove("qolmfd.ttf");
    Settings.Font = "qolmfd";
    CheckFont();
    const std::string log = folder_.read(LogFileName());
    EXPECT_NE(log.find("font NOT loaded OK"), std::string::npos);
    EXPECT_FALSE(fs::exists("fmfd.qot"));
    // Lists are still built from the face fontconfig substitutes.
    EXPECT_TRUE(glIsList(kMainFilledBase + 'A'));
}

// Later builds overwrite earlier numbers: list 1515 holds the second font's filled
// multiplication sign (code 215), not the main font's outline of code 15.
TEST_F(RenderGlyphLists, List1515IsTheSecondFontsFilledGlyph215) {
    Settings.Font = "qolmfd";
    CheckFont();
    StartFrame();
    glColor3f(1, 1, 1);
    glPushMatrix();
    glTranslatef(20, 20, 0);
    glScalef(100, 100, 100);
    glCallList(1515);
    glPopMatrix();
    RgbaImage fromList = CaptureImage(ctx_);

    OutlineFont arial;
    ASSERT_TRUE(arial.select("arial"));
    ASSERT_TRUE(arial.buildLists(215, 1, 9000, 0, 0.2f, GlyphFormat::Polygons));
    StartFrame();
    glPushMatrix();
    glTranslatef(20, 20, 0);
    glScalef(100, 100, 100);
    glCallList(9000);
    glPopMatrix();
    RgbaImage expected = CaptureImage(ctx_);

    EXPECT_GT(BoxOfColour(fromList, {255, 255, 255}, 10).count, 100);
    EXPECT_EQ(fromList.pixels, expected.pixels);
}

TEST_F(RenderGlyphLists, CodesWithoutGlyphDrawNothingAndDoNotAdvance) {
    Settings.Font = "qolmfd";
    CheckFont();
    StartFrame();
    glColor3f(1, 1, 1);
    // Control code 10, the unassigned byte 0x81, and 'C' past the digital range.
    DrawString(kMainFilledBase, "\x0A\x81", 20, 40, 60);
    DrawString(kDigitalFilledBase, "C", 200, 40, 60);
    EXPECT_TRUE(BoxOfColour(CaptureImage(ctx_), {255, 255, 255}, 10).empty());
    EXPECT_FALSE(glIsList(kDigitalFilledBase + 'C'));

    DrawString(kMainFilledBase,
               "\x0A\x81"
               "A",
               20, 40, 60);
    PixelBox afterEmpty = BoxOfColour(CaptureImage(ctx_), {255, 255, 255}, 10);
    StartFrame();
    DrawString(kMainFilledBase, "A", 20, 40, 60);
    PixelBox alone = BoxOfColour(CaptureImage(ctx_), {255, 255, 255}, 10);
    EXPECT_EQ(afterEmpty.left, alone.left);
    EXPECT_EQ(afterEmpty.right, alone.right);
}

// A run of glyphs draws what calling their lists one by one draws: from the glyphs' shapes
// alike but where the position of an edge rounds the other way, from the glyph textures with
// the same ink (at a size the textures draw glyphs as they are, not fitted to the pixels);
// both leave the matrix moved by the same advance.
TEST_F(RenderGlyphLists, RunsDrawWhatTheListsDraw) {
    constexpr float kEm = 50;
    static_assert(kEm >= kAtlasGridFitBelowPpem);
    Settings.Font = "qolmfd";
    CheckFont();
    const std::string text = "FL350 12.3\xB0 Ag";
    for (bool textures : {false, true})
        for (unsigned base : {kMainFilledBase, kMainOutlineBase, kSecondFilledBase,
                              kDigitalFilledBase, kDigitalOutlineBase}) {
            UseGlyphTextures(textures);
            StartFrame();
            glColor3f(1, 1, 1);
            DrawString(static_cast<int>(base), text, 10, 60, kEm);
            const RgbaImage lists = CaptureImage(ctx_);
            StartFrame();
            glTranslatef(10, 60, 0);
            glScalef(kEm, kEm, 0);
            CallGlyphLists(base, text);
            GLfloat moved[16];
            glGetFloatv(GL_MODELVIEW_MATRIX, moved);
            const RgbaImage run = CaptureImage(ctx_);
            const int lit = BoxOfColour(lists, {255, 255, 255}, 10).count;
            EXPECT_GT(lit, 300) << base;
            if (textures)
                EXPECT_NEAR(BoxOfColour(run, {255, 255, 255}, 127).count, lit, lit / 10) << base;
            else
                EXPECT_LE(DifferingPixels(lists, run, 8), lit / 200 + 2) << base;

            glLoadIdentity();
            glTranslatef(10, 60, 0);
            glScalef(kEm, kEm, 0);
            for (unsigned char c : text) glCallList(base + c);
            GLfloat expected[16];
            glGetFloatv(GL_MODELVIEW_MATRIX, expected);
            EXPECT_NEAR(moved[12], expected[12], 1e-3) << base;
        }
    UseGlyphTextures(true);
}

// Runs compiled into a list, and runs drawn for picking, are made of the glyphs' triangles:
// a list must not hold the textures of the size it was compiled at.
TEST_F(RenderGlyphLists, CompiledAndPickedRunsAreTheGlyphShapes) {
    Settings.Font = "qolmfd";
    CheckFont();
    StartFrame();
    glScalef(40, 40, 0);
    auto trianglesOf = [](auto&& draw) {
        std::vector<GLfloat> buffer(1 << 16);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        glPushMatrix();
        draw();
        glPopMatrix();
        const GLint n = glRenderMode(GL_RENDER);
        int polygons = 0;
        for (GLint i = 0; i < n; ++i) polygons += buffer[i] == GL_POLYGON_TOKEN;
        return polygons;
    };
    const int picked = trianglesOf([] { CallGlyphLists(kMainFilledBase, "FL350"); });
    EXPECT_GT(picked, 20);
    glNewList(9000, GL_COMPILE);
    CallGlyphLists(kMainFilledBase, "FL350");
    glEndList();
    EXPECT_EQ(trianglesOf([] { glCallList(9000); }), picked);
}

// A symbol compiled over a glyph list is drawn instead of the glyph, and the glyphs after it
// follow wherever that list leaves the origin.
TEST_F(RenderGlyphLists, RunsCallListsCompiledOverGlyphs) {
    Settings.Font = "qolmfd";
    CheckFont();
    CompileList(kMainFilledBase + '_', [] {
        glColor3f(1, 0, 0);
        glRectf(0, 0, 0.5f, 0.5f);
        glTranslatef(2, 0, 0);
    });
    auto draw = [&](bool asRun) {
        StartFrame();
        glColor3f(1, 1, 1);
        glTranslatef(10, 60, 0);
        glScalef(40, 40, 0);
        if (asRun)
            CallGlyphLists(kMainFilledBase, "A_A");
        else
            for (unsigned char c : std::string("A_A")) glCallList(kMainFilledBase + c);
        return CaptureImage(ctx_);
    };
    UseGlyphTextures(false);  // the first glyph from its shape, so the pictures compare
    const RgbaImage lists = draw(false), run = draw(true);
    UseGlyphTextures(true);
    EXPECT_GT(BoxOfColour(run, {255, 0, 0}, 10).count, 200);
    EXPECT_LE(DifferingPixels(lists, run, 8), 4);
}

// Each list ends with the advance that the metrics report, in em units.
TEST_F(RenderGlyphLists, ListsAdvanceByTheReportedCellIncrement) {
    OutlineFont font;
    ASSERT_TRUE(font.select("Liberation Sans"));
    GlyphMetricsFloat metrics[3];
    ASSERT_TRUE(font.buildLists('A', 3, 9100, 0, 0, GlyphFormat::Lines, metrics));
    // Liberation Sans matches Arial's metrics: A is 1366/2048 em wide.
    EXPECT_NEAR(metrics[0].cellIncX, 1366.0 / 2048, 1e-4);
    EXPECT_FLOAT_EQ(metrics[0].cellIncY, 0);
    EXPECT_GT(metrics[0].blackBoxX, 0.5f);
    EXPECT_NEAR(metrics[0].originY, metrics[0].blackBoxY, 1e-3);  // sits on the baseline
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glCallList(9100);
    glCallList(9101);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_NEAR(m[12], metrics[0].cellIncX + metrics[1].cellIncX, 1e-5);
    EXPECT_FLOAT_EQ(m[13], 0);
}

TEST(StrToByteArray, CopiesCutsAndTerminates) {
    uint8_t field[32];
    std::fill(std::begin(field), std::end(field), 0xEE);
    EXPECT_EQ(StrToByteArray(field, "qolmfd"), 0);
    StrToByteArray(field, "arial");
    EXPECT_STREQ(reinterpret_cast<const char*>(field), "arial");

    StrToByteArray(field, "");
    EXPECT_STREQ(reinterpret_cast<const char*>(field), "arial");

    const std::string longName(40, 'x');
    std::fill(std::begin(field), std::end(field), 0xEE);
    StrToByteArray(field, longName);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(field)), std::string(31, 'x'));
    EXPECT_EQ(field[31], 0);
}

}  // namespace

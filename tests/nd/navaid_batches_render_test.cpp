// The navaid symbols drawn in batches: the same picture as the lists compiled label by
// label, lists 95 to 98 still drawing it for any caller, and labels outside the clip not sent.
#include <iterator>
#include <vector>

#include "gl/colours.h"
#include "gl/glyph_runs.h"
#include "gl/list_numbers.h"
#include "gl/map_labels.h"
#include "gl/relist.h"
#include "nd/navaid_database.h"
#include "nd/nd_frame.h"
#include "nd/nd_lists.h"
#include "nd_fixture.h"

namespace {

class NavaidBatches : public RenderNdFixture {
  protected:
    void SetUp() override {
        RenderNdFixture::SetUp();
        Sim.Heading = 200;  // the map turned, so the labels are kept upright by the lists
        Sim.ApHeading = 200;
        Nav.NdOrientation = "HM";
        UseNavaidDatabase(TwelveNavaids());
    }
    void TearDown() override {
        UseNavaidBatches(true);
        UseGlyphTextures(true);
    }

    RgbaImage frame(bool batches) {
        UseNavaidBatches(batches);
        Nav.NavaidBoxLat = -99.0;
        LoadNavaids();
        return drawOnly();
    }
    RgbaImage drawOnly() {
        glClear(GL_COLOR_BUFFER_BIT);
        crtND(0, 0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return capture();
    }
    static int magenta(const RgbaImage& image) {
        return BoxOfColour(image, {255, 0, 255}, 40).count;
    }
    // How many values the labels send, in feedback mode (which reports every primitive sent
    // inside the view volume, scissored or not).
    static GLint sent(const std::vector<MapLabel>& labels) {
        std::vector<GLfloat> buffer(1 << 20);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        glNavTexts(labels, 10);
        return glRenderMode(GL_RENDER);
    }
};

}  // namespace

// Batches draw the labels where the lists compiled label by label draw them: from the glyph
// shapes alike, and from the glyph textures with the same weight of ink give or take a fifth
// (the textures fit small labels to the pixels; the lists hold the glyphs' shapes).
TEST_F(NavaidBatches, DrawTheSamePictureAsPerNavaidLists) {
    struct Case {
        int16_t mode;
        double fontFactor;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 1}, Case{1, 2}, Case{2, 2}}) {
        Display.NDMode = c.mode;
        Settings.NavFontFactor = c.fontFactor;
        UseGlyphTextures(false);
        const RgbaImage perNavaid = frame(false);
        const RgbaImage shapes = frame(true);
        UseGlyphTextures(true);
        const RgbaImage batched = frame(true);
        const std::string name = "navaid_batch_mode" + std::to_string(c.mode) + "_font" +
                                 std::to_string(int(c.fontFactor));
        SaveTestImage(perNavaid, name + "_lists");
        SaveTestImage(batched, name);
        ASSERT_GT(magenta(perNavaid), 100) << name << ": the fixture navaids are shown";
        EXPECT_LE(DifferingPixels(perNavaid, shapes), 30) << name;
        EXPECT_NEAR(magenta(batched), magenta(perNavaid), magenta(perNavaid) / 5) << name;
    }
}

TEST_F(NavaidBatches, ListsNinetyFiveToNinetyEightStillDrawTheSymbols) {
    Display.NDMode = 1;
    UseGlyphTextures(false);  // the lists hold the glyphs' shapes
    const RgbaImage batched = frame(true);
    UseNavaidBatches(false);  // the ND now calls the lists the selection compiled
    const RgbaImage listed = drawOnly();
    ASSERT_GT(magenta(batched), 100);
    EXPECT_LE(DifferingPixels(batched, listed), 30);
}

// In feedback mode every primitive sent inside the view volume is reported, scissored or not.
TEST_F(NavaidBatches, LabelsOutsideTheScissorBoxAreNotSent) {
    Sim.Heading = 0;  // labels upright in this unturned frame
    CompileMapTransformLists();
    glScissor(kSide / 2 - 50, kSide / 2 - 50, 100, 100);
    const MapLabel inside{"INSID", 10, 10, 11};
    const MapLabel beyondRight{"RIGHT", 120, 0, 11}, beyondBelow{"BELOW", 0, -90, 1};
    const MapLabel reaching{"REACH", -80, 0, 11};  // its text reaches into the box
    const GLint alone = sent({inside});
    ASSERT_GT(alone, 0);
    EXPECT_EQ(sent({inside, beyondRight, beyondBelow}), alone);
    EXPECT_GT(sent({inside, reaching}), alone);
}

// A label's symbol and text are each tested by their own ink: a diamond 20 units right of the
// box (its text further right) is not sent, nor a label inside the box but beyond the disc a
// mask leaves open.
TEST_F(NavaidBatches, InkBeyondTheBoxOrTheOpenDiscIsNotSent) {
    Sim.Heading = 0;
    CompileMapTransformLists();
    glScissor(kSide / 2 - 50, kSide / 2 - 50, 100, 100);
    const MapLabel inside{"IN", 0, 0, 11}, nearRight{"NEAR", 70, 0, 11};
    const MapLabel corner{"CORNR", 30, 30, 1};
    const GLint alone = sent({inside});
    ASSERT_GT(alone, 0);
    EXPECT_EQ(sent({inside, nearRight}), alone);
    const GLint withCorner = sent({inside, corner});
    EXPECT_GT(withCorner, alone);
    {
        const MapLabelDisc open(0, 0, 20);
        EXPECT_EQ(sent({inside, corner}), alone);
        const MapLabelDisc wider(0, 0, 45);  // the corner's circle reaches into this one
        EXPECT_EQ(sent({inside, corner}), withCorner);
    }
    EXPECT_EQ(sent({inside, corner}), withCorner);  // the disc ends with its scope
}

// Every symbol kind, shifted ones too, in a turned frame: the batch draws the pixels its list
// draws and leaves the line width the lists leave.
TEST_F(NavaidBatches, EverySymbolKindDrawsAsItsList) {
    CompileMapTransformLists();  // labels upright against the heading of 200
    Settings.NavFontFactor = 2;
    std::vector<MapLabel> labels;
    const float kinds[] = {0, 1, 2, 3, 4, 5, 6, 9, 11, 13, 20, 21, 22};
    for (size_t i = 0; i < std::size(kinds); ++i)
        labels.push_back({"AB", -180 + 90.0f * static_cast<float>(i % 5),
                          -150 + 100.0f * static_cast<float>(i / 5), kinds[i]});
    auto draw = [&](bool batches, GLfloat& widthAfter) {
        UseSymbolBatches(batches);
        glClear(GL_COLOR_BUFFER_BIT);
        glPushMatrix();
        glRotatef(200, 0, 0, 1);  // the map frame turned by the heading
        glNavMagenta();
        glLineWidth(3);
        glNavTexts(labels, 10);
        glPopMatrix();
        glGetFloatv(GL_LINE_WIDTH, &widthAfter);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return capture();
    };
    GLfloat listedWidth = 0, batchedWidth = 0;
    const RgbaImage listed = draw(false, listedWidth);
    const RgbaImage batched = draw(true, batchedWidth);
    UseSymbolBatches(true);
    SaveTestImage(batched, "navaid_symbol_kinds");
    ASSERT_GT(magenta(listed), 500);
    // Vertices placed on the CPU round apart from the list's matrices on a few edge pixels.
    EXPECT_LE(DifferingPixels(listed, batched), 12);
    EXPECT_EQ(batchedWidth, listedWidth);
}

// A symbol list compiled anew by something else is called again, not drawn from the data
// kept for what it held before.
TEST_F(NavaidBatches, AListCompiledAnewIsCalledInsteadOfItsOldData) {
    Sim.Heading = 0;
    CompileMapTransformLists();
    CompileList(ListId::NavDiamond, [] { glRectf(-1, -1, 1, 1); });
    glNavMagenta();
    const std::vector<MapLabel> fix = {{"FIX", 0, 0, 11}};
    glNavTexts(fix, 10);
    const RgbaImage image = capture();
    CompileList(ListId::NavDiamond, BuildNavDiamond);
    // A unit is about 13 pixels: the square's corner lies outside the diamond and the text.
    EXPECT_TRUE(ColourNear(at(image, -9, -9), {255, 0, 255}, 40));
}

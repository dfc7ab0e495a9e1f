// The navaid symbols drawn in batches: the same picture as the lists compiled label by
// label, lists 95 to 98 still drawing it for any caller, and labels outside the clip not sent.
#include <vector>

#include "gl/map_labels.h"
#include "nd/navaid_database.h"
#include "nd/nd_frame.h"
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
    void TearDown() override { UseNavaidBatches(true); }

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
    static int differing(const RgbaImage& a, const RgbaImage& b) {
        int n = 0;
        for (size_t i = 0; i + 3 < a.pixels.size(); i += 4)
            for (size_t c = 0; c < 3; ++c)
                if (std::abs(a.pixels[i + c] - b.pixels[i + c]) > 24) {
                    ++n;
                    break;
                }
        return n;
    }
    static int magenta(const RgbaImage& image) {
        return BoxOfColour(image, {255, 0, 255}, 40).count;
    }
};

}  // namespace

// Small labels come from the glyph shapes either way; large ones come from the glyph
// textures in batches, which differ from the shapes only on the edges of the letters.
TEST_F(NavaidBatches, DrawTheSamePictureAsPerNavaidLists) {
    struct Case {
        int16_t mode;
        double fontFactor;
        int mostDiffering;
    };
    for (const Case& c : {Case{1, 1, 30}, Case{2, 1, 30}, Case{1, 2, 600}, Case{2, 2, 600}}) {
        Display.NDMode = c.mode;
        Settings.NavFontFactor = c.fontFactor;
        const RgbaImage perNavaid = frame(false);
        const RgbaImage batched = frame(true);
        const std::string name = "navaid_batch_mode" + std::to_string(c.mode) + "_font" +
                                 std::to_string(int(c.fontFactor));
        SaveTestImage(perNavaid, name + "_lists");
        SaveTestImage(batched, name);
        ASSERT_GT(magenta(perNavaid), 100) << name << ": the fixture navaids are shown";
        EXPECT_LE(differing(perNavaid, batched), c.mostDiffering) << name;
        EXPECT_NEAR(magenta(batched), magenta(perNavaid), magenta(perNavaid) / 5) << name;
    }
}

TEST_F(NavaidBatches, ListsNinetyFiveToNinetyEightStillDrawTheSymbols) {
    Display.NDMode = 1;
    const RgbaImage batched = frame(true);
    UseNavaidBatches(false);  // the ND now calls the lists the selection compiled
    const RgbaImage listed = drawOnly();
    ASSERT_GT(magenta(batched), 100);
    EXPECT_LE(differing(batched, listed), 30);
}

// In feedback mode every primitive sent inside the view volume is reported, scissored or not.
TEST_F(NavaidBatches, LabelsOutsideTheScissorBoxAreNotSent) {
    Sim.Heading = 0;  // labels upright in this unturned frame
    CompileMapTransformLists();
    glScissor(kSide / 2 - 50, kSide / 2 - 50, 100, 100);
    auto sent = [](std::vector<MapLabel> labels) {
        std::vector<GLfloat> buffer(1 << 20);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        glNavTexts(labels, 10);
        return glRenderMode(GL_RENDER);
    };
    const MapLabel inside{"INSID", 10, 10, 11};
    const MapLabel beyondRight{"RIGHT", 120, 0, 11}, beyondBelow{"BELOW", 0, -90, 1};
    const MapLabel reaching{"REACH", -80, 0, 11};  // its text reaches into the box
    const GLint alone = sent({inside});
    ASSERT_GT(alone, 0);
    EXPECT_EQ(sent({inside, beyondRight, beyondBelow}), alone);
    EXPECT_GT(sent({inside, reaching}), alone);
}

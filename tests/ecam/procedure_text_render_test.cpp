// The procedure text drawn on the E/WD warning area: colours, underline, the right-hand
// column after "#", and the overflow arrow, checked by pixels and reviewed reference images.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "core/state/ecam_state.h"
#include "ecam/warnings/procedure_text_draw.h"
#include "gl/kit.h"
#include "gl/kit_fixture.h"
#include "support/render_check.h"

namespace {

// The warning area from x -205 to 45 and y -120 to -15, two pixels a unit.
constexpr double kLeft = -205, kBottom = -120, kScale = 2;
constexpr int kWidth = 500, kHeight = 210;
constexpr Rgb kAmber{255, 179, 0}, kRed{255, 51, 51}, kGreen{26, 255, 26};

class RenderProcedureText : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        context_ = new OffscreenContext;
        if (!context_->create(kWidth, kHeight)) return;
        ResetKitRecords(kWidth);
        fonts_ = new ShippedFonts;
    }
    static void TearDownTestSuite() {
        delete fonts_;
        delete context_;
        fonts_ = nullptr;
        context_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(MadeCurrent(context_));
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(kLeft, kLeft + kWidth / kScale, kBottom, kBottom + kHeight / kScale, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_SCISSOR_TEST);
    }

    RgbaImage Draw(const std::string& text, bool* hash = nullptr) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glWhite();
        const bool seen = DrawMsgText(text);
        if (hash) *hash = seen;
        return CaptureImage(*context_);
    }
    // Pixel column and row of a unit point.
    static int Px(double x) { return static_cast<int>((x - kLeft) * kScale); }
    static int Py(double y) { return static_cast<int>(kHeight - (y - kBottom) * kScale); }

    static OffscreenContext* context_;
    static ShippedFonts* fonts_;
};

OffscreenContext* RenderProcedureText::context_ = nullptr;
ShippedFonts* RenderProcedureText::fonts_ = nullptr;

TEST_F(RenderProcedureText, AmberTitleUnderlinedAtRowOne) {
    bool hash = true;
    const RgbaImage image = Draw("auAUTO FLTn A/THR OFF|", &hash);
    SaveTestImage(image, "procedure_amber_title");
    EXPECT_FALSE(hash);
    const PixelBox amber = BoxOfColour(image, kAmber, 40);
    ASSERT_FALSE(amber.empty());
    EXPECT_NEAR(amber.left, Px(-200), 3) << "the first cell starts at x -200";
    EXPECT_LT(amber.right, Px(-200 + 18 * 5.25) + 2) << "eighteen cells, nothing after the bar";
    EXPECT_GE(amber.top, Py(-35 + 10)) << "row 1 lies at y -35";
    EXPECT_LE(amber.bottom, Py(-35 - 4));
    // The underline runs below "AUTO FLT" (cells 1 to 8) and stops before " A/THR OFF".
    int underlined = 0, beyond = 0;
    for (int x = 0; x < kWidth; ++x)
        for (int y = Py(-35) + 1; y <= amber.bottom; ++y)
            if (ColourNear(PixelAt(image, x, y), kAmber, 40)) {
                if (x < Px(-200 + 8 * 5.25)) ++underlined;
                if (x > Px(-200 + 9 * 5.25)) ++beyond;
            }
    EXPECT_GT(underlined, 40);
    EXPECT_EQ(beyond, 0);
    EXPECT_EQ(CompareWithReference(image, "procedure_amber_title"), "");
}

TEST_F(RenderProcedureText, HashPutsRedLandAsapAtTheTopOfTheRightColumn) {
    bool hash = false;
    const RgbaImage image = Draw("#%rLAND ASAP%aF/CTL", &hash);
    SaveTestImage(image, "procedure_land_asap");
    EXPECT_TRUE(hash);
    const PixelBox red = BoxOfColour(image, kRed, 40);
    const PixelBox amber = BoxOfColour(image, kAmber, 40);
    ASSERT_FALSE(red.empty());
    ASSERT_FALSE(amber.empty());
    EXPECT_NEAR(red.left, Px(-24.125), 3);
    EXPECT_NEAR(amber.left, Px(-24.125), 3);
    EXPECT_GE(red.top, Py(-25));
    EXPECT_LE(red.bottom, Py(-35) + 2) << "LAND ASAP on row 1";
    EXPECT_GE(amber.top, Py(-35)) << "F/CTL on row 2";
    EXPECT_LE(amber.bottom, Py(-45) + 2);
    EXPECT_EQ(CompareWithReference(image, "procedure_land_asap"), "");
}

TEST_F(RenderProcedureText, NineRowsShowSevenAndTheOverflowArrow) {
    std::string text;
    for (int row = 1; row <= 9; ++row)
        text += "g" + std::string(3, static_cast<char>('0' + row)) + "|";
    const RgbaImage image = Draw(text);
    SaveTestImage(image, "procedure_overflow");
    // Rows 1 to 7 in green from y -35 down to y -95; nothing of rows 8 and 9 at x -200.
    for (int row = 1; row <= 7; ++row) {
        const PixelBox cell = [&] {
            PixelBox b;
            for (int x = Px(-200); x < Px(-200 + 3 * 5.25); ++x)
                for (int y = Py(-35 - (row - 1) * 10 + 8); y < Py(-35 - (row - 1) * 10); ++y)
                    if (ColourNear(PixelAt(image, x, y), kGreen, 40)) ++b.count;
            return b;
        }();
        EXPECT_GT(cell.count, 10) << "row " << row;
    }
    for (int x = Px(-200); x < Px(-180); ++x)
        for (int y = Py(-97); y < kHeight; ++y)
            ASSERT_FALSE(ColourNear(PixelAt(image, x, y), kGreen, 40))
                << "rows 8 and 9 are not drawn";
    EXPECT_TRUE(ColourNear(PixelAt(image, Px(-36), Py(-97)), kGreen, 60)) << "arrow stem";
    EXPECT_TRUE(ColourNear(PixelAt(image, Px(-40.5), Py(-92)), {0, 0, 0}, 10)) << "arrow box";
    EXPECT_EQ(CompareWithReference(image, "procedure_overflow"), "");
}

TEST_F(RenderProcedureText, TheEmptyTextDrawsNothing) {
    bool hash = true;
    const RgbaImage image = Draw("", &hash);
    EXPECT_FALSE(hash);
    EXPECT_TRUE(BoxOfColour(image, {255, 255, 255}, 10).empty());
}

}  // namespace

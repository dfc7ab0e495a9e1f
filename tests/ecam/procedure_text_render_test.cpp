// The procedure text drawn on the E/WD warning area: colours, underline, the right-hand
// column after "#", and the overflow arrow, checked by pixels and reviewed reference images.
#include <gtest/gtest.h>

#include <string>

#include "warning_area_canvas.h"

namespace {

using namespace warning_area;

constexpr Rgb kAmber{255, 179, 0}, kRed{255, 51, 51}, kGreen{26, 255, 26};

class RenderProcedureText : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { Canvas::Open(); }
    static void TearDownTestSuite() { Canvas::Close(); }
    void SetUp() override { ASSERT_TRUE(Canvas::Select()); }

    static RgbaImage Draw(const std::string& text, bool* hash = nullptr) {
        return Canvas::Draw(text, hash);
    }
};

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

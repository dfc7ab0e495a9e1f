// The ECAM fixed symbols as a picture, against its reference image.
#include <gtest/gtest.h>

#include "gl/tools/list_sheet.h"
#include "gl/tools/sheet_check.h"
#include "support/render_check.h"

TEST(RenderListSheets, EcamSheetMatchesItsReferenceImage) {
    for (const char* name : {"ecam"}) EXPECT_EQ(CheckSheetAgainstReference(name), "") << name;
}

TEST(RenderListSheets, ColoursOfTheDialFramesArriveOnScreen) {
    // One EGT dial frame alone: white arc, pure red limit sector, black readout box.
    const RgbaImage image = RenderOneList(2002, 40, 400);
    ASSERT_FALSE(image.pixels.empty());
    // 400 pixels over 80 units: 5 pixels a unit, origin at (200, 200), rows top first.
    auto at = [&](double x, double y) {
        return PixelAt(image, static_cast<int>(200 + 5 * x), static_cast<int>(200 - 5 * y));
    };
    EXPECT_TRUE(ColourNear(at(0, 30), {255, 255, 255}, 40)) << "arc at the top";
    const PixelBox red = BoxOfColour(image, {255, 0, 0}, 40);
    ASSERT_FALSE(red.empty());
    // The sector spans 40 to 50 degrees between radius 28 and 30: x 18 to 23, y 18 to 23.
    EXPECT_NEAR(red.left, 200 + 5 * 18, 6);
    EXPECT_NEAR(red.right, 200 + 5 * 23, 6);
    EXPECT_NEAR(red.top, 200 - 5 * 23, 6);
    EXPECT_NEAR(red.bottom, 200 - 5 * 18, 6);
    EXPECT_TRUE(BoxOfColour(image, {255, 51, 51}, 10).empty()) << "not the kit's red";
}

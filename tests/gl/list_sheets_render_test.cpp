// The fixed symbols as pictures: each sheet of static lists against its reference image.
#include <gtest/gtest.h>

#include "gl/tools/list_sheet.h"
#include "support/render_check.h"

TEST(RenderListSheets, EverySheetMatchesItsReferenceImage) {
    for (const Sheet& sheet : StandardSheets()) {
        std::string error;
        const RgbaImage image = RenderSheet(sheet, 160, LUMENFOLD_BIN_DIR, &error);
        ASSERT_FALSE(image.pixels.empty()) << error;
        SaveTestImage(image, "lists_" + sheet.name);
        EXPECT_EQ(CompareWithReference(image, "lists_" + sheet.name), "");
    }
}

TEST(RenderListSheets, ColoursOfTheDialFramesArriveOnScreen) {
    // One EGT dial frame alone: white arc, pure red limit sector, black readout box.
    Sheet sheet{"probe", 1, {}};
    SheetCell cell;
    cell.id = 2002;
    cell.half = 40;
    sheet.cells.push_back(cell);
    const RgbaImage image = RenderSheet(sheet, 400, LUMENFOLD_BIN_DIR);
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

TEST(RenderListSheets, AltimeterDigitsStandOnTheirMarks) {
    // The dial alone, 2 pixels a unit, origin at the image centre (220, 220).
    Sheet sheet{"probe", 1, {}};
    SheetCell cell;
    cell.id = 700;
    cell.half = 110;
    sheet.cells.push_back(cell);
    const RgbaImage image = RenderSheet(sheet, 440, LUMENFOLD_BIN_DIR);
    ASSERT_FALSE(image.pixels.empty());
    // Left end of each digit's baseline: 70 units out on its mark's angle, moved 5 left
    // and 5 down.
    struct Digit {
        double x, y;
    };
    for (const Digit d : {Digit{-5, 65}, Digit{36.145, 51.6312}, Digit{-46.145, 51.6312}}) {
        int left = 10000, bottom = -1;
        for (int py = 0; py < image.height; ++py)
            for (int px = 0; px < image.width; ++px) {
                const double x = (px - 220) / 2.0, y = (220 - py) / 2.0;
                if (x < d.x - 3 || x > d.x + 14 || y < d.y - 3 || y > d.y + 17) continue;
                if (!ColourNear(PixelAt(image, px, py), {255, 255, 255}, 60)) continue;
                left = std::min(left, px);
                bottom = std::max(bottom, py);
            }
        ASSERT_GE(bottom, 0) << "no digit near (" << d.x << ", " << d.y << ")";
        EXPECT_NEAR((left - 220) / 2.0, d.x, 2.5) << "digit at " << d.x;
        EXPECT_NEAR((220 - bottom) / 2.0, d.y, 1.5) << "digit at " << d.x;
    }
}

// The PFD and standby fixed symbols as pictures, against their reference images.
#include <gtest/gtest.h>

#include <algorithm>

#include "gl/tools/list_sheet.h"
#include "gl/tools/sheet_check.h"
#include "support/render_check.h"

TEST(RenderListSheets, PfdAndStandbySheetsMatchTheirReferenceImages) {
    for (const char* name : {"pfd", "standby"})
        EXPECT_EQ(CheckSheetAgainstReference(name), "") << name;
}

TEST(RenderListSheets, AltimeterDigitsStandOnTheirMarks) {
    // The dial alone, 2 pixels a unit, origin at the image centre (220, 220).
    const RgbaImage image = RenderOneList(700, 110, 440);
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

// The heading tape drawn offscreen: labels and ticks near north, the track diamond, the
// selected heading as a triangle or as digits, the ILS course and the HDG flag.
#include "core/state/panel_state.h"
#include "pfd/pfd_tapes_api.h"
#include "tape_fixture.h"

namespace {

constexpr double kY = -270;  // the tape's origin in the PFD
constexpr Rgb kCyan{0, 255, 255}, kMagenta{255, 26, 255}, kRed{255, 51, 51}, kGreen{26, 255, 26};

class RenderHeadingTape : public TapeRender {
  protected:
    void Flying(double heading) {
        Sim.Heading = heading;
        Sim.HeadingCopy = heading;
        Sim.ApHeading = heading;
        Sim.RadioAltSmooth = 3000;
    }
    RgbaImage draw() {
        clear();
        crtPFDHdg(0, kY);
        return capture();
    }
    static PixelBox Box(const RgbaImage& image, int left, int bottom, int right, int top,
                        Rgb colour) {
        return BoxOfColour(crop(image, left, bottom, right, top), colour, 40);
    }
};

}  // namespace

TEST_F(RenderHeadingTape, NearNorthWithTrackAndSelectedHeading) {
    Flying(355);
    Sim.HeadingCopy = 358;  // drift to the right: the diamond 12 units right
    Sim.ApHeading = 5;      // 10 degrees right: the triangle at 40
    const RgbaImage image = draw();
    SaveTestImage(image, "heading-tape-355");
    EXPECT_EQ(CompareWithReference(crop(image, -120, -200, 120, -120), "pfd_hdg_355"), "");
    const PixelBox triangle = Box(image, 20, kY + 110, 60, kY + 130, kCyan);
    ASSERT_FALSE(triangle.empty());
    EXPECT_NEAR(20 + (triangle.left + triangle.right) / 2.0, 40, 2);
    const PixelBox diamond = Box(image, 0, kY + 96, 30, kY + 109, kGreen);
    ASSERT_FALSE(diamond.empty());
    EXPECT_NEAR((diamond.left + diamond.right) / 2.0, 12, 2);
}

TEST_F(RenderHeadingTape, SelectedHeadingOffTheScaleShowsItsDigits) {
    Flying(90);
    Sim.ApHeading = 130;  // 40 degrees right: digits at the right end
    EXPECT_FALSE(Box(draw(), 80, kY + 112, 120, kY + 132, kCyan).empty());
    Sim.ApHeading = 50;  // 40 degrees left: digits at the left end
    EXPECT_FALSE(Box(draw(), -100, kY + 112, -70, kY + 132, kCyan).empty());
    AutoFlight.FDOn = -1;
    Sim.RadioAltSmooth = 20;  // nothing below 50 ft with a flight director on
    EXPECT_TRUE(Box(draw(), -120, kY + 95, 120, kY + 140, kCyan).empty());
}

TEST_F(RenderHeadingTape, IlsCourseAsPointerOrDigitsInABox) {
    Flying(90);
    Sim.fsNavsOut1 = 2;
    Sim.IlsCourse = 100;  // 10 degrees right: the magenta bar at 40
    const PixelBox bar = Box(draw(), 0, kY + 85, 80, kY + 110, kMagenta);
    ASSERT_FALSE(bar.empty());
    EXPECT_NEAR((bar.left + bar.right) / 2.0, 40, 3);
    Sim.IlsCourse = 130;  // 40 degrees right: digits in a box at the right end
    const RgbaImage boxed = draw();
    SaveTestImage(boxed, "heading-tape-ils-box");
    EXPECT_FALSE(Box(boxed, 85, kY + 80, 116, kY + 96, kMagenta).empty());
    Panel.LsOn = -1;
    EXPECT_TRUE(Box(draw(), -120, kY + 80, 120, kY + 110, kMagenta).empty());
}

TEST_F(RenderHeadingTape, HeadingFlag) {
    Flying(90);
    AutoFlight.PfdFlagMask = 8;
    const RgbaImage image = draw();
    EXPECT_FALSE(Box(image, -20, kY + 85, 20, kY + 105, kRed).empty());
    EXPECT_TRUE(BoxOfColour(crop(image, -100, kY + 80, 100, kY + 110), {51, 51, 51}, 10).empty());
}

// The altitude tape drawn offscreen: the rolling drum and leading digits, the strip and
// labels, the selected altitude, the barometric reference and the ground reference.
#include "core/state/panel_state.h"
#include "pfd/pfd_tapes_api.h"
#include "tape_fixture.h"

namespace {

constexpr double kX = 120;  // the tape's origin in the PFD
constexpr Rgb kGreen{26, 255, 26}, kCyan{0, 255, 255}, kYellow{255, 255, 0}, kRed{255, 51, 51},
    kDimYellow{179, 179, 0};

class RenderAltitudeTape : public TapeRender {
  protected:
    // Level in flight at `altitude`, QNH 29.92, selected altitude far above.
    void Cruise(double altitude) {
        Sim.Altitude = altitude;
        Sim.RadioAltSmooth = 2500;
        Sim.ApAltitude = 36000;
        Sim.BaroInHg = 29.92;
        Display.BaroSelected = 29.92;
        TypeData.AircraftType = "A320";
    }
    RgbaImage draw() {
        clear();
        crtPFDAlt(kX, 0);
        return capture();
    }
    // Rows of the given colour in a column band of the tape, as PFD y values.
    static PixelBox Box(const RgbaImage& image, double left, double bottom, double right,
                        double top, Rgb colour) {
        return BoxOfColour(crop(image, static_cast<int>(left), static_cast<int>(bottom),
                                static_cast<int>(right), static_cast<int>(top)),
                           colour, 40);
    }
};

}  // namespace

TEST_F(RenderAltitudeTape, DrumRollsTheHundredsOverTheLast20Feet) {
    struct Case {
        double altitude;
        const char* name;
    };
    for (const Case& c :
         {Case{1285, "pfd_alt_1285"}, Case{9990, "pfd_alt_9990"}, Case{450, "pfd_alt_450"}}) {
        Cruise(c.altitude);
        const RgbaImage image = draw();
        SaveTestImage(image, std::string("altitude-tape-") + c.name);
        EXPECT_EQ(CompareWithReference(crop(image, 100, -200, 200, 150), c.name), "") << c.altitude;
    }
}

TEST_F(RenderAltitudeTape, LeadingDigitsStandStillBelow80AndRollAbove) {
    // 1250: the hundreds stand in the window: green only between y -5 and 13.
    Cruise(1250);
    PixelBox still = Box(draw(), kX, -15, kX + 30, 15, kGreen);
    ASSERT_FALSE(still.empty());
    // 1285: the 2 moves down and the 3 enters from above: green above the window's middle.
    Cruise(1285);
    PixelBox rolling = Box(draw(), kX + 17, -15, kX + 30, 15, kGreen);
    ASSERT_FALSE(rolling.empty());
    EXPECT_LT(rolling.top, 30 - 13) << "a digit enters from above";
    // 450: neither a thousands nor a ten-thousands digit.
    Cruise(450);
    EXPECT_TRUE(Box(draw(), kX, -10, kX + 17, 15, kGreen).empty());
}

TEST_F(RenderAltitudeTape, ThousandsDigitRollsOutDownwardBelow1000Feet) {
    // 990: the hundreds and thousands roll together; the thousands 0 leaves the window's
    // lower half while the 1 enters its upper half.
    Cruise(990);
    const RgbaImage image = draw();
    SaveTestImage(image, "altitude-tape-990");
    EXPECT_FALSE(Box(image, kX + 9, -7, kX + 18, 2, kGreen).empty()) << "the 0 rolling out";
    EXPECT_FALSE(Box(image, kX + 9, 4, kX + 18, 9, kGreen).empty()) << "the 1 rolling in";
    // 950: no thousands digit yet.
    Cruise(950);
    EXPECT_TRUE(Box(draw(), kX + 9, -15, kX + 18, 15, kGreen).empty());
}

TEST_F(RenderAltitudeTape, SelectedAltitudeBracketOrReadout) {
    // 400 ft above: the bracket at 80 units up; 480 ft above: neither bracket nor readout.
    Cruise(5000);
    Sim.ApAltitude = 5400;
    EXPECT_FALSE(Box(draw(), kX - 6, 55, kX + 16, 105, kCyan).empty());
    Sim.ApAltitude = 5480;
    const RgbaImage none = draw();
    EXPECT_TRUE(Box(none, kX - 6, 20, kX + 16, 118, kCyan).empty());
    EXPECT_TRUE(Box(none, kX, 122, kX + 50, 145, kCyan).empty());
    Sim.ApAltitude = 5490;
    EXPECT_FALSE(Box(draw(), kX, 122, kX + 50, 145, kCyan).empty()) << "readout above the tape";
}

TEST_F(RenderAltitudeTape, BaroReferenceInHectopascalsAndTheQnhBoxAboveTransition) {
    Cruise(19000);
    Panel.BaroHpa = -1;
    now = 1000.2;  // first half of the second: the box is shown
    const RgbaImage image = draw();
    SaveTestImage(image, "altitude-tape-qnh-hpa");
    EXPECT_FALSE(Box(image, kX - 6, -160, kX + 66, -140, kYellow).empty()) << "flashing QNH box";
    EXPECT_EQ(CompareWithReference(crop(image, 100, -200, 200, -130), "pfd_alt_qnh_hpa"), "");
    now = 1000.7;
    EXPECT_TRUE(Box(draw(), kX - 6, -160, kX + 66, -140, kYellow).empty());
}

TEST_F(RenderAltitudeTape, TransitionAltitudeClimbingAndLevelDescending) {
    // The transition altitude (feet) counts while climbing, the level (hundreds of feet)
    // while descending and whenever the altitude is 0; 18000 ft when neither is known.
    struct Case {
        double verticalSpeed;
        int32_t transitionAlt;
        int16_t transitionLevel;
        int32_t feet;
    };
    for (const Case& c :
         {Case{500, 0, 50, 5000}, Case{500, 7000, 50, 7000}, Case{-500, 7000, 50, 5000},
          Case{-500, 7000, 0, 7000}, Case{500, 0, 0, 18000}, Case{0, 0, -60, 6000}}) {
        Cruise(6000);
        Sim.VerticalSpeed = c.verticalSpeed;
        CduData.TransitionAlt = c.transitionAlt;
        CduData.TransitionLevel = c.transitionLevel;
        now = 1000.2;
        const bool box = !Box(draw(), kX - 6, -160, kX + 66, -140, kYellow).empty();
        EXPECT_EQ(PfdTapes.TransitionAltitude, c.feet)
            << c.verticalSpeed << " " << c.transitionAlt << " " << c.transitionLevel;
        EXPECT_EQ(box, c.feet < 6000) << "QNH box above the transition, " << c.feet;
    }
}

TEST_F(RenderAltitudeTape, StdBoxFlashesInADescentBelowTheTransitionLevel) {
    Cruise(15000);
    SimFlags.BaroStd = 0;
    AutoFlight.BaroStdCapt = -1;
    Sim.VerticalSpeed = -1500;
    Sim.ApAltitude = 5000;
    now = 1000.2;
    EXPECT_FALSE(Box(draw(), kX - 5, -161, kX + 36, -140, kYellow).empty());
    now = 1000.7;
    EXPECT_TRUE(Box(draw(), kX - 5, -161, kX + 36, -140, kYellow).empty());
}

TEST_F(RenderAltitudeTape, AltitudeAlertDimsTheWindowInTheSecondHalfOfEachSecond) {
    Cruise(5000);
    Sim.ApAltitude = 5500;
    Panel.LsOn = -1;
    now = 1000.7;
    EXPECT_FALSE(Box(draw(), kX + 31, -16, kX + 51, 16, kDimYellow).empty());
    now = 1000.2;
    EXPECT_TRUE(Box(draw(), kX + 31, -16, kX + 51, 16, kDimYellow).empty());
}

TEST_F(RenderAltitudeTape, GroundReferenceAndMinimumBarNearTheGround) {
    Cruise(900);
    Sim.RadioAltSmooth = 300;
    TypeData.AircraftType = "A330-300";
    SimFlags.PeerVersion3 = 1;
    CduData.Minimum = -700;  // a minimum descent altitude of 700 ft: 200 ft below, 40 units
    const RgbaImage image = draw();
    SaveTestImage(image, "altitude-tape-ground");
    const PixelBox bar = Box(image, kX + 31, -60, kX + 37, 0, kCyan);
    ASSERT_FALSE(bar.empty());
    EXPECT_NEAR(-bar.bottom - 1, -40, 2) << "lower edge 40 units below";
    EXPECT_FALSE(Box(image, kX + 31, -120, kX + 36, -62, kRed).empty()) << "ground from 60 below";
    EXPECT_TRUE(Box(image, kX + 31, -55, kX + 36, -5, kRed).empty());
}

TEST_F(RenderAltitudeTape, FlagAndWrongSide) {
    Cruise(5000);
    AutoFlight.PfdFlagMask = 4;
    const RgbaImage flag = draw();
    EXPECT_FALSE(Box(flag, kX, -10, kX + 30, 10, kRed).empty()) << "ALT";
    EXPECT_TRUE(Box(flag, kX, -20, kX + 50, 20, kGreen).empty());
    AutoFlight.PfdFlagMask = 0;
    SimFlags.PfdSide = 1;
    EXPECT_TRUE(Box(draw(), kX, -20, kX + 50, 20, kGreen).empty());
}

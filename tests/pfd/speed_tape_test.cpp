// The speed tape drawn offscreen: strip and labels around 100 kt, take-off speeds, bands,
// target and trend, the flags; and the characteristic speeds it works out and publishes.
#include <cmath>

#include "speed_fixture.h"

namespace {

constexpr double kX = -170;  // the tape's origin in the PFD
constexpr Rgb kCyan{0, 255, 255}, kTick{230, 230, 230}, kGrey{51, 51, 51}, kRed{255, 51, 51},
    kAmber{255, 179, 0}, kMagenta{255, 26, 255}, kGreen{26, 255, 26}, kYellow{255, 255, 0};

}  // namespace

TEST_F(RenderSpeedTape, StripAndLabelsStayOnTheTensBelowAndAbove100Knots) {
    for (double ias : {99.0, 101.0}) {
        TakeoffRoll(ias);
        const RgbaImage image = draw();
        SaveTestImage(image, "speed-tape-" + std::to_string(static_cast<int>(ias)));
        // The 100-kt tick at 2.7 units per knot from the centre line.
        const double tick = (100 - ias) * 2.7;
        EXPECT_TRUE(colourNear(image, kX + 46, tick, kTick, 40)) << ias;
        EXPECT_TRUE(ColourNear(at(image, kX + 46, tick - 13.5), kGrey, 10)) << ias;
        EXPECT_TRUE(colourNear(image, kX + 46, tick - 27, kTick, 40)) << ias;
        EXPECT_EQ(CompareWithReference(crop(image, -185, -200, -95, 150),
                                       "pfd_speed_" + std::to_string(static_cast<int>(ias))),
                  "");
    }
}

TEST_F(RenderSpeedTape, TakeoffSpeedsMarkTheirPlacesOnTheGround) {
    TakeoffRoll(99);
    const RgbaImage image = draw();
    // V1 110 kt: a blue line from 43 to 53 at 29.7; VR 115: a blue ring at 52, 43.2.
    EXPECT_TRUE(ColourNear(at(image, kX + 46, 29.7), kCyan, 40));
    EXPECT_TRUE(ColourNear(at(image, kX + 52 + 3, 43.2), kCyan, 60));
    EXPECT_TRUE(ColourNear(at(image, kX + 52, 43.2), {0, 0, 0}, 40))
        << "black centre of the VR ring";
    // V2 120 kt: the magenta triangle's tip at (50, 56.7).
    const PixelBox magenta = BoxOfColour(crop(image, -120, 40, -100, 70), kMagenta, 40);
    EXPECT_FALSE(magenta.empty());
}

TEST_F(RenderSpeedTape, V1FarAboveShowsItsNumberInsteadOfTheMark) {
    TakeoffRoll(99);
    TypeData.V1Speed = 99 + 46;  // the mark would stand 124.2 units up, outside the window
    const RgbaImage image = draw();
    const PixelBox number = BoxOfColour(crop(image, -120, 95, -80, 125), kCyan, 40);
    EXPECT_FALSE(number.empty()) << "V1 as a number at the top";
    TakeoffRoll(99);
    TypeData.V1Speed = 99 + 45;  // neither the mark nor the number
    const RgbaImage exact = draw();
    EXPECT_TRUE(BoxOfColour(crop(exact, -120, 95, -80, 125), kCyan, 40).empty());
}

TEST_F(RenderSpeedTape, SpeedFlagReplacesTheTape) {
    TakeoffRoll(140);
    AutoFlight.PfdFlagMask = 2;
    const RgbaImage image = draw();
    SaveTestImage(image, "speed-tape-flag");
    EXPECT_TRUE(ColourNear(at(image, kX + 40, -60), {26, 51, 26}, 10));
    EXPECT_FALSE(BoxOfColour(crop(image, -170, -20, -130, 20), kRed, 40).empty()) << "SPD";
    EXPECT_TRUE(BoxOfColour(image, kYellow, 40).empty()) << "no speed index";
}

TEST_F(RenderSpeedTape, WrongSideDrawsNothing) {
    TakeoffRoll(140);
    SimFlags.PfdSide = 1;  // captain's instance asked to show the other side only
    const RgbaImage image = draw();
    EXPECT_TRUE(BoxOfColour(image, kGrey, 5).empty());
}

TEST_F(RenderSpeedTape, ApproachShowsLowSpeedBandsTargetAndTrend) {
    TakeoffRoll(135);
    Sim.OnGround = 0;
    Sim.RadioAltSmooth = 1500;
    Sim.Altitude = 2000;
    Sim.VerticalSpeed = -700;
    SetFlapLever(32);  // CONF 3
    TypeData.VssCurrent = 108;
    Sim.ApSpeed = 150;
    PfdTapes.AirborneSince = now - 600;
    RgbaImage image;
    for (int frame = 0; frame < 200; ++frame) {  // the shown speeds and the arrow settle
        now += 0.05;
        Radio.IASSample = Sim.IAS = 135 + 0.05 * frame;  // 1 kt/s
        image = draw();
    }
    SaveTestImage(image, "speed-tape-approach");
    EXPECT_EQ(CompareWithReference(crop(image, -185, -200, -95, 150), "pfd_speed_approach"), "");
    // VLS strip and alpha-protection blocks in amber below the speed, alpha max in red.
    EXPECT_FALSE(BoxOfColour(crop(image, -120, -120, -112, 0), kAmber, 40).empty());
    EXPECT_FALSE(BoxOfColour(crop(image, -120, -120, -110, 0), kRed, 40).empty());
    // Selected target 150 kt in blue (managed speed off) above the index.
    const PixelBox target = BoxOfColour(crop(image, -120, 0, -105, 30), kCyan, 40);
    EXPECT_FALSE(target.empty());
    // Rising speed: the yellow trend arrow above the index.
    EXPECT_FALSE(BoxOfColour(crop(image, -136, 5, -126, 60), kYellow, 40).empty());
}

TEST_F(RenderSpeedTape, BackupScaleIndexPointsAtTheGreenZoneAtAlphaProtection) {
    TakeoffRoll(150);
    Sim.OnGround = 0;
    Sim.RadioAltSmooth = 5000;
    Sim.Altitude = 8000;
    Systems.GpsAltMode = -1;
    PfdTapes.AirborneSince = now - 600;
    draw();  // works out VAlphaProt and VMAX
    Sim.IAS = PfdTapes.VAlphaProt;
    PfdTapes.BussOffset = 0;  // the zones start from the computed offset
    const RgbaImage image = draw();
    SaveTestImage(image, "speed-tape-backup");
    // The green zone's lower edge stands at the index.
    EXPECT_TRUE(colourNear(image, kX + 25, 2, kGreen, 40));
    EXPECT_TRUE(colourNear(image, kX + 25, -3, kRed, 40));
}

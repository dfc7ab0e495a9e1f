// The ND's track diamond of an aircraft that does not move: the data cycle's track is the
// heading, so the diamond stands at the top of the heading-up rose.
#include <cmath>

#include "app/cycle/wind_and_track.h"
#include "core/clock.h"
#include "nd/nd_fixture.h"
#include "nd/nd_frame.h"

namespace {

using RenderTrackAtRest = RenderNdFixture;

// The picture with everything outside the ring between radius 110 and 150 blacked out.
RgbaImage RoseRim(const RgbaImage& image, int side) {
    RgbaImage rim = image;
    for (int py = 0; py < rim.height; ++py)
        for (int px = 0; px < rim.width; ++px) {
            const double r = std::hypot(px - side / 2, side / 2 - 1 - py);
            if (r >= 110 && r <= 150) continue;
            uint8_t* p = &rim.pixels[4 * (py * rim.width + px)];
            p[0] = p[1] = p[2] = 0;
        }
    return rim;
}

}  // namespace

TEST_F(RenderTrackAtRest, DiamondStandsAtTheHeadingOfAStationaryAircraft) {
    double now = 100;
    SetMonotonicClock([&] { return now; });
    Radio = {};
    Sim.Heading = 90;
    Sim.RadioAltSmooth = 5000;  // held in the air, engines stopped
    SimFlags.EngineOut = -1;
    Sim.GroundSpeed = 0;
    for (int cycle = 0; cycle < 200; ++cycle, now += 0.05) TrackAndFlightPath();  // 10 s
    SetMonotonicClock(nullptr);
    EXPECT_NEAR(Sim.MagTrackSmooth, 90, 0.5);

    crtND(0, 0);
    const RgbaImage image = capture();
    // The diamond's tip at 136 and its foot at 124 on the vertical through the centre.
    const PixelBox diamond = BoxOfColour(RoseRim(image, kSide), {25, 255, 25}, 40);
    ASSERT_FALSE(diamond.empty());
    const auto [x, y] = centreOf(diamond);
    EXPECT_NEAR(x, 0, 2);
    EXPECT_NEAR(y, 130, 2);
    SaveTestImage(image, "nd_track_at_rest");
    EXPECT_EQ(CompareWithReference(image, "nd_track_at_rest"), "");
}

// The vertical speed indicator: its pointer law, the advisory codes written to 0x540A, and
// pictures of the scale in a descent, level, a fast climb and an advisory.
#include "pfd/vertical_speed.h"

#include "core/state/panel_state.h"
#include "pfd/pfd_tapes_api.h"
#include "tape_fixture.h"

namespace {

constexpr double kX = 171;
constexpr Rgb kGreen{26, 255, 26}, kAmber{255, 179, 0}, kRed{255, 51, 51};

class RenderVerticalSpeed : public TapeRender {
  protected:
    // Clears and draws the scale once at (kX, 0), then reads the frame back. Each call is one
    // frame, and with an advisory set each frame makes one write to 0x540A.
    RgbaImage draw() {
        clear();
        crtPFDVS(kX, 0);
        return capture();
    }
};

}  // namespace

TEST(VerticalSpeedLaw, DeflectionFollowsTheGraduations) {
    // Deflection grows by 0.078 units per ft/min up to 1000 (500 gives 39), then by 28 per
    // thousand up to 2000, then by 7 per thousand up to 6000. Beyond that it stays at 134, so 9000
    // gives the same 134 as 6000. Every case is checked mirrored for descent too.
    const std::pair<double, double> cases[] = {{0, 0},      {500, 39},   {1000, 78},  {1500, 92},
                                               {2000, 106}, {4000, 120}, {6000, 134}, {9000, 134}};
    for (auto [vs, d] : cases) {
        EXPECT_NEAR(VsDeflection(vs), d, 1e-9) << vs;
        EXPECT_NEAR(VsDeflection(-vs), -d, 1e-9) << -vs;
    }
}

TEST_F(RenderVerticalSpeed, AdvisoryCodesAreWrittenEveryFrameThatDrawsTheScale) {
    struct Case {
        int16_t bits;
        int32_t target;
        double written;
    };
    // Two draws per case must give exactly two equal values, so the code is written on every frame
    // and not only when it changes. With advisory bit 8 set, a positive, a negative and a zero
    // target each give their own expected value.
    for (const Case& c :
         {Case{0, 0, -11111}, Case{8, 1500, -10023}, Case{8, -1500, -11023}, Case{8, 0, -11008}}) {
        link_.writes.clear();
        Sim.TcasRaBits = c.bits;
        Sim.TcasRaVs = c.target;
        draw();
        draw();
        EXPECT_EQ(writesAt(0x540A), (std::vector<double>{c.written, c.written})) << c.target;
    }
    // Nothing is written in GPS altitude mode, with the V/S flag, disabled or on the wrong side.
    auto nothingWritten = [&](auto&& set, auto&& reset) {
        link_.writes.clear();
        set();
        draw();
        // The reset runs before the writes are read, so even a failing case leaves the global at
        // its default for the next one.
        reset();
        return writesAt(0x540A).empty();
    };
    EXPECT_TRUE(nothingWritten([] { Systems.GpsAltMode = -1; }, [] { Systems.GpsAltMode = 0; }));
    EXPECT_TRUE(
        nothingWritten([] { AutoFlight.PfdFlagMask = 4; }, [] { AutoFlight.PfdFlagMask = 0; }));
    EXPECT_TRUE(
        nothingWritten([] { Settings.DisableVSI = true; }, [] { Settings.DisableVSI = false; }));
    EXPECT_TRUE(nothingWritten([] { SimFlags.PfdSide = 1; }, [] { SimFlags.PfdSide = 0; }));
}

TEST_F(RenderVerticalSpeed, PointerAndReadoutInDescentLevelAndClimb) {
    struct Case {
        double vs, radioAlt;
        const char* name;
        Rgb pointer;
    };
    // Amber comes from two causes here: the fast climb, and the -2000 descent once the smoothed
    // radio altitude drops from 5000 to 2000.
    for (const Case& c :
         {Case{-2000, 5000, "pfd_vs_m2000", kGreen}, Case{0, 5000, "pfd_vs_0", kGreen},
          Case{6000, 5000, "pfd_vs_p6000", kAmber},
          Case{-2000, 2000, "pfd_vs_m2000_low", kAmber}}) {
        Sim.VerticalSpeed = c.vs;
        Sim.RadioAltSmooth = c.radioAlt;
        const RgbaImage image = draw();
        SaveTestImage(image, std::string("vertical-speed-") + c.name);
        EXPECT_EQ(CompareWithReference(crop(image, 160, -160, 240, 160), c.name), "") << c.vs;
        // The pointer's inner end at (25, d) from the origin.
        const double d = VsDeflection(c.vs);
        // Example: vs -2000 gives d = -106, so the probe sits at (kX + 28, -103), 3 units nearer
        // zero. At zero the probe stays on the zero line. The radius of 2 and tolerance of 60
        // absorb edge blending.
        EXPECT_TRUE(colourNear(image, kX + 28,
                               d - (d > 0   ? 3
                                    : d < 0 ? -3
                                            : 0),
                               c.pointer, 60, 2))
            << c.vs;
    }
}

TEST_F(RenderVerticalSpeed, AdvisoryZonesFollowTheFilteredTarget) {
    Sim.TcasRaBits = 8;
    Sim.TcasRaVs = -2000;  // descend at 2000 ft/min
    RgbaImage image;
    // Sixty frames let the filtered target settle within 10 of -2000 before the picture is
    // compared.
    for (int frame = 0; frame < 60; ++frame) image = draw();
    SaveTestImage(image, "vertical-speed-advisory");
    EXPECT_EQ(CompareWithReference(crop(image, 160, -160, 240, 160), "pfd_vs_advisory"), "");
    EXPECT_NEAR(PfdTapes.RaFilteredVs, -2000, 10);
    // The red zone's inner edge reaches 130 log10(2000 / 300) = 107.1 below the zero line.
    EXPECT_TRUE(colourNear(image, kX + 25, -90, kRed, 40, 1));
    // The point -112 lies just past the 107.1 edge, so red there would mean the zone reaches too
    // far. The probe at +60 on kX + 30 expects red above the zero line as well.
    EXPECT_FALSE(colourNear(image, kX + 25, -112, kRed, 40, 1));
    EXPECT_TRUE(colourNear(image, kX + 30, 60, kRed, 40, 1));
}

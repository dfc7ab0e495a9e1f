// The attitude display drawn offscreen in chosen states: reference images a person has
// looked at, and pixel probes where the geometry fixes a position.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "core/log.h"
#include "core/state/nav_state.h"
#include "gl/list_numbers.h"
#include "pfd/attitude_parts.h"
#include "pfd_fixture.h"
#include "support/temp_dir.h"

namespace {

constexpr Rgb kMagenta{255, 25, 255};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 51, 51};
constexpr Rgb kAmber{255, 178, 0};
constexpr Rgb kGreen{25, 255, 25};
constexpr Rgb kYellow{255, 255, 0};

// Airborne, level, engines running, well above the radio-altitude readout.
void CruiseState() {
    Sim.RadioAltSmooth = 3000;
    Sim.Altitude = 3000;
    Sim.Heading = 93;
    Sim.HeadingCopy = 93;
    Sim.IAS = 250;
    Engines.Eng1N1 = Engines.Eng2N1 = 80;
    Sim.fsControlsOut7 = 2000;
    Sim.ApHeading = 110;
}

// On an ILS approach: glide slope and localizer received, slightly high and left.
void ApproachState() {
    CruiseState();
    Sim.RadioAltSmooth = 850;
    Sim.Altitude = 900;
    Pfd.RaGroundLag = 850;  // settled
    Sim.fsNavsOut1 = 129;
    Sim.fsNavsOut8 = 1;
    Sim.fsNavsOut7 = 0x2C40;  // glide slope 44, localizer 64
    Radio.Nav1Freq = 0x1090;
    Sim.Nav1Name = "IBKS";
    Radio.fsNavsOut5 = 0x352E3231;  // "12.5"
    Radio.NavVar4 = 3;
    Pfd.GsDiamondPos = -40;
    Pfd.LocDiamondPos = 40;
}

// Companion flight director on, commanding a climb and a right turn.
void DirectorOnState() {
    CruiseState();
    Settings.ApVariant = 1;
    AutoFlight.FD1On = AutoFlight.FDOn = -1;
    FD.FDTargetHeading = Sim.Heading + 10;
    FD.FDTargetAltitude = Sim.Altitude + 2000;
    FD.FDTargetVS = 1500;
}

// Calls f(x, y) for each pixel near a colour inside the unit rectangle (x0, y0)-(x1, y1);
// units run from the image centre, y up.
template <typename F>
void ForEachNear(const RgbaImage& image, Rgb colour, double x0, double y0, double x1, double y1,
                 int tolerance, F f) {
    for (int py = 0; py < image.height; ++py)
        for (int px = 0; px < image.width; ++px) {
            const double x = px - image.width / 2.0, y = image.height / 2.0 - 1 - py;
            if (x < x0 || x > x1 || y < y0 || y > y1) continue;
            if (ColourNear(PixelAt(image, px, py), colour, tolerance)) f(x, y);
        }
}

// Count of pixels near a colour inside the unit rectangle (x0, y0)-(x1, y1).
int CountIn(const RgbaImage& image, Rgb colour, double x0, double y0, double x1, double y1,
            int tolerance = 40) {
    int n = 0;
    ForEachNear(image, colour, x0, y0, x1, y1, tolerance, [&](double, double) { ++n; });
    return n;
}

// Middle height (units, y up) of the pixels near a colour inside a rectangle.
double MiddleYOf(const RgbaImage& image, Rgb colour, double x0, double y0, double x1, double y1) {
    double top = -1e9, bottom = 1e9;
    ForEachNear(image, colour, x0, y0, x1, y1, 40, [&](double, double y) {
        top = std::max(top, y);
        bottom = std::min(bottom, y);
    });
    return (top + bottom) / 2;
}

double MiddleXOf(const RgbaImage& image, Rgb colour, double x0, double y0, double x1, double y1) {
    double right = -1e9, left = 1e9;
    ForEachNear(image, colour, x0, y0, x1, y1, 40, [&](double x, double) {
        right = std::max(right, x);
        left = std::min(left, x);
    });
    return (left + right) / 2;
}

}  // namespace

TEST_F(AttitudeRenderTest, LevelFlightMatchesItsReference) {
    CruiseState();
    draw(3);
    const RgbaImage image = capture();
    SaveTestImage(image, "pfd_attitude_level");
    EXPECT_EQ(CompareWithReference(image, "pfd_attitude_level"), "");
}

TEST_F(AttitudeRenderTest, TenUpThirtyRightMatchesItsReference) {
    CruiseState();
    Sim.Pitch = 10;
    Sim.Bank = 30;
    draw(3);
    const RgbaImage image = capture();
    SaveTestImage(image, "pfd_attitude_10up_30right");
    EXPECT_EQ(CompareWithReference(image, "pfd_attitude_10up_30right"), "");
}

TEST_F(AttitudeRenderTest, FlightDirectorBarsMatchTheirReference) {
    DirectorOnState();
    draw(40);
    const RgbaImage image = capture();
    SaveTestImage(image, "pfd_attitude_fd_bars");
    EXPECT_EQ(CompareWithReference(image, "pfd_attitude_fd_bars"), "");
    // The roll bar stands right of the centre: the command is a right turn.
    EXPECT_GT(MiddleXOf(image, kGreen, -60, 30, 60, 50), 2);
}

TEST_F(AttitudeRenderTest, FlightPathVectorAndDirectorMatchTheirReference) {
    DirectorOnState();
    AutoFlight.TrkFpaMode = 1;
    Sim.Pitch = 4;
    Radio.FlightPathAngle = Pfd.FpaSmooth = -1;
    Sim.HeadingCopy = Sim.Heading + 3;  // drift to the left
    Sim.RadioAltSmooth = 1000;          // no flashing after the mode change below 1500 ft
    draw(40);
    const RgbaImage image = capture();
    SaveTestImage(image, "pfd_attitude_fpv");
    EXPECT_EQ(CompareWithReference(image, "pfd_attitude_fpv"), "");
    // The vector 5 degrees below the pitch, 12 units right for the drift: its right wing.
    EXPECT_NEAR(MiddleYOf(image, kGreen, 19, -35, 27, -15), -24, 2);
}

TEST_F(AttitudeRenderTest, IlsDeviationsMatchTheirReference) {
    ApproachState();
    draw(2);  // the dots from their lists, compiled in the first frame
    const RgbaImage image = capture();
    SaveTestImage(image, "pfd_attitude_ils");
    EXPECT_EQ(CompareWithReference(image, "pfd_attitude_ils"), "");
}

TEST_F(AttitudeRenderTest, AttFlagAloneMatchesItsReference) {
    ApproachState();
    AutoFlight.PfdFlagMask = 1;
    draw(1);
    const RgbaImage image = capture();
    SaveTestImage(image, "pfd_attitude_att_flag");
    EXPECT_EQ(CompareWithReference(image, "pfd_attitude_att_flag"), "");
    EXPECT_GT(CountIn(image, kRed, -30, -15, 30, 15), 50);
    EXPECT_EQ(CountIn(image, kSky, -200, -200, 200, 200, 10), 0);
    EXPECT_EQ(CountIn(image, kMagenta, -200, -200, 200, 200), 0) << "no ILS scales or texts";
    EXPECT_EQ(CountIn(image, kGreen, -200, -200, 200, 200), 0) << "no radio altitude";
}

TEST_F(AttitudeRenderTest, FailureFlagsMatchTheirReference) {
    DirectorOnState();
    Sim.RadioAltSmooth = 900;
    Ecam.AtaCode = 2400030;  // FD failure: red FD, RA flag, no bars
    Radio.Windshear = -1;
    Display.BlinkFast = -1;
    draw(3);
    const RgbaImage image = capture();
    SaveTestImage(image, "pfd_attitude_flags");
    EXPECT_EQ(CompareWithReference(image, "pfd_attitude_flags"), "");
    EXPECT_GT(CountIn(image, kRed, -85, 70, -55, 95), 20) << "FD";
    EXPECT_GT(CountIn(image, kRed, -12, -118, 12, -100), 10) << "RA";
    EXPECT_EQ(CountIn(image, kGreen, -50, -50, 50, 50), 0) << "no bars";
}

TEST_F(AttitudeRenderTest, WrongSideDrawsOnlyInvalidData) {
    CruiseState();
    SimFlags.PfdSide = 1;
    draw(1);
    const RgbaImage image = capture();
    EXPECT_GT(CountIn(image, kAmber, -60, -10, 60, 10), 30);
    EXPECT_EQ(CountIn(image, kSky, -200, -200, 200, 200, 10), 0);
    EXPECT_EQ(CountIn(image, kWhite, -200, -200, 200, 200, 10), 0);
}

TEST_F(AttitudeRenderTest, PitchMovesTheHorizonByTheCompressedScale) {
    CruiseState();
    struct Case {
        double pitch, horizon;
    };
    for (const Case c : {Case{5, -24}, Case{-15, 64.8}, Case{0, 0}}) {
        Sim.Pitch = c.pitch;
        draw(1);
        const RgbaImage image = capture();
        EXPECT_TRUE(ColourNear(at(image, -85, c.horizon + 8), kSky, 10)) << c.pitch;
        EXPECT_TRUE(ColourNear(at(image, -85, c.horizon - 8), kGround, 10)) << c.pitch;
    }
    EXPECT_DOUBLE_EQ(PitchOffset(-20), 81.6);
    EXPECT_DOUBLE_EQ(PitchOffset(40), -177.6);
    EXPECT_DOUBLE_EQ(PitchOffset(30), -144);
    EXPECT_DOUBLE_EQ(PitchOffset(-10), 48);
}

TEST_F(AttitudeRenderTest, DiamondsStandWhereTheNeedleBytesPutThem) {
    ApproachState();
    struct Case {
        int gsByte, locByte;
        double gsY, locX;
    };
    // Glide slope g / 89 x -80, localizer l / 127 x 80, whole units, limited to 80.
    const Case cases[] = {{44, 64, -40, 40}, {0x100 - 20, 0x100 - 60, 17, -37}, {80, 5, -72, 3}};
    for (const Case& c : cases) {
        Sim.fsNavsOut7 = c.gsByte * 256 + c.locByte;
        const int g = GlideSlopeNeedle(Sim.fsNavsOut7);
        const int l = LocalizerNeedle(Sim.fsNavsOut7);
        Pfd.GsDiamondPos = c.gsY;  // already settled
        Pfd.LocDiamondPos = c.locX;
        draw(1);
        const RgbaImage image = capture();
        EXPECT_NEAR(MiddleYOf(image, kMagenta, 103, -95, 117, 95), c.gsY, 1.5) << g;
        EXPECT_NEAR(MiddleXOf(image, kMagenta, -95, -139, 95, -121), c.locX, 1.5) << l;
    }
}

TEST_F(AttitudeRenderTest, DiamondsLagATenthPerFrame) {
    ApproachState();
    Pfd.GsDiamondPos = Pfd.LocDiamondPos = 0;
    draw(1);
    EXPECT_DOUBLE_EQ(Pfd.GsDiamondPos, -4);
    EXPECT_DOUBLE_EQ(Pfd.LocDiamondPos, 4);
    Sim.fsNavsOut7 = 127;  // hides the localizer diamond for the frame
    draw(1);
    EXPECT_DOUBLE_EQ(Pfd.LocDiamondPos, 4);
}

TEST_F(AttitudeRenderTest, LsOnHidesScalesAndTextsButNotTheGlideSlopeCentreLine) {
    ApproachState();
    Panel.LsOn = -1;
    draw(1);
    const RgbaImage image = capture();
    EXPECT_EQ(CountIn(image, kMagenta, -200, -200, 200, 200), 0);
    EXPECT_EQ(CountIn(image, kWhite, 105, 35, 115, 85, 10), 0) << "no glide-slope dots";
    EXPECT_TRUE(ColourNear(at(image, 112, 0), kYellow, 30));
}

TEST_F(AttitudeRenderTest, DotListsAreCompiledOnFirstUseAndDrawnFromTheNext) {
    ApproachState();
    glDeleteLists(ListId::PfdGlideDots, 2);
    draw(1);
    EXPECT_EQ(CountIn(capture(), kWhite, 105, 75, 115, 85, 10), 0);
    draw(1);
    EXPECT_GT(CountIn(capture(), kWhite, 105, 75, 115, 85, 10), 5);
}

TEST_F(AttitudeRenderTest, RadioAltitudeTurnsAmberAtTheDecisionHeightPlus100) {
    CruiseState();
    Settings.DH = 200;
    for (double ra : {301.0, 300.0}) {
        Sim.RadioAltSmooth = ra;
        draw(1);
        const RgbaImage image = capture();
        const bool green = ra > 300;
        EXPECT_GT(CountIn(image, green ? kGreen : kAmber, -16, -112, 16, -96), 10) << ra;
        EXPECT_EQ(CountIn(image, green ? kAmber : kGreen, -16, -112, 16, -96), 0) << ra;
    }
}

// Runway 09 (12000 by 150 in the runway file) at 1400 ft, ahead on a 3-degree path 0.3 NM
// out, nose 2.5 degrees up, with the runway view switched on.
void RunwayApproachState() {
    ApproachState();
    Sim.Heading = Sim.HeadingCopy = 90;
    Sim.MagVarNeg = 0;
    Sim.Latitude = 47.0;
    Sim.Longitude = 8.0 - 0.3 / 60 / std::cos(47.0 * M_PI / 180);
    Sim.Altitude = 1400 + 0.3 * 6076 * std::tan(3 * M_PI / 180);
    Sim.Pitch = 2.5;
    Nav = {};
    Nav.RunwayTable.push_back({47.0, 8.0, 12000, 150, 1400, 90, "09"});
    glDeleteLists(ListId::RunwayOutlines3d, 1);
    Display.ShowRunwayView = -1;
}

// The attitude display draws the runway view in its attitude area while the view is on and
// leaves the viewport on the whole window.
TEST_F(AttitudeRenderTest, RunwayViewOnApproachIsDrawnInTheAttitudeArea) {
    RunwayApproachState();
    Display.ShowRunwayView = 0;
    draw(3);
    const int greenWithout = CountIn(capture(), kGreen, -150, -120, 150, 0);
    Display.ShowRunwayView = -1;
    draw(3);
    const RgbaImage image = capture();
    SaveTestImage(image, "pfd_attitude_runway_approach");
    EXPECT_EQ(CompareWithReference(image, "pfd_attitude_runway_approach"), "");
    EXPECT_GT(CountIn(image, kGreen, -150, -120, 150, 0), greenWithout + 20);
    EXPECT_NEAR(MiddleXOf(image, kGreen, -60, -120, 60, -5), 0, 4) << "on the centre line";
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], kSide);
    EXPECT_EQ(viewport[3], kSide);
    Nav = {};
}

TEST_F(AttitudeRenderTest, MatrixStackIsBalancedOnEveryPath) {
    const int depth = stackDepth();
    auto states = {+[] { CruiseState(); },
                   +[] { ApproachState(); },
                   +[] {
                       DirectorOnState();
                       AutoFlight.TrkFpaMode = 1;
                   },
                   +[] { AutoFlight.PfdFlagMask = 1; },
                   +[] { SimFlags.PfdSide = 1; },
                   +[] {
                       CruiseState();
                       Sim.RadioAltSmooth = 10;
                       Sim.OnGround = -1;
                       AutoFlight.DirectLaw = -1;
                   }};
    for (const auto& state : states) {
        ResetRecords();
        state();
        draw(1);
        EXPECT_EQ(stackDepth(), depth);
    }
    // A conversion that fails inside the flight director abandons the display with the
    // stack as it was.
    ResetRecords();
    DirectorOnState();
    SimFlags.StandAlone1 = 1;
    FD.FDTargetAltitude = 1e9;
    Sim.Altitude = 0;
    FD.FDTargetVS = 1e12;
    EXPECT_THROW(draw(1), std::overflow_error);
    EXPECT_EQ(stackDepth(), depth);
}

TEST_F(AttitudeRenderTest, SystemsModelStepsOncePerCycleOnADualPfdPage) {
    CruiseState();
    Systems.HydPress = 200;  // the cabin altitude shown closes 1/20 of its gap per step
    ++Program.CycleSerial;
    crtPFDAtt(0, 0);
    crtPFDAtt(150, 0);
    EXPECT_DOUBLE_EQ(Systems.HydPress, 190);
    ++Program.CycleSerial;
    crtPFDAtt(0, 0);
    EXPECT_DOUBLE_EQ(Systems.HydPress, 180.5);
}

TEST_F(AttitudeRenderTest, SlipDisconnectIsLoggedOncePerOccurrence) {
    TempDir dir;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    CruiseState();
    SimFlags.EngineOut = -1;
    Engines.Eng1N1 = 10;  // an index 14 units out from the asymmetry
    Sim.ApMaster = 1;
    draw(10);
    Sim.ApMaster = 0;
    draw(2);
    Sim.ApMaster = 1;
    draw(5);
    std::filesystem::current_path(previous);
    EXPECT_EQ(link_.wordsAt(0x04F2).size(), 15u);
    std::filesystem::current_path(dir.path());
    FlushLogRepeats();  // a repeat within the log's minute is written as a count
    std::filesystem::current_path(previous);
    std::ifstream log(dir.path() / LogFileName());
    int lines = 0;
    for (std::string line; std::getline(log, line);)
        if (line.find("slip target AP disconnect") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 2);
}

TEST_F(AttitudeRenderTest, EngineOutMovesTheSideslipIndexAtMost22) {
    CruiseState();
    SimFlags.EngineOut = -1;
    Engines.Eng1N1 = 0;
    Engines.Eng2N1 = 150;
    draw(1);
    EXPECT_DOUBLE_EQ(Pfd.SlipIndexLag, 22.0 / 20);
    link_.trim[0] = 0.01;  // rudder trim takes 4 units off
    Pfd.SlipIndexLag = 0;
    draw(1);
    EXPECT_DOUBLE_EQ(Pfd.SlipIndexLag, 18.0 / 20);
}

TEST_F(AttitudeRenderTest, BarsCloseSmallGapsByATwentiethAndLargeOnesByTime) {
    CruiseState();
    Settings.ApVariant = 1;
    AutoFlight.FDOn = -1;  // the side's switch is off: no computation, the commands stay
    draw(1);               // the first frame only starts the frame clock
    FD.FDPitchCmd = 1;
    FD.FDRollCmd = 10;
    draw(1);  // 0.05 s later: 20 frames a second
    EXPECT_DOUBLE_EQ(FD.FDPitchBar, 1.0 / 20);
    EXPECT_NEAR(FD.FDRollBar, 1, 1e-9);
    advance(2);  // a frame of 2 s holds the bars
    draw(1);
    EXPECT_NEAR(FD.FDRollBar, 1, 1e-9);
}

TEST_F(AttitudeRenderTest, DirectorFlashesForTenSecondsAfterAChange) {
    DirectorOnState();
    draw(1);
    EXPECT_EQ(Pfd.FdChangeFlashTime, now_ - 0.05) << "switched on above 1500 ft";
    ResetRecords();
    DirectorOnState();
    Sim.RadioAltSmooth = 1000;
    draw(1);
    EXPECT_EQ(Pfd.FdChangeFlashTime, 0) << "switched on below 1500 ft";
    AutoFlight.TrkFpaMode = 1;
    draw(1);
    EXPECT_EQ(Pfd.FdChangeFlashTime, now_ - 0.05) << "track mode with the director on";
}

TEST(RadioAltitudeReadout, TextAndPlaceByHeight) {
    TypeData = {};
    struct Case {
        double ra;
        int typeRadioAlt;
        const char* text;
        float left;
    };
    const Case cases[] = {{5, 8, "-1", -9},
                          {7, 0, "7", -3},
                          {50, 0, "50", -10},
                          {250, 0, "240", -12},
                          {1234, 0, "1220", -16}};
    for (const Case& c : cases) {
        TypeData.TypeRadioAlt = static_cast<int16_t>(c.typeRadioAlt);
        const RadioAltitudeText r = RadioAltitudeReadoutFor(c.ra);
        EXPECT_EQ(r.text, c.text) << c.ra;
        EXPECT_EQ(r.left, c.left) << c.ra;
    }
    TypeData = {};
}

TEST(IlsValues, NeedleBytes) {
    EXPECT_EQ(GlideSlopeNeedle(128 * 256), -127);
    EXPECT_EQ(GlideSlopeNeedle(127 * 256), 127);
    EXPECT_EQ(LocalizerNeedle(128), 128);
    EXPECT_EQ(LocalizerNeedle(129), -126);
    EXPECT_EQ(LocalizerNeedle(255), 0);
}

TEST(IlsValues, FrequencyAndDmeTexts) {
    EXPECT_EQ(IlsFrequencyText(0x1090), "110.90");
    EXPECT_EQ(IlsFrequencyText(0x0800), "108.00");
    EXPECT_EQ(DmeText(0x352E3231), "12.5 NM");
    EXPECT_EQ(DmeText(0x302E3900), "9.0 NM") << "a first character of code 0 is dropped";
    EXPECT_EQ(DmeText(0x302E303B), "") << "begins with ;";
    EXPECT_EQ(DmeText(0x302E3030), "") << "not above 0";
    EXPECT_EQ(DmeText(-1), "");
}

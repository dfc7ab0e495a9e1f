// The drawn annunciator strip: reviewed pictures of typical flight phases, colour probes
// of the cells, and what the strip leaves out or writes in special states.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "core/clock.h"
#include "core/log.h"
#include "fma_fixture.h"
#include "gl/kit.h"
#include "gl/kit_fixture.h"
#include "gl/list_numbers.h"
#include "gl/relist.h"
#include "pfd/fma.h"
#include "pfd/pfd_lists.h"
#include "support/render_check.h"
#include "support/temp_dir.h"

namespace {

constexpr int kWidth = 760, kHeight = 160;
constexpr double kScale = 2;  // two pixels a unit
constexpr double kT0 = 1000;
constexpr Rgb kGreen{26, 255, 26}, kBlue{0, 255, 255}, kWhite{255, 255, 255}, kAmber{255, 179, 0};

}  // namespace

class RenderFma : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        context_ = new OffscreenContext;
        if (!context_->create(kWidth, kHeight)) return;
        ResetKitRecords(kWidth);
        fonts_ = new ShippedFonts;
        CompileList(ListId::FmaDividers, BuildFmaDividers);
        CompileList(ListId::FmaDividersNarrow, BuildFmaDividersNarrow);
        CompileList(ListId::FmaBoxColumn1, BuildFmaBoxColumn1);
        CompileList(ListId::FmaBoxColumn3, BuildFmaBoxColumn3);
        CompileList(ListId::FmaBoxColumn2, BuildFmaBoxColumn2);
    }
    static void TearDownTestSuite() {
        delete fonts_;
        delete context_;
        fonts_ = nullptr;
        context_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(MadeCurrent(context_));
        ResetFmaRecords();
        SetMonotonicClock([this] { return now_; });
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-kWidth / 2.0, kWidth / 2.0, -60, kHeight - 60.0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_SCISSOR_TEST);
    }
    void TearDown() override { SetMonotonicClock({}); }

    // One frame at time t: the companion scan sets the mode numbers again, then the
    // strip is drawn at twice its size and captured.
    RgbaImage Frame(double t) {
        now_ = t;
        if (scan_) scan_();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glPushMatrix();
        glScaled(kScale, kScale, 1);
        crtPFDFMA(0, 0);
        glPopMatrix();
        return CaptureImage(*context_);
    }
    // Box of a colour in strip units (before the strip's own offset and scale).
    static PixelBox Colour(const RgbaImage& image, Rgb colour) {
        return BoxOfColour(image, colour, 40);
    }
    // The image x of a strip x (the strip is drawn at x + 29 and 1.25 wide).
    static int ImageX(double stripX) {
        return static_cast<int>(kWidth / 2.0 + kScale * (29 + 1.25 * stripX));
    }
    // The image row of a strip y (drawn at y + 10 and 1.1 high; rows count from the top).
    static int ImageRow(double stripY) {
        return static_cast<int>(kHeight - 60 - kScale * (10 + 1.1 * stripY));
    }
    // Leftmost and rightmost column of a colour within strip x from..to and the text
    // band of the line whose baseline is at strip y.
    static std::pair<int, int> ColumnsOf(const RgbaImage& image, Rgb colour, double from, double to,
                                         double baseline) {
        int left = kWidth, right = -1;
        for (int row = ImageRow(baseline + 12); row <= ImageRow(baseline - 3); ++row)
            for (int x = ImageX(from); x < ImageX(to); ++x)
                if (ColourNear(PixelAt(image, x, row), colour, 40)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return {left, right};
    }

    static OffscreenContext* context_;
    static ShippedFonts* fonts_;
    double now_ = kT0;
    std::function<void()> scan_;
};

OffscreenContext* RenderFma::context_ = nullptr;
ShippedFonts* RenderFma::fonts_ = nullptr;

TEST_F(RenderFma, FlexTakeoffMatchesTheReviewedPicture) {
    CompanionTakeoff();
    SimFlags.PeerVersion3 = 1;
    AutoFlight.ThrustDetent = 1;
    AutoFlight.AirbusExtra5Low = AutoFlight.AirbusExtra5High = 1;
    AutoFlight.AirbusExtra3Int = 55;
    AutoFlight.FmaModeF = 6;
    AutoFlight.ApproachMode = 6;
    CduData.Minimum = 200;
    const RgbaImage image = Frame(kT0);
    EXPECT_EQ(CompareWithReference(image, "fma_flex_takeoff"), "");
}

TEST_F(RenderFma, ClimbWithNewModeBoxesMatchesTheReviewedPicture) {
    CompanionCruise();
    Sim.Altitude = 8000;
    Sim.RadioAltSmooth = Sim.RadioAlt = 8000;
    Sim.ApAltitude = 24000;
    scan_ = [] {
        AutoFlight.FmaModeA = 11;  // THR CLB
        AutoFlight.FmaModeB = 3;   // OP CLB
        AutoFlight.ApproachMode = 0;
    };
    Frame(kT0);
    const RgbaImage image = Frame(kT0 + 2);
    EXPECT_EQ(CompareWithReference(image, "fma_climb"), "");
    // Ten seconds on the new-mode boxes are gone: no white left in the thrust column.
    const RgbaImage later = Frame(kT0 + 11);
    for (int y = 0; y < kHeight; ++y)
        for (int x = ImageX(-160); x < ImageX(-150); ++x)
            ASSERT_FALSE(ColourNear(PixelAt(later, x, y), kWhite, 40)) << x << "," << y;
}

TEST_F(RenderFma, SelectedVerticalSpeedApproachMatchesTheReviewedPicture) {
    CompanionCruise();
    Sim.Altitude = 6000;
    Sim.ApAltitude = 3000;
    Sim.VerticalSpeed = -1500;
    Sim.RadioAltSmooth = Sim.RadioAlt = 2800;
    Sim.fsMCPModesOut2 = -1500;
    Sim.fsNavsOut8 = 1;
    scan_ = [] {
        AutoFlight.FmaModeB = 4;
        AutoFlight.FmaModeC = 4;
        AutoFlight.FmaModeD = 1;
        AutoFlight.FmaModeF = 2;
        AutoFlight.ApproachMode = 2;
    };
    AutoFlight.McpFlagBit14 = -1;
    Settings.DH = 100;
    Frame(kT0);
    const RgbaImage image = Frame(kT0 + 12);
    EXPECT_EQ(CompareWithReference(image, "fma_vs_approach"), "");
    // "V/S" green, its value blue to the right of it.
    const auto green = ColumnsOf(image, kGreen, -100, -40, 13);
    const auto blue = ColumnsOf(image, kBlue, -100, -40, 13);
    ASSERT_LE(green.first, green.second);
    ASSERT_LE(blue.first, blue.second);
    EXPECT_LT(green.second, blue.first);
    // The capability column: CAT3 on line 1 in white, nothing green there.
    EXPECT_LE(ColumnsOf(image, kWhite, 20, 80, 13).first, ImageX(51));
    EXPECT_GT(ColumnsOf(image, kGreen, 20, 80, 13).first, ImageX(80));
}

TEST_F(RenderFma, FlareWithProtectionsMatchesTheReviewedPicture) {
    CompanionCruise();
    Sim.Altitude = Sim.ApAltitude = 40;
    Sim.RadioAltSmooth = Sim.RadioAlt = 30;
    Sim.IAS = 135;
    AutoFlight.FmaModeD = 13;  // FLARE: lateral and vertical merged
    AutoFlight.FmaModeC = 4;
    AutoFlight.AirbusExtra2 = 256;  // A.FLOOR
    SimFlags.FbwValue = 32;
    Sim.fsControlsOut7 = 16383;
    const RgbaImage image = Frame(kT0);
    EXPECT_EQ(CompareWithReference(image, "fma_flare"), "");
    EXPECT_FALSE(Colour(image, kAmber).empty());
}

TEST_F(RenderFma, FlaggedPfdShowsOnlyTogaLock) {
    CompanionCruise();
    AutoFlight.PfdFlagMask = 0x7F;
    AutoFlight.AthrState = 1;
    Settings.DH = 30000;  // no minimum either
    const RgbaImage image = Frame(kT0);
    EXPECT_TRUE(Colour(image, kBlue).empty());
    const PixelBox green = Colour(image, kGreen);
    ASSERT_FALSE(green.empty());  // TOGA LK in the thrust column only
    EXPECT_LT(green.right, ImageX(-100));
    EXPECT_FALSE(Colour(image, kAmber).empty());  // its amber box
    EXPECT_EQ(AutoFlight.FD1On, 0);
    EXPECT_EQ(AutoFlight.FD2On, 0);
}

TEST_F(RenderFma, OtherSideDrawsNothingAndKeepsTheMatrixStack) {
    CompanionCruise();
    SimFlags.PfdSide = 1;
    GLint before = 0, after = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &before);
    const RgbaImage image = Frame(kT0);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
    EXPECT_EQ(before, after);
    EXPECT_TRUE(Colour(image, kGreen).empty());
    EXPECT_TRUE(Colour(image, kWhite).empty());
    SimFlags.PfdSide = 0;
    Frame(kT0);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
    EXPECT_EQ(before, after);
}

TEST_F(RenderFma, GpsAltitudeDisconnectIsLoggedOncePerEntry) {
    TempDir dir;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    auto disconnects = [&] {
        FlushLogRepeats();  // a repeat within the log's minute is written as a count
        std::ifstream log(dir.path() / LogFileName());
        int n = 0;
        for (std::string line; std::getline(log, line);)
            n += line.find("buss AP disconnect") != std::string::npos;
        return n;
    };
    CompanionCruise();
    Systems.GpsAltMode = -1;
    for (int i = 0; i < 5; ++i) Frame(kT0 + i);
    EXPECT_EQ(disconnects(), 1);
    Systems.GpsAltMode = 0;
    Frame(kT0 + 6);
    Systems.GpsAltMode = -1;
    Frame(kT0 + 7);
    EXPECT_EQ(disconnects(), 2);
    std::filesystem::current_path(previous);
}

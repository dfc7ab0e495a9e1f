// The standby page as the frame composes it: the classic set, the toppled ball, the
// integrated instrument, and what each leaves out.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "app/cycle/autopilot_values.h"
#include "app/cycle/companion_scan.h"
#include "app/input/key_delivery.h"
#include "core/clock.h"
#include "core/layout_reset.h"
#include "pfd/standby/standby.h"
#include "standby_fixture.h"

namespace {

using RenderStandby = StandbyPage;

// Centre of the ball on the page, as ArrangeInstruments places it.
constexpr double kBallX = -125, kBallY = 125;

// Rows top (inclusive) to bottom (exclusive) of an image, counted from the top.
RgbaImage Rows(const RgbaImage& image, int top, int bottom) {
    RgbaImage part{image.width, bottom - top, {}};
    const auto rowBytes = static_cast<std::ptrdiff_t>(image.width) * 4;
    part.pixels.assign(image.pixels.begin() + top * rowBytes,
                       image.pixels.begin() + bottom * rowBytes);
    return part;
}

}  // namespace

TEST_F(RenderStandby, ClassicSetInCruise) {
    for (int i = 0; i < 60; ++i) Frame();
    const RgbaImage& image = Frame();
    SaveTestImage(image, "standby-classic");
    EXPECT_EQ(CompareWithReference(image, "standby_classic"), "");
    // Under the rim's shadow: sky stays blue above the horizon, ground brown below.
    const Rgb sky = At(image, -55, 175), ground = At(image, -55, 85);
    EXPECT_GT(sky.b, sky.r + 100) << sky.r << " " << sky.g << " " << sky.b;
    EXPECT_GT(ground.r, ground.b + 30) << ground.r << " " << ground.g << " " << ground.b;
}

TEST_F(RenderStandby, ToppledBall) {
    Sim.AoARaw = 0;
    for (int i = 0; i < 40; ++i) Frame();
    const RgbaImage& image = Frame();
    SaveTestImage(image, "standby-toppled");
    EXPECT_EQ(CompareWithReference(image, "standby_ball_toppled"), "");
}

TEST_F(RenderStandby, IntegratedInstrument) {
    Settings.ISISMode = true;
    Layout.StbyX[0] = 0;
    Layout.StbyY[0] = 0;
    Layout.Zoom1[10] = Layout.Zoom2[10] = -120;
    Display.IsisLsOn = true;
    Sim.RadioAltSmooth = 1500;
    Sim.fsNavsOut7 = 0x20E0;  // glide slope a quarter down, localiser left
    Sim.fsNavsOut8 = 1;
    for (int i = 0; i < 60; ++i) Frame();
    const RgbaImage& image = Frame();
    SaveTestImage(image, "standby-isis");
    EXPECT_EQ(CompareWithReference(image, "standby_isis"), "");
}

// Powered (bit 16 of the word at 0x3101), the ball turns to the aircraft's bank and pitch.
// The ball turns counter-clockwise by the bank: at +30 its horizon rises to the right, so
// beside the centre the ground shows on the right and the sky on the left.
TEST_F(RenderStandby, PoweredBallFollowsPitchAndBank) {
    struct Case {
        double pitch, bank;
        int skyRight;  // 1 sky right of the centre and ground left, -1 the other way, 0 not probed
    } cases[] = {{0, 30, -1}, {0, -30, 1}, {10, 30, 0}};
    for (const Case& c : cases) {
        Sim.AoARaw = 65536;
        Sim.Pitch = c.pitch;
        Sim.Bank = c.bank;
        for (int i = 0; i < 80; ++i) Frame();
        const RgbaImage& image = Frame();
        EXPECT_EQ(Standby.StandbyUnpowered, 0);
        EXPECT_NEAR(Standby.StandbyBank, c.bank, 0.1);
        EXPECT_NEAR(Standby.StandbyPitch, c.pitch, 0.1);
        if (c.skyRight != 0) {
            // Just above the wing bars of the aircraft symbol.
            const Rgb right = At(image, kBallX + 50, kBallY + 12);
            const Rgb left = At(image, kBallX - 50, kBallY + 12);
            const Rgb& sky = c.skyRight > 0 ? right : left;
            const Rgb& ground = c.skyRight > 0 ? left : right;
            EXPECT_GT(sky.b, sky.r + 100) << c.pitch << " " << c.bank;
            EXPECT_GT(ground.r, ground.b + 30) << c.pitch << " " << c.bank;
        } else {
            SaveTestImage(image, "standby-powered-ball");
            EXPECT_EQ(CompareWithReference(image, "standby_ball_powered"), "");
        }
    }
}

// The unpowered ball drifts a tenth per frame towards its rest attitude and leaves the
// shared attitude, which the PFD and the flight director use, as the data cycle set it.
TEST_F(RenderStandby, UnpoweredBallToppleLeavesTheSharedAttitudeAlone) {
    Sim.AoARaw = 0;
    Sim.Pitch = 0;
    Sim.Bank = 0;
    Frame();
    EXPECT_EQ(Standby.StandbyUnpowered, -1);
    EXPECT_NEAR(Standby.StandbyPitch, -1.5, 1e-9);
    EXPECT_NEAR(Standby.StandbyBank, -3.5, 1e-9);
    for (int i = 1; i < 10; ++i) Frame();
    EXPECT_NEAR(Standby.StandbyPitch, -15 * (1 - std::pow(0.9, 10)), 1e-9);
    EXPECT_EQ(Sim.Pitch, 0);
    EXPECT_EQ(Sim.Bank, 0);
    Sim.AoARaw = 65536;  // power back: it drifts back the same way
    Frame();
    EXPECT_EQ(Standby.StandbyUnpowered, 0);
    EXPECT_NEAR(Standby.StandbyPitch, -15 * (1 - std::pow(0.9, 10)) * 0.9, 1e-9);
}

// The power bit of the angle-of-attack word as the data cycle reads it: with the avionics
// start option, 65536 powers the displays, so page 1 draws the PFD, and page 10's ball follows
// a 30 degree bank; without the bit (32768 alone) page 1 stays dark and the ball topples.
TEST_F(RenderStandby, AoaPowerBitFromTheDataCyclePowersThePfdAndTheBall) {
    struct Case {
        double word;
        bool powered;
    } cases[] = {{65536, true}, {32768, false}};
    Program.LinkConnected = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        Settings.StartElecAvionics = true;
        link_.aoaWord = c.word;
        Sim.Pitch = 0;
        Sim.Bank = 30;
        Layout.Page = 10;
        const auto cycle = [] {
            ShowDataIlsSlip();
            Scan500_Timer();
        };
        for (int i = 0; i < 80; ++i) {
            cycle();
            Frame();
        }
        cycle();
        const RgbaImage& ball = Frame();
        EXPECT_EQ(SimFlags.PowerUpState, c.powered ? 0 : 1);
        const Rgb right = At(ball, kBallX + 50, kBallY + 12);
        const Rgb left = At(ball, kBallX - 50, kBallY + 12);
        EXPECT_EQ(left.b > left.r + 100 && right.r > right.b + 30, c.powered)
            << "sky left and ground right at +30 degrees of bank";
        Layout.Page = 1;
        cycle();
        const RgbaImage& page1 = Frame();
        SaveTestImage(page1, c.powered ? "aoa-power-bit-page1" : "aoa-no-power-bit-page1");
        EXPECT_EQ(BoxOfColour(page1, {0, 0, 0}, 0).count < kSide * kSide, c.powered)
            << "the PFD is drawn";
    }
}

// A layout without saved standby fields draws at the smallest sizes and keeps them.
TEST_F(RenderStandby, TooSmallInstrumentSizesAreRaisedInTheLayout) {
    Layout.StbySize = {0, 0.05f, 0, 0.05f, 0};
    Frame();
    EXPECT_FLOAT_EQ(Layout.StbySize[1], 0.1f);
    EXPECT_FLOAT_EQ(Layout.StbySize[2], 0.1f);
    EXPECT_FLOAT_EQ(Layout.StbySize[3], 1.0f);
}

// Every path through the page leaves the matrix stack as it found it, the integrated
// instrument's own included.
TEST_F(RenderStandby, EveryPathLeavesTheMatrixStackAsFound) {
    struct Path {
        bool isis;
        int16_t powerUp;
        int16_t blanked;
    } paths[] = {{false, 0, 0}, {true, 0, 0}, {true, 256, 0}, {true, 0, -1}};
    for (const Path& p : paths) {
        Settings.ISISMode = p.isis;
        SimFlags.PowerUpState = p.powerUp;
        Display.CtrlPFlag = p.blanked;
        glLoadIdentity();
        const int before = StackDepth();
        glPushMatrix();
        crtStandby(0, 0, 0);
        glPopMatrix();
        crtISIS(0, 0);
        EXPECT_EQ(StackDepth(), before) << p.isis << " " << p.powerUp << " " << p.blanked;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// Without power only the RMI and its DME windows are left of the integrated instrument.
TEST_F(RenderStandby, UnpoweredIntegratedInstrumentLeavesOnlyTheRmi) {
    Settings.ISISMode = true;
    SimFlags.PowerUpState = 256;
    const RgbaImage& image = Frame();
    EXPECT_TRUE(BoxOfColour(image, {0, 255, 255}, 40).empty());     // no sky
    EXPECT_FALSE(BoxOfColour(image, {255, 255, 255}, 10).empty());  // card and DME texts
}

namespace {

// The integrated instrument alone, large, with the link's dimmer at `brightness`.
class RenderIsis : public StandbyPage {
  protected:
    void SetUp() override {
        StandbyPage::SetUp();
        Settings.ISISMode = true;
        Layout.StbyX[0] = Layout.StbyY[0] = 0;
        Layout.Zoom1[10] = Layout.Zoom2[10] = -120;
        Sim.Pitch = Sim.Bank = 0;
    }
    static int Magenta(const RgbaImage& image) {
        return BoxOfColour(image, {255, 26, 255}, 40).count;
    }
};

}  // namespace

TEST_F(RenderIsis, DimmerDarkensTheWholeInstrument) {
    const Rgb full = At(Frame(), 0, 30 * 120 / 300.0);
    link_.brightness = 50;
    const Rgb half = At(Frame(), 0, 30 * 120 / 300.0);
    EXPECT_NEAR(half.b, full.b / 2, 8);
    link_.brightness = 100;
    EXPECT_EQ(At(Frame(), 0, 30 * 120 / 300.0).b, full.b);
}

TEST_F(RenderIsis, DeviationScalesOnlyBelow8000FtAndWhenSwitchedOn) {
    Sim.fsNavsOut8 = 1;
    Sim.RadioAltSmooth = 2000;
    EXPECT_GT(Magenta(Frame()), 0);
    Sim.RadioAltSmooth = 8000;
    EXPECT_EQ(Magenta(Frame()), 0);
    Sim.RadioAltSmooth = 2000;
    Display.IsisLsOn = false;
    EXPECT_EQ(Magenta(Frame()), 0);
}

// The override shows IAS in its first frame, then eases up from 0 towards V1 - 20 kt
// for ten seconds of the time of day, then shows IAS again.
TEST_F(RenderIsis, SpeedOverrideEasesForTenSeconds) {
    double now = 36000;
    SetWallClock([&] {
        return WallTime{} +
               std::chrono::duration_cast<WallTime::duration>(std::chrono::duration<double>(now));
    });
    Sim.IAS = 90;
    TypeData.V1Speed = 140;
    Display.IsisSpeedOverride = -1;
    Frame();
    EXPECT_EQ(Standby.IsisSpeed, 90);
    now += 1;
    Frame();
    EXPECT_DOUBLE_EQ(Standby.IsisSpeed, 6);
    now += 1;
    Frame();
    EXPECT_DOUBLE_EQ(Standby.IsisSpeed, 6 + (120 - 6) / 20.0);
    now += 10;
    Frame();
    EXPECT_EQ(Standby.IsisSpeed, 90);
    Display.IsisSpeedOverride = 0;
    Frame();
    EXPECT_EQ(Standby.IsisOverrideValue, 0);
    EXPECT_EQ(Standby.IsisOverrideStart, 0);
    SetWallClock({});
}

namespace {

// Page 10 of a new installation in a maximised 1280 x 1024 window.
class NewInstallationStandby : public StandbyPage {
  protected:
    NewInstallationStandby() { width_ = 1280, height_ = 1024; }
    void SetUp() override {
        StandbyPage::SetUp();
        Layout = InitialLayout();
        Layout.Page = 10;
        window_.setState(WindowState::Maximised);
    }
};

}  // namespace

// A new installation shows the whole standby page: the airspeed indicator, the ball and the
// altimeter in a row, the RMI with its DME windows under the ball, none cut by the window.
TEST_F(NewInstallationStandby, EveryInstrumentIsWholeInTheWindow) {
    for (int i = 0; i < 30; ++i) Frame();
    const RgbaImage& image = Frame();
    SaveTestImage(image, "standby-new-installation");
    const PixelBox sky = BoxOfColour(image, {0, 179, 255}, 40);
    ASSERT_FALSE(sky.empty());
    EXPECT_NEAR((sky.left + sky.right) / 2.0, width_ / 2.0, 0.05 * width_);
    EXPECT_GT(sky.top, 0);
    const PixelBox white = BoxOfColour(image, {255, 255, 255}, 30);
    EXPECT_LT(white.left, 0.2 * width_) << "airspeed indicator left of the ball";
    EXPECT_GT(white.right, 0.8 * width_) << "altimeter right of the ball";
    EXPECT_GT(white.bottom, 0.75 * height_) << "RMI under the ball";
    EXPECT_GT(white.left, 0);
    EXPECT_GT(white.top, 0);
    EXPECT_LT(white.right, width_ - 1);
    EXPECT_LT(white.bottom, height_ - 1);
}

// The operator's layout reset (Ctrl+Shift+R) puts the standby group back at the page origin
// and the instruments in their column under the ball, the RMI 620 units lower; the page's
// view is no part of the reset.
TEST_F(RenderStandby, LayoutResetPutsTheGroupAtThePageOriginAndTheRmi620Lower) {
    Layout.Y1[10] = Layout.Y2[10] = 320;
    Layout.Zoom1[10] = Layout.Zoom2[10] = -500;
    Layout.StbySize = {0, 1, 1, 1, 0};
    Sim.Pitch = Sim.Bank = 0;
    Form_KeyDown('R', 3);
    for (int i = 0; i < 30; ++i) Frame();
    const RgbaImage& image = Frame();
    SaveTestImage(image, "standby-after-layout-reset");
    const double k = kSide / 1000.0;  // pixels per unit at depth 500
    auto row = [&](double y) { return kSide / 2.0 - (y + 320) * k; };
    // The ball's yellow aircraft symbol sits on its centre.
    const PixelBox symbol = BoxOfColour(image, {255, 255, 0}, 60);
    EXPECT_NEAR((symbol.left + symbol.right) / 2.0, kSide / 2.0, 3);
    EXPECT_NEAR((symbol.top + symbol.bottom) / 2.0, row(0), 3);
    // The card is round: its widest band and its lowest point give its centre.
    const PixelBox band = BoxOfColour(
        Rows(image, static_cast<int>(row(-590)), static_cast<int>(row(-650))), {255, 255, 255}, 30);
    const double radius = (band.right - band.left) / 2.0;
    EXPECT_NEAR((band.left + band.right) / 2.0, kSide / 2.0, 3);
    EXPECT_NEAR(BoxOfColour(image, {255, 255, 255}, 30).bottom - radius, row(-620), 3);
}

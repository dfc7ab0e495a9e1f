#pragma once
// Page 10 drawn by the program's own frame composition in a 512 x 512 fake window, with
// fonts and fixed lists built as at start-up, and the records a standby test sets reset.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "../platform/fake_window.h"
#include "app/frame/frame_composition.h"
#include "app/main_cycle.h"
#include "app/program.h"
#include "app/startup/opengl_startup.h"
#include "core/link_calls.h"
#include "core/state/display_state.h"
#include "core/state/layout.h"
#include "core/state/nav_state.h"
#include "core/state/panel_state.h"
#include "core/state/program_state.h"
#include "core/state/radio_nav_data.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/standby_state.h"
#include "core/state/type_data.h"
#include "support/program_records.h"
#include "support/render_check.h"

// Link answers for the standby readers; every other call reports a closed link.
struct StandbyLink final : LinkCalls {
    double baro = 0;
    int32_t brightness = 0;
    double aoaWord = 0;  // the angle-of-attack word at 0x3101, read with the slip ball
    int32_t ReadI(int32_t, int32_t&) override { return 2; }
    int32_t ReadD(int32_t, LinkBytes8&) override { return 2; }
    int32_t WriteB(int32_t, uint8_t) override { return 2; }
    int32_t WriteI(int32_t, int32_t) override { return 2; }
    int32_t WriteL(int32_t, int32_t) override { return 2; }
    int32_t WriteD(int32_t, double) override { return 2; }
    int32_t Request() override { return 2; }
    int32_t Read256(int32_t, int32_t&, uint8_t[256]) override { return 2; }
    int32_t Oils(double[8]) override { return 2; }
    int32_t OilsExtra(double[8]) override { return 2; }
    int32_t StbyGauges(double o[2]) override {
        o[0] = o[1] = baro;
        return 1;
    }
    int32_t SlipAoA(double o[2]) override {
        o[1] = aoaWord;
        return 0;
    }
    int32_t Dimmer2(int32_t o[6]) override {
        o[4] = brightness;
        return 0;
    }
};

class StandbyPage : public ::testing::Test {
  protected:
    static constexpr int kSide = 512;

    void SetUp() override {
        ResetProgramRecords();
        ASSERT_TRUE(window_.create(width_, height_));
        AttachMainWindow(window_);
        SetupOpengl();
        window_.setCaptureOnSwap(true);
        Program.RunWithData = true;
        SetLinkCalls(&link_);
        ArrangeInstruments();
        CruiseState();
    }
    void TearDown() override {
        SetLinkCalls(nullptr);
        Program.MainWindow = nullptr;
    }

    // Ball top left, altimeter top right, airspeed bottom left, RMI bottom right.
    static void ArrangeInstruments() {
        Layout.Page = 10;
        Layout.Zoom1[10] = Layout.Zoom2[10] = -300;
        Layout.StbyX = {-125, 250, 0, 250, 0};
        Layout.StbyY = {125, 210, 160, 370, 0};
        Layout.StbySize = {0, 1, 1, 0.9f, 0};
    }
    // Powered, climbing through 12 340 ft at 250 kt, heading 075, a VOR and an ADF tuned.
    static void CruiseState() {
        Sim.AoARaw = 65536;
        Sim.Pitch = 5;
        Sim.Bank = -10;
        Sim.Altitude = 12340;
        Sim.AltitudeGps = 12340;
        Sim.IAS = 250;
        Sim.Heading = 75;
        Sim.Mach = 0.62;
        Sim.BaroInHg = 29.92;
        Display.BaroSelected = 29.92;
        Display.NDPointer1Source = 2;
        Display.NDPointer2Source = 1;
        Radio.Vor0Out4 = 120;
        Radio.Vor0Out6 = 12.34;
        Radio.AdfBearing = -40;
        Radio.Nav2Var = 0x332E3530;  // "05.3"
        Settings.RmiDmeZ = 100;
    }

    // One frame of page 10.
    const RgbaImage& Frame() {
        glClear(GL_COLOR_BUFFER_BIT);
        myForm_Paint();
        return window_.lastFrame();
    }
    // Pixel of the page point (x, y) at the zoom of ArrangeInstruments.
    static Rgb At(const RgbaImage& image, double x, double y) {
        const double k = kSide / 600.0;
        return PixelAt(image, static_cast<int>(kSide / 2 + x * k),
                       static_cast<int>(kSide / 2 - y * k));
    }
    static int StackDepth() {
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        return depth;
    }

    int width_ = kSide, height_ = kSide;  // a fixture may give its window another size
    FakeWindow window_;
    StandbyLink link_;
};

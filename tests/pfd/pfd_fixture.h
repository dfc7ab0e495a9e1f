#pragma once
// Fixtures of the PFD tests: a fake link that also answers the attitude display's readers,
// a fake monotonic clock, the records reset, and an offscreen context with the fonts and
// fixed lists built, placed as the PFD page places the attitude display (one unit a pixel).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "core/clock.h"
#include "core/fake_link.h"
#include "core/state/auto_flight.h"
#include "core/state/cdu_data.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/engine_data.h"
#include "core/state/flight_director.h"
#include "core/state/layout.h"
#include "core/state/panel_state.h"
#include "core/state/pfd_state.h"
#include "core/state/program_state.h"
#include "core/state/radio_nav_data.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "core/state/type_data.h"
#include "platform/gl_offscreen.h"
#include "support/render_check.h"

// The link seam with the attitude display's readers: each answers its array while
// `answer` is 0.
class PfdFakeLink : public FakeLink {
  public:
    double ils[5] = {};
    double navs[19] = {};  // outputs 1 to 18 of fsNavs
    double trim[4] = {};
    double gaStuff[3] = {};
    int navsCalls = 0;

    int32_t ILS(double out[5]) override { return copy(out, ils, 5); }
    int32_t Navs(double out[18]) override {
        ++navsCalls;
        return copy(out, navs + 1, 18);
    }
    int32_t TrimEx(double out[4]) override { return copy(out, trim, 4); }
    int32_t GAStuffEx(double out[3]) override { return copy(out, gaStuff, 3); }
    // Writes of 16-bit words at one offset, in order.
    std::vector<double> wordsAt(int32_t offset) const {
        std::vector<double> v;
        for (const Write& w : writes)
            if (w.kind == 'I' && w.offset == offset) v.push_back(w.value);
        return v;
    }

  private:
    int32_t copy(double* out, const double* from, int n) {
        if (answer == 0)
            for (int i = 0; i < n; ++i) out[i] = from[i];
        return answer;
    }
};

// Resets every record the PFD reads and drives the monotonic clock by hand.
class PfdStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetRecords();
        SetMonotonicClock([this] { return now_; });
    }
    void TearDown() override { SetMonotonicClock({}); }
    static void ResetRecords() {
        Sim = {};
        SimFlags = {};
        AutoFlight = {};
        Panel = {};
        Radio = {};
        Engines = {};
        FD = {};
        Pfd = {};
        Ecam = {};
        Display = {};
        Systems = {};
        TypeData = {};
        CduData = {};
        const SettingsRecord kept = Settings;
        Settings = {};
        Settings.Font = kept.Font;
        Settings.SkyRGB = 0x0099CC;
        Settings.HorRGB = 0x663300;
        Settings.Log = false;
    }
    void advance(double seconds) { now_ += seconds; }

    double now_ = 1000.25;  // in the visible half of a second
    PfdFakeLink link_;
};

// The attitude display drawn offscreen: a 640-pixel square at zoom -320 (one unit a
// pixel, line widths 1.09 times their nominal value), origin in the middle.
class AttitudeRenderTest : public PfdStateTest {
  protected:
    static constexpr int kSide = 640;
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // Draws frames of the attitude display at (x, 0), one cycle each.
    void draw(int frames = 1, double x = 0);
    RgbaImage capture();
    // Pixel of the unit point (x, y), y up.
    Rgb at(const RgbaImage& image, double x, double y) const;
    static int stackDepth();

    static OffscreenContext* context_;
};

inline constexpr Rgb kSky{0x00, 0x99, 0xCC};
inline constexpr Rgb kGround{0x66, 0x33, 0x00};

#pragma once
// Fixtures of the navigation-display tests: navaid files written by the test, and an
// offscreen context with the shipped fonts and the static lists in which one ND unit is
// one pixel with the ND origin in the middle. The ND's scissor boxes clip as in the program.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "core/byte_record.h"
#include "core/fake_link.h"
#include "core/state/auto_flight.h"
#include "core/state/cdu_data.h"
#include "core/state/ecam_state.h"
#include "core/state/nav_state.h"
#include "core/state/panel_state.h"
#include "core/state/plan_state.h"
#include "core/state/radio_nav_data.h"
#include "core/state/type_data.h"
#include "gl/kit_fixture.h"
#include "gl/relist.h"
#include "gl/viewport.h"
#include "platform/gl_offscreen.h"
#include "support/render_check.h"

// The aircraft of the fixtures.
inline constexpr double kAcftLat = 34.0;
inline constexpr double kAcftLon = -118.4;

inline NavaidRecord Navaid(const std::string& type, const std::string& ident, double lat,
                           double lon, float freq = 0, float figure = 0) {
    NavaidRecord r;
    r.Type = type;
    r.Ident = ident;
    r.Ident.resize(5, ' ');
    r.Latitude = lat;
    r.Longitude = lon;
    r.Frequency = freq;
    r.Figure = figure;
    return r;
}

// Bytes of a navaid file holding the records in the given order.
inline std::string NavaidFileBytes(const std::vector<NavaidRecord>& records) {
    RecordWriter out;
    for (const NavaidRecord& r : records) {
        out.Text(r.Type, 3);
        out.Text(r.Ident, 5);
        out.Field(r.Latitude);
        out.Field(r.Longitude);
        out.Field(r.Frequency);
        out.Field(r.Figure);
    }
    return out.Bytes();
}

// Twelve records around the aircraft, south to north: positions in NM from it.
inline std::vector<NavaidRecord> TwelveNavaids() {
    auto at = [](double northNm, double eastNm) {
        return std::pair{kAcftLat + northNm / 60, kAcftLon + eastNm / 60 / 0.829};
    };
    std::vector<std::tuple<std::string, std::string, double, double, float, float>> rows = {
        {"VOR", "FAR", -300, 0, 117.0f, 130}, {"ICA", "KSMO", -12, 4, 50.0f, 0},
        {"NDB", "LA", -8, 8, 359.0f, 25},     {"FIX", "SEAVU", -3, -10, 0, 0},
        {"ILS", "IOSS", -1, 2, 109.9f, 83},   {"VOR", "NEAR", 5, 0, 113.1f, 40},
        {"FIX", "WEST", 6, -15, 0, 0},        {"NDB", "EAST", 9, 12, 338.0f, 25},
        {"VOR", "AHEAD", 20, 0, 110.8f, 130}, {"ICA", "KVNY", 14, -6, 80.0f, 0},
        {"FIX", "NORTH", 30, 3, 0, 0},        {"VOR", "POLE", 600, 0, 115.0f, 130},
    };
    std::vector<NavaidRecord> out;
    for (auto& [type, ident, n, e, f, fig] : rows) {
        auto [lat, lon] = at(n, e);
        out.push_back(Navaid(type, ident, lat, lon, f, fig));
    }
    std::sort(out.begin(), out.end(),
              [](const NavaidRecord& a, const NavaidRecord& b) { return a.Latitude < b.Latitude; });
    return out;
}

// Resets every record the ND reads to a plain cruise on the captain side.
inline void ResetNdState() {
    Sim = {};
    SimFlags = {};
    Ecam = {};
    Display = {};
    Nav = {};
    CduData = {};
    AutoFlight = {};
    Radio = {};
    Panel = {};
    Plan = {};
    TypeData = {};
    Settings.CaptainSide = true;
    Settings.NDMessages = false;
    Settings.NavFontFactor = 1;
    Program.RunWithData = true;
    Sim.Latitude = kAcftLat;
    Sim.Longitude = kAcftLon;
    Display.NDRange = 40;
    Display.EfisOptionBits = 15;
}

// Makes the records the navaid database, as the loader leaves it.
inline void UseNavaidDatabase(const std::vector<NavaidRecord>& records) {
    Nav.NavaidDB = records;
    Nav.NavaidDB.emplace_back();
}

// An offscreen context of Side pixels square shared by the tests of a suite, the kit set
// up for a page of that side; each test starts with the ND records reset.
template <int Side>
class NdContextFixture : public ::testing::Test {
  protected:
    // Makes the context; false when it cannot be made (each test then fails on it).
    static bool OpenContext() {
        context_ = new OffscreenContext;
        if (!context_->create(Side, Side)) return false;
        ResetKitRecords(Side);
        Program.OpenGLReady = true;
        Layout.Page = 1;
        return true;
    }
    static void TearDownTestSuite() {
        delete context_;
        context_ = nullptr;
        Program = {};
        Layout = {};
        Settings = {};
    }
    void SetUp() override {
        ASSERT_TRUE(MadeCurrent(context_));
        ResetNdState();
    }

    static inline OffscreenContext* context_ = nullptr;
};

class RenderNdFixture : public NdContextFixture<512> {
  protected:
    static constexpr int kSide = 512;

    static void SetUpTestSuite() {
        if (!OpenContext()) return;
        // The ND's scissor distance |zoom| - adjust is half the side: one unit, one pixel.
        Layout.NDZoomAdjust[1] = static_cast<float>(-Layout.Zoom1[1] - kSide / 2);
        fonts_ = new ShippedFonts;
        Relist();
    }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
        NdContextFixture::TearDownTestSuite();
    }
    void SetUp() override {
        NdContextFixture::SetUp();
        if (HasFatalFailure()) return;
        PixelProjection(kSide);
        ScissorReSet();
        glEnable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    RgbaImage capture() const { return CaptureImage(*context_); }
    // Pixel of the unit point (x, y).
    static Rgb at(const RgbaImage& image, int x, int y) {
        return PixelAt(image, kSide / 2 + x, kSide / 2 - 1 - y);
    }
    // The box of a colour in ND units (x right, y up), centre returned.
    static std::pair<double, double> centreOf(const PixelBox& b) {
        return {(b.left + b.right) / 2.0 - kSide / 2.0, kSide / 2.0 - 1 - (b.top + b.bottom) / 2.0};
    }
    // Centre of the pixels of a colour inside a window of ND units around (x, y).
    static std::pair<double, double> colourNear(const RgbaImage& image, Rgb colour, int x, int y,
                                                int half) {
        RgbaImage part = image;
        for (int py = 0; py < part.height; ++py)
            for (int px = 0; px < part.width; ++px) {
                const int ux = px - kSide / 2, uy = kSide / 2 - 1 - py;
                if (std::abs(ux - x) > half || std::abs(uy - y) > half) {
                    uint8_t* p = &part.pixels[4 * (py * part.width + px)];
                    p[0] = p[1] = p[2] = 0;
                }
            }
        const PixelBox box = BoxOfColour(part, colour, 40);
        if (box.empty()) return {1e9, 1e9};
        return centreOf(box);
    }
    FakeLink link_;

    static int stackDepth() {
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        return depth;
    }

    static inline ShippedFonts* fonts_ = nullptr;
};

/*
 * Sets up a fixture that draws system display pages into one offscreen OpenGL context per suite
 * and records every text they draw through a WatchTexts hook. Before each test, the global state
 * records are cleared and then filled with a cruise baseline. Tests change those globals, then
 * call Draw to render a page and inspect seen_ through Seen and Find. They can instead call Lines
 * to get the line geometry of one draw through feedback, or sample pixels from Capture with
 * CountColour. SetUp requires the suite context to be made current, so every test fails its first
 * assertion if the context could not be used.
 */
#pragma once
// The system display drawn offscreen at its origin (0, 0), one unit a pixel and a half,
// with the shipped fonts and fixed lists, a test map of system variables, a fake link,
// and every text the pages draw recorded with its colour.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/fake_link.h"
#include "core/state/cdu_data.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/engine_data.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/sys_var_state.h"
#include "core/state/systems_state.h"
#include "core/state/type_data.h"
#include "ecam/sd/engine_system.h"
#include "gl/relist.h"
#include "gl/text.h"
#include "gl/tools/gl_feedback.h"
#include "platform/gl_offscreen.h"
#include "support/render_check.h"
#include "test_map_var.h"

// The test map fonts are built from the files in the given directory before any page is drawn.
void BuildSheetFonts(const std::string& fontDir);

// The colour is the OpenGL current colour at the moment the text was handed to the hook; alpha is
// dropped.
struct SeenText {
    std::string text;
    float x, y;
    float r, g, b;
};

class SdTest : public ::testing::Test {
  protected:
    // The view is 2 * kHalf = 360 units across kSide = 480 pixels, which is 4/3 of a pixel per
    // unit.
    static constexpr int kSide = 480;
    static constexpr double kHalf = 180;  // units from the centre to the edge

    static void SetUpTestSuite() {
        context_ = new OffscreenContext;
        // If create fails, the fonts and display lists are never built.
        if (!context_->create(kSide, kSide)) return;
        ResetRecords();
        BuildSheetFonts(LUMENFOLD_BIN_DIR);
        // Relist runs after the fonts exist.
        Relist();
    }
    static void TearDownTestSuite() {
        delete context_;
        context_ = nullptr;
        // Engines, CduData and SysVars are not touched here; only ResetRecords clears those.
        ClearRecords();
    }
    void SetUp() override {
        ASSERT_TRUE(MadeCurrent(context_));
        ResetRecords();
        seen_.clear();
        throwOn_.clear();
        WatchTexts(Record);
        NormalFlight();
    }
    void TearDown() override { WatchTexts(nullptr); }

    static void ClearRecords() {
        Program = {};
        Display = {};
        Layout = {};
        Settings = {};
        Sim = {};
        SimFlags = {};
        Systems = {};
        Ecam = {};
        TypeData = {};
    }
    // The records are cleared first, then the fields every page reads are seeded: the link is
    // connected, the window is maximised at 480 by 480, page 1 is shown, and the zoom is -350 on
    // pages 0 to 10, so both zoom arrays need at least 11 entries.
    static void ResetRecords() {
        ClearRecords();
        Engines = {};
        CduData = {};
        SysVars = {};
        // One SysVarTable entry is seeded, so the table is never empty.
        SysVars.SysVarTable.push_back({"placeholder", 0x6FF0, 8, 0});
        Settings.Log = false;
        Settings.Font = "qolmfd";
        Program.OpenGLReady = true;
        Program.WindowMaximised = true;
        Program.ClientWidth = Program.ClientHeight = kSide;
        Program.LinkConnected = true;
        Layout.Page = 1;
        for (int page = 0; page <= 10; ++page) Layout.Zoom1[page] = Layout.Zoom2[page] = -350;
    }

    // Cruise with both engines and generators, batteries on, bus tie available.
    static void NormalFlight() {
        Sim.TotalAirTemp = -20;
        Sim.TAS = 450;
        Sim.Altitude = 35000;
        Sim.GrossWeightShown = 140000;
        SimFlags.SystemsData1 = 1;
        SimFlags.SystemsPeerValue = 1;
        // This packs 14 into the low byte and 35 into the next byte (14 + 8960 = 8974).
        SimFlags.SimClock = 14 + 256 * 35;
        Engines.Eng1N1 = Engines.Eng2N1 = 85;
        Engines.Eng1N2 = Engines.Eng2N2 = 95;
        Engines.IdgTemp = {0, 80, 82, 0, 0};
        SimFlags.gen1 = SimFlags.gen2 = 1;
        SimFlags.bustie = 1;
        SimFlags.BattOn = {1, 1, 1};
        SimFlags.BattAmps = {0, 0, 0};
        Systems.HydPress = 6500;  // cabin altitude
        Systems.CabinClimb = 0;
        Systems.CabinAlt = 40;  // outflow valve
        Systems.Pack1 = Systems.Pack2 = 1;
        Systems.BleedPress1 = Systems.BleedPress2 = 40;
        Systems.ApuEgt = -20;
        Ecam.FlightPhase = 6;
        // These set entries in the test variable map that the pages read by name.
        for (const char* v : {"gen1", "gen2", "galley"}) Var(v, 1);
        Var("BATT1volt", 28);
        Var("BATT2volt", 28);
        Var("cabinalt", 6500);
        Var("cabindiffpress", 7900);
        Var("apumasteron", 1);
    }

    // Draws the system display with that page name; returns the name as the caller holds it.
    std::string Draw(std::string name) {
        glViewport(0, 0, kSide, kSide);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The x range is -180 to 180 and the y range is -200 to 160, so the page origin (0, 0)
        // sits 20 units above the middle of the view; CountColour's row formula uses the same
        // offset.
        glOrtho(-kHalf, kHalf, -kHalf - 20, kHalf - 20, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Clearing seen_ first leaves only this draw's texts for Seen and Find.
        seen_.clear();
        EngineSystem(name, 0, 0);
        return name;
    }

    // The lines drawn, in the units of the page frame's origin (feedback of one draw).
    std::vector<FbPrimitive> Lines(const std::string& name) {
        // The page is drawn under feedback, and seen_ is cleared afterwards, so texts from this
        // pass never reach Find; a caller needing colours must call Draw as well.
        std::vector<FbPrimitive> lines = LinesOf(Feedback([&] {
            // EngineSystem gets a local copy, so the caller's string stays unchanged.
            std::string n = name;
            EngineSystem(n, 0, 0);
        }));
        seen_.clear();
        return lines;
    }

    static bool Seen(const std::string& text) {
        for (const SeenText& t : seen_)
            if (t.text == text) return true;
        return false;
    }
    static const SeenText* Find(const std::string& text) {
        for (const SeenText& t : seen_)
            if (t.text == text) return &t;
        return nullptr;
    }

    static void Record(const DrawnText& t) {
        GLfloat c[4];
        glGetFloatv(GL_CURRENT_COLOR, c);
        seen_.push_back({t.text, t.x, t.y, c[0], c[1], c[2]});
        // If throwOn_ is set, the matching text is recorded and then an overflow_error is thrown
        // out of the draw.
        if (!throwOn_.empty() && t.text == throwOn_) throw std::overflow_error("test overflow");
    }

    // This returns the current modelview stack depth, so a test can compare it before and after a
    // draw.
    static int StackDepth() {
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        return depth;
    }

    RgbaImage Capture() { return CaptureImage(*context_); }

    // Pixels near the colour inside the rectangle of display units (x1, y1) to (x2, y2).
    static int CountColour(const RgbaImage& image, Rgb colour, double x1, double y1, double x2,
                           double y2) {
        // Stepping 1 / perUnit = 0.75 units visits about one sample per pixel, and both bounds are
        // inclusive. For example, (0, 0) maps to column (0 + 180) * 4/3 = 240 and row (160 - 0) *
        // 4/3 = 213, counted from the top.
        const double perUnit = kSide / (2 * kHalf);
        int count = 0;
        for (double y = y1; y <= y2; y += 1 / perUnit)
            for (double x = x1; x <= x2; x += 1 / perUnit) {
                const int px = static_cast<int>((x + kHalf) * perUnit);
                const int row = static_cast<int>((kHalf - 20 - y) * perUnit);
                count += ColourNear(PixelAt(image, px, row), colour, 40);
            }
        return count;
    }

    inline static OffscreenContext* context_ = nullptr;
    // These are static so the static Record callback can reach them.
    inline static std::vector<SeenText> seen_;
    inline static std::string throwOn_;
    FakeLink link_;
};

// The colour tests are threshold boxes, and a colour can satisfy none of them; amber needs green
// between 0.6 and 0.8.
inline bool IsGreen(const SeenText& t) {
    return t.r < 0.2f && t.g > 0.9f && t.b < 0.2f;
}
inline bool IsAmber(const SeenText& t) {
    return t.r > 0.9f && t.g > 0.6f && t.g < 0.8f && t.b < 0.1f;
}
inline bool IsWhite(const SeenText& t) {
    return t.r > 0.9f && t.g > 0.9f && t.b > 0.9f;
}

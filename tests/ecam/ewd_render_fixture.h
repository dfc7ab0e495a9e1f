#pragma once
// Offscreen fixture of the E/WD render tests: the shipped fonts and fixed lists, the E/WD
// placed as page 3 places it, scaled so its lower area fills the picture, and a text
// watcher that records every text with the colour it is drawn in.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coloured_text.h"
#include "core/fake_link.h"
#include "ecam/ecam_frame.h"
#include "ecam/ewd/lower_area.h"
#include "ecam_fixture.h"
#include "gl/kit_fixture.h"
#include "gl/relist.h"
#include "gl/text.h"
#include "platform/gl_offscreen.h"
#include "support/render_check.h"

class RenderEwd : public ::testing::Test {
  protected:
    static constexpr int kSide = 400;

    static void SetUpTestSuite() {
        context_ = new OffscreenContext;
        if (!context_->create(kSide, kSide)) return;
        ResetKitRecords(kSide);
        Program.OpenGLReady = true;
        Layout.Page = 3;
        fonts_ = new ShippedFonts;
        Relist();
    }
    static void TearDownTestSuite() {
        WatchTexts(nullptr);
        delete fonts_;
        delete context_;
        fonts_ = nullptr, context_ = nullptr;
        Program = {}, Layout = {}, Settings = {};
    }
    void SetUp() override {
        ASSERT_TRUE(MadeCurrent(context_));
        const std::string font = Settings.Font;
        Sim = {}, SimFlags = {}, Ecam = {}, Display = {}, Engines = {}, Systems = {};
        TypeData = {}, CduData = {}, AutoFlight = {};
        Sim.FuelLeft = Sim.FuelRight = 5000;  // no wing-tank procedure hides the memos
        Settings.Font = font;
        Settings.LowerECAMF3 = false;
        SimFlags.EngineCount = 2;
        SimFlags.IsA330 = -1;  // the wide-twin layout the data cycle sets for two engines
        SimFlags.SimTypeChecked = true;
        Program.LinkConnected = true;
        SetMonotonicClock([this] { return now_; });
        UseA320FlapTable();
        texts_.clear();
        WatchTexts(&Record);
    }
    void TearDown() override {
        WatchTexts(nullptr);
        SetMonotonicClock({});
    }

    // The flap table of the shipped A320 type: 0, 1, 1+F, 2, 3, FULL.
    static void UseA320FlapTable() {
        TypeData.FlapPosCount = 6;
        const double angles[] = {0, 0, 10, 15, 20, 35, 40};
        const double settings[] = {0, 0, 1, 11, 2, 3, 4};
        for (size_t i = 1; i <= 6; ++i) {
            TypeData.TypeApLines[1][i] = angles[i];
            TypeData.TypeApLines[2][i] = settings[i];
        }
    }

    // One E/WD frame: the frame and its lower area, as page 3 calls them.
    void DrawFrame() {
        PixelProjection(kSide);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        texts_.clear();
        ++Program.CycleSerial;
        glScaled(1.4, 1.4, 1);
        glTranslated(0, 70, 0);
        crtEngine(0, 0);
        crtContrA(70, -80);
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, 1) << "every matrix push is popped";
    }
    RgbaImage Capture() const { return CaptureImage(*context_); }
    // Pixel column of an x of the memo rows and pixel row of a y of the lower area, as
    // DrawFrame places them.
    static int MemoColumn(double x) { return static_cast<int>(kSide / 2 + (50 + x) * 1.4); }
    static int MemoRow(double y) { return static_cast<int>(kSide / 2 - (10 + y) * 1.4); }

    // The texts drawn that are `text` once their leading blanks are removed.
    static std::vector<ColouredText> TextsOf(const std::string& text) {
        std::vector<ColouredText> out;
        for (const auto& t : texts_) {
            const size_t first = t.text.find_first_not_of(' ');
            if (first != std::string::npos && t.text.substr(first) == text) out.push_back(t);
        }
        return out;
    }

    static constexpr Rgb kGreen{25, 255, 25};
    static constexpr Rgb kBlue{0, 255, 255};
    static constexpr Rgb kAmber{255, 178, 0};
    static bool Is(Rgb a, Rgb b) { return ColourNear(a, b, 60); }

    double now_ = 5000;
    FakeLink link_;
    static inline std::vector<ColouredText> texts_;

  private:
    static void Record(const DrawnText& t) { texts_.push_back(InCurrentColour(t)); }
    static inline OffscreenContext* context_ = nullptr;
    static inline ShippedFonts* fonts_ = nullptr;
};

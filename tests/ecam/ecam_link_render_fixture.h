#pragma once
// The ECAM drawn offscreen against simhost and the built link library: the shipped fonts and
// fixed lists, page 3 of a two-engine aircraft on the ground with fuel in the wing tanks,
// and a text watcher that records every text with its place and colour.
#include <GL/gl.h>

#include <string>
#include <vector>

#include "app/cycle_fixture.h"
#include "coloured_text.h"
#include "core/state/auto_flight.h"
#include "core/state/cdu_data.h"
#include "core/state/engine_data.h"
#include "core/state/systems_state.h"
#include "core/state/type_data.h"
#include "gl/kit_fixture.h"
#include "gl/relist.h"
#include "gl/text.h"
#include "support/render_check.h"

class EcamLinkRender : public CycleLink {
  protected:
    static constexpr int kSide = 400;

    static void SetUpTestSuite() {
        CycleLink::SetUpTestSuite();
        context_ = new OffscreenContext;
        if (!context_->create(kSide, kSide)) return;
        ResetKitRecords(kSide);
        Program.OpenGLReady = true;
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
        CycleLink::SetUp();
        ASSERT_TRUE(MadeCurrent(context_));
        Engines = {}, Systems = {}, AutoFlight = {}, TypeData = {}, CduData = {};
        Settings.Font = "qolmfd";
        Program.OpenGLReady = true;
        Program.ClientWidth = Program.ClientHeight = kSide;
        Program.WindowMaximised = true;
        Layout.Page = 3;
        SimFlags.EngineCount = 2;
        SimFlags.SimTypeChecked = true;
        Sim.OnGround = 1;
        Sim.FuelLeft = Sim.FuelRight = 10000;  // no wing-tank caution and its chime
        cells_.clear();
        WatchTexts(&Record);
    }
    void TearDown() override {
        WatchTexts(nullptr);
        CycleLink::TearDown();
    }

    // A cleared picture in pixel units, an empty text record and the next cycle's number,
    // before a frame is drawn.
    static void NewFrame() {
        PixelProjection(kSide);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        cells_.clear();
        ++Program.CycleSerial;
    }

    static inline OffscreenContext* context_ = nullptr;
    static inline ShippedFonts* fonts_ = nullptr;
    static inline std::vector<ColouredText> cells_;

  private:
    static void Record(const DrawnText& t) { cells_.push_back(InCurrentColour(t)); }
};

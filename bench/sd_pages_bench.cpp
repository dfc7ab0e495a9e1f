// Time of one system display page as the lower ECAM draws it (the dispatcher, the page, the
// data strip), offscreen at 1024 x 1024 with the shipped fonts and fixed lists, in cruise.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

#include "core/state/ecam_state.h"
#include "core/state/engine_data.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "core/state/type_data.h"
#include "ecam/sd/engine_system.h"
#include "gl/glyph_lists.h"
#include "gl/relist.h"
#include "platform/gl_offscreen.h"
#include "platform/outline_font.h"

namespace {

// The side in pixels of the offscreen buffer, also set as the client width and height, so each
// page draws as it would in a square 1024-pixel window.
constexpr int kSide = 1024;
// The benchmark argument indexes this array: DenseRange runs from 0 to its size less one, so each
// of the 14 names is one case and also gets a warm-up call.
const char* const kPages[] = {"PRESS", "EL/AC", "ELEC",  "APU",  "ALL",   "HYD",  "C/B",
                              "FUEL",  "EL/DC", "BLEED", "COND", "WHEEL", "DOOR", "F/CTL"};

// Built once, as a static in BM_SdPage, so the context, fonts and lists serve every case; ready is
// set only at the end, after every page has drawn once.
struct SdContext {
    OffscreenContext context;
    bool ready = false;

    SdContext() {
        // If the context cannot be made, ready stays false and every case skips.
        if (!context.create(kSide, kSide)) return;
        Settings.Log = false;
        Settings.Font = "qolmfd";
        AddApplicationFont(LUMENFOLD_BIN_DIR "/qolmfd.ttf");
        AddApplicationFont(LUMENFOLD_BIN_DIR "/qodigital.ttf");
        int32_t base = 0;
        CreateGLFont(base, Settings.Font);
        Program.OpenGLReady = true;
        Program.WindowMaximised = true;
        Program.ClientWidth = Program.ClientHeight = kSide;
        Program.LinkConnected = true;
        Layout.Page = 7;
        // Pages 0 to 10 get the same zoom in both arrays, 11 entries each, before Relist builds
        // the static lists.
        for (int page = 0; page <= 10; ++page) Layout.Zoom1[page] = Layout.Zoom2[page] = -350;
        Relist();
        glMatrixMode(GL_PROJECTION);
        // x runs from -180 to 180 and y from -200 to 160, a 360-unit square on 1024 pixels, about
        // 2.8 pixels a unit.
        glOrtho(-180, 180, -200, 160, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        Sim.TotalAirTemp = -20;
        Sim.TAS = 450;
        Sim.Altitude = 35000;
        SimFlags.SystemsData1 = SimFlags.SystemsPeerValue = 1;
        SimFlags.gen1 = SimFlags.gen2 = SimFlags.bustie = 1;
        SimFlags.BattOn = {1, 1, 1};
        Engines.Eng1N1 = Engines.Eng2N1 = 85;
        Engines.Eng1N2 = Engines.Eng2N2 = 95;
        Systems.ApuN = 99;
        Systems.ApuEgt = 420;
        Ecam.FlightPhase = 6;
        TypeData.IsWidebody = false;
        // The first frame of each page builds its glyph textures: warm every page up first.
        for (const char* page : kPages) {
            // A fresh string for each call, as in the timed loop, so warm-up and measurement call
            // EngineSystem alike.
            std::string name = page;
            EngineSystem(name, 0, 0);
        }
        glFinish();
        ready = true;
    }
};

void BM_SdPage(benchmark::State& state) {
    static SdContext sd;
    if (!sd.ready) {
        state.SkipWithError("no offscreen context");
        return;
    }
    const std::string page = kPages[state.range(0)];
    for (auto _ : state) {
        std::string name = page;
        glClear(GL_COLOR_BUFFER_BIT);
        EngineSystem(name, 0, 0);
        // glFinish waits for the drawing to complete, so the real-time measure includes the GPU
        // work.
        glFinish();
    }
    state.SetLabel("page 7, " + page);
}
BENCHMARK(BM_SdPage)
    ->DenseRange(0, static_cast<int64_t>(std::size(kPages)) - 1)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

// Frame time of the engine displays offscreen at 1024 x 1024: the E/WD as page 3 draws it
// and the SD ENGINE page as page 7 draws it, with every engine value moving each frame.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/bench_setup.h"
#include "core/state/ecam_state.h"
#include "core/state/engine_data.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "ecam/ecam_frame.h"
#include "gl/glyph_lists.h"
#include "gl/kit.h"
#include "gl/relist.h"
#include "platform/gl_offscreen.h"
#include "platform/outline_font.h"

namespace {

constexpr int kSide = 1024;

// Made once per process. The first successful create marks OpenGL ready and builds the shipped
// glyph lists that the pages' text is drawn with. After a failed create, valid() stays false, so
// the next call tries again.
OffscreenContext& Context() {
    static OffscreenContext context;
    if (!context.valid() && context.create(kSide, kSide)) {
        Program.OpenGLReady = true;
        BuildShippedGlyphLists();
    }
    return context;
}

// Every engine value a little further along each frame.
void MoveEngines(int frame) {
    // s swings between -1 and 1 with a period of about 126 frames (2π / 0.05).
    const double s = std::sin(frame * 0.05);
    double* n1[] = {&Engines.Eng1N1, &Engines.Eng2N1, &Engines.Eng3N1, &Engines.Eng4N1};
    // Engine i gets i added to N1 and N2, so the readings differ: at s = 1, N1 runs 90, 91, 92,
    // 93.
    for (int i = 0; i < 4; ++i) {
        *n1[i] = 60 + 30 * s + i;
        (&Engines.Eng1N2)[i] = 80 + 15 * s + i;
        (&Engines.Eng1FF)[i] = 2500 + 800 * s;
        (&Engines.Eng1EGT)[i] = 550 + 150 * s;
    }
    Sim.Throttle1 = Sim.Throttle2 = 50 + 40 * s;
    Engines.ThrustLimit = 89 + s;
    Systems.Eng1OilTemp = Systems.Eng2OilTemp = 120 + 30 * s;
    Systems.Eng1OilPress = Systems.Eng2OilPress = 60 + 30 * s;
    Systems.Eng1OilQty = Systems.Eng2OilQty = 15 + 5 * s;
    // Grows by one each frame, so these values also change every frame.
    Systems.FormLoadList1[1] = Systems.FormLoadList1[2] = 1000 + frame;
}

void BM_EnginePage(benchmark::State& state) {
    if (!Context().valid()) {
        state.SkipWithError("no offscreen context");
        return;
    }
    const int page = static_cast<int>(state.range(0));
    const int engines = static_cast<int>(state.range(1));
    Layout.Page = static_cast<int16_t>(page);
    SimFlags.EngineCount = static_cast<int16_t>(engines);
    Settings.LowerECAMF3 = page == 7;
    Sim.RadioAltSmooth = 5000;
    int frame = 0;
    for (auto _ : state) {
        MoveEngines(frame++);
        ++Program.CycleSerial;
        glClear(GL_COLOR_BUFFER_BIT);
        // Reloaded each frame, so every frame starts from the same matrices whatever the drawing
        // left. The square spans -256 to 256 units.
        SquareProjection(kSide / 4.0, 100);
        crtEngine(0, 0);
        // Waits until the drawing has finished, so the timed frame covers the rendering and not
        // only the issuing of commands.
        glFinish();
    }
    state.SetLabel("page " + std::to_string(page) + ", " + std::to_string(engines) + " engines");
}
// Page 3 (E/WD) and page 7 (SD ENGINE), each with 2 and with 4 engines.
BENCHMARK(BM_EnginePage)
    ->Args({3, 2})
    ->Args({3, 4})
    ->Args({7, 2})
    ->Args({7, 4})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

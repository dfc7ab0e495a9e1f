// Cost of one flight mode annunciator frame (selection and drawing) offscreen, with a busy
// strip: companion modes, flex take-off, new-mode boxes, capability and minimum.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "app/startup/fma_fill.h"
#include "core/clock.h"
#include "core/state/auto_flight.h"
#include "core/state/cdu_data.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/type_data.h"
#include "gl/kit_fixture.h"
#include "gl/list_numbers.h"
#include "gl/relist.h"
#include "pfd/fma.h"
#include "pfd/pfd_lists.h"

namespace {

// Builds the offscreen drawing setup once per process and caches the outcome in a static, so a
// failed context creation makes every later call return false without trying again. The order
// matters: the context is created first so the display lists compiled below have a current
// context, and the static fonts stay alive for as long as the lists that use them.
bool Ready() {
    static OffscreenContext context;
    static bool ready = [] {
        if (!context.create(512, 512)) return false;
        ResetKitRecords(512);
        static ShippedFonts fonts;
        CompileList(ListId::FmaDividers, BuildFmaDividers);
        CompileList(ListId::FmaDividersNarrow, BuildFmaDividersNarrow);
        CompileList(ListId::FmaBoxColumn1, BuildFmaBoxColumn1);
        CompileList(ListId::FmaBoxColumn3, BuildFmaBoxColumn3);
        CompileList(ListId::FmaBoxColumn2, BuildFmaBoxColumn2);
        PixelProjection(512);
        FillFmaText();
        return true;
    }();
    return ready;
}

// Writes the shared state globals that the annunciator reads. It runs at the top of every
// iteration so that each frame starts from the same values, whatever the previous draw changed.
void TakeoffModes() {
    Settings.ApVariant = -1;
    SimFlags.PeerVersion3 = 1;
    AutoFlight.FDOn = AutoFlight.FD1On = AutoFlight.FD2On = -1;
    AutoFlight.ThrustDetent = 1;
    AutoFlight.AirbusExtra3Int = 55;
    AutoFlight.FmaModeA = 1;
    AutoFlight.FmaModeB = 7;
    AutoFlight.FmaModeC = 2;
    AutoFlight.FmaModeD = 7;
    AutoFlight.FmaModeF = 6;
    AutoFlight.ApproachMode = 6;
    Sim.OnGround = -1;
    Sim.fsControlsOut1 = 1;
    Sim.fsNavsOut1 = 1;
    Sim.fsNavsOut8 = 1;
    TypeData.V2Speed = 140;
    CduData.ThrustReductionAlt = 1500;
    CduData.Minimum = 200;
}

// The injected clock returns the local `now` by reference, and each frame advances it by 0.02, so
// anything in the annunciator that depends on time sees time pass.
void BM_FmaFrame(benchmark::State& state) {
    if (!Ready()) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    double now = 1000;
    SetMonotonicClock([&] { return now; });
    for (auto _ : state) {
        TakeoffModes();
        now += 0.02;
        glClear(GL_COLOR_BUFFER_BIT);
        crtPFDFMA(0, 0);
        // Waiting for the renderer to finish puts the drawing work inside the timed iteration, not
        // just the queuing of commands.
        glFinish();
    }
    // An empty function restores the default clock before `now`, which the lambda captures by
    // reference, goes out of scope.
    SetMonotonicClock({});
}

BENCHMARK(BM_FmaFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

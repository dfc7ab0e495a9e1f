// Time of one full main cycle (ShowData with frame composition and buffer swap) per page,
// offscreen at 1024 x 1024, with no simulator connected.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/main_cycle.h"
#include "app/opengl_startup.h"
#include "app/program.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "gl/rendering_context.h"
#include "platform/fake_window.h"

namespace {

FakeWindow* Window() {
    static FakeWindow window;
    static bool ready = [] {
        if (!window.create(1024, 1024)) return false;
        AttachMainWindow(window);
        SetupOpengl();
        return true;
    }();
    return ready ? &window : nullptr;
}

void BM_FullCycle(benchmark::State& state) {
    if (!Window()) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    ResetMainCycle();
    Program.RunWithData = true;
    Settings.DemoFlight = -1;
    Layout.Page = static_cast<int16_t>(state.range(0));
    int swaps = Window()->swapCount();
    for (auto _ : state) ShowData();
    state.counters["frames"] =
        benchmark::Counter(Window()->swapCount() - swaps, benchmark::Counter::kAvgIterations);
    state.SetLabel("page " + std::to_string(state.range(0)));
}

BENCHMARK(BM_FullCycle)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);

}  // namespace

// Time of one full main cycle (ShowData: the data cycle through the real link library against
// simhost in a process of its own, the frame composition and a real buffer swap) per page, in
// the program's own window at 1024 x 1024: SDL's offscreen driver without a display, the X
// server with one. The program starts as lmfd does, in a fresh installation folder, with
// simhost flying a climbing turn; the link library's pauses around its exchange are 0 ms.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/main_cycle.h"
#include "app/program.h"
#include "app/startup/opengl_startup.h"
#include "core/link_binder.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "gl/glyph_runs.h"
#include "platform/gl_offscreen.h"
#include "platform/sdl_window.h"
#include "platform/window.h"
#include "support/simhost_process.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSide = 1024;
constexpr int kWarmUpCycles = 20;

struct RunningProgram {
    TempDir folder, runtime;
    SimhostProcess simhost;
    SdlWindow window;
    std::string error;

    RunningProgram() {
        for (const auto& entry : fs::directory_iterator(LUMENFOLD_SOURCE_DIR "/data"))
            fs::copy(entry.path(), folder.path() / entry.path().filename(),
                     fs::copy_options::recursive);
        for (const char* name : {"qolmfd.ttf", "qodigital.ttf"})
            fs::copy_file(fs::path(LUMENFOLD_BIN_DIR) / name, folder.path() / name);
        for (const char* name : {"lmfd", "cleaner", "simhost"})
            std::ofstream(folder.path() / name) << "program";
        fs::current_path(folder.path());
        setenv("LUMVEX_POLL_PAUSE_MS", "0", 1);
        setenv("LUMENFOLD_RUNTIME_DIR", runtime.path().c_str(), 1);
        // The aircraft climbs and turns, as it does beside scripts/run.sh --sim.
        const std::string script = LUMENFOLD_SOURCE_DIR "/scripts/sim-climb-and-turn.txt";
        if (!simhost.start(LUMENFOLD_BIN_DIR, runtime.path().string(), {"--script", script},
                           &error))
            return;
        // An earlier benchmark's offscreen context would keep the window's from being made current.
        ReleaseCurrentOffscreenContext();
        if (!window.create("lmfd", kSide, kSide, error)) return;
        StartupOptions options;
        options.linkLibraryPath = LUMENFOLD_BIN_DIR "/liblumvex.so";
        Link::UseLibrary(options.linkLibraryPath);
        AttachMainWindow(window);
        Form_Initialize(options);
        if (Form_Load(options) != StartupOutcome::Run) {
            error = "start-up refused to run";
            return;
        }
        SetupOpengl();
        // The timer-paced mode opens the link and returns; the benchmark runs the cycles.
        Settings.UseTimer = true;
        mainProc();
        if (!Program.LinkConnected) error = "the link did not connect to simhost";
        // The first cycles of a run cost more than the later ones (warm-up, first pictures of
        // each display): they are run before any page is timed.
        for (int page = 1; page <= 10; ++page) {
            Layout.Page = static_cast<int16_t>(page);
            for (int cycle = 0; cycle < kWarmUpCycles; ++cycle) ShowData();
        }
    }
};

RunningProgram& Running() {
    static RunningProgram program;
    return program;
}

void BM_PageCycle(benchmark::State& state) {
    if (!Running().error.empty()) {
        state.SkipWithError(Running().error.c_str());
        return;
    }
    // The offscreen benchmarks and the program's window take turns at this thread's context.
    ReleaseCurrentOffscreenContext();
    if (!Program.hGLRC || !Program.hGLRC->makeCurrent()) {
        state.SkipWithError("the program's rendering context cannot be made current");
        return;
    }
    Layout.Page = static_cast<int16_t>(state.range(0));
    const bool textures = state.range(1) != 0;
    UseGlyphTextures(textures);
    for (auto _ : state) ShowData();
    UseGlyphTextures(true);
    SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
    state.SetLabel("page " + std::to_string(state.range(0)) +
                   (Program.LinkConnected ? ", linked" : ", link lost") +
                   (textures ? "" : ", glyphs from their shapes"));
}

// Arguments: the page, and 1 for text from the glyph textures (0: from the glyphs' shapes);
// each page both ways one after the other.
void PagesBothWays(benchmark::internal::Benchmark* b) {
    for (int page = 1; page <= 10; ++page) b->Args({page, 1})->Args({page, 0});
}
BENCHMARK(BM_PageCycle)->Apply(PagesBothWays)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

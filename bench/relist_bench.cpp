// Time to build every static display list offscreen (the rebuild that runs at start,
// on page changes and after zoom or settings changes), with the glyph lists in place as
// in the program.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "gl/glyph_lists.h"
#include "gl/relist.h"
#include "platform/gl_offscreen.h"
#include "platform/outline_font.h"

namespace {

void BM_RelistAllStaticLists(benchmark::State& state) {
    OffscreenContext ctx;
    if (!ctx.create(1024, 1024)) {
        state.SkipWithError(ctx.error().c_str());
        return;
    }
    AddApplicationFont(LUMENFOLD_BIN_DIR "/qodigital.ttf");
    AddApplicationFont(LUMENFOLD_BIN_DIR "/qolmfd.ttf");
    int32_t base = 0;
    CreateGLFont(base, "qolmfd");
    Program.OpenGLReady = true;
    Layout.Page = 1;
    Layout.Zoom1[1] = -200;
    for (auto _ : state) {
        Relist();
        glFinish();
    }
    Program.OpenGLReady = false;
}

}  // namespace

BENCHMARK(BM_RelistAllStaticLists)->Unit(benchmark::kMillisecond);

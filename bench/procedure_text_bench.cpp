// Time of a full procedure text on the E/WD warning area, drawn offscreen as page 3 shows it at
// 1280 x 1024 (about 3 pixels a unit): seven rows of the left column, dotted action lines and
// the right-hand column, some 190 characters, each set in its cell.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_setup.h"
#include "ecam/warnings/procedure_text_draw.h"
#include "gl/glyph_lists.h"
#include "gl/kit.h"
#include "platform/gl_offscreen.h"

namespace {

constexpr int kSide = 800;

const std::string kProcedure =
    "auAVIONICSn SMOKE|w .IF PERCEPTIBLE SMOKE:|b -BLOWER..............OVRD|"
    "b -EXTRACT.............OVRD|b -CAB FANS.............OFF|b -GALY/CAB.............OFF|"
    "b -CREW OXY MASKS...IF RQRD|b -CKPT/CAB COM...ESTABLISH#%rLAND ASAP%aMCDU N/A%aFCU N/A"
    "%aFBW N/A";

void BM_ProcedureText(benchmark::State& state) {
    OffscreenContext ctx;
    if (!ctx.create(kSide, kSide)) {
        state.SkipWithError(ctx.error().c_str());
        return;
    }
    ResetKitRecords(kSide);
    glViewport(0, 0, kSide, kSide);
    BuildShippedGlyphLists();
    if (!glIsList(kMainFilledBase + 'A')) {
        state.SkipWithError("the display face's glyph lists were not built");
        return;
    }
    SquareProjection(kSide / 6.0, 1);  // three pixels a unit
    glTranslated(80, 60, 0);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        DrawMsgText(kProcedure);
        glFinish();
    }
}

}  // namespace

BENCHMARK(BM_ProcedureText)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Frame time of a typical instrument load drawn through the drawing kit offscreen at
// 1024 x 1024: 2000 line segments, 300 glyphs of the display face and 50 arcs under the
// displays' projection.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "bench/bench_setup.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "gl/glyph_lists.h"
#include "gl/glyph_runs.h"
#include "gl/kit.h"
#include "platform/gl_offscreen.h"
#include "platform/outline_font.h"

namespace {

constexpr int kSide = 1024;

void DrawLines();
void DrawGlyphs();
void DrawArcs();

enum Part { kLines = 1, kGlyphs = 2, kArcs = 4, kAll = 7, kNoGlyphTextures = 8 };

void InstrumentFrame(int parts) {
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0, 0, -200);
    Mygllinewidth(2);
    if (parts & kLines) DrawLines();
    if (parts & kGlyphs) DrawGlyphs();
    if (parts & kArcs) DrawArcs();
    glFinish();
}

void DrawLines() {
    // 2000 line segments: scale ticks, boxes (4 segments each) and a polyline.
    glWhite();
    for (int i = 0; i < 1000; ++i) glLine(-150 + (i % 100) * 3, -100, -150 + (i % 100) * 3, -95);
    glGreen();
    for (int i = 0; i < 200; ++i) glBox(-140 + (i % 20) * 14, 0, -130 + (i % 20) * 14, 10);
    glMoveTo(-150, 50);
    for (int i = 0; i < 200; ++i) glLineToR(1.5, (i % 2) ? 6 : -6);
}

void DrawGlyphs() {
    // 300 glyphs: 50 centred values of 6 characters.
    glamber();
    for (int i = 0; i < 50; ++i)
        glTextCenter("12.345", -150 + (i % 10) * 30, 100 + (i / 10) * 12, 0, 8);
}

void DrawArcs() {
    // 50 arcs.
    glBlue();
    for (int i = 0; i < 50; ++i) glArc(-100 + (i % 10) * 20, -150, 8 + i / 10, -120, 120);
}

void BM_InstrumentFrame(benchmark::State& state) {
    const auto parts = static_cast<int>(state.range(0));
    OffscreenContext ctx;
    if (!ctx.create(kSide, kSide)) {
        state.SkipWithError(ctx.error().c_str());
        return;
    }
    Program.ClientWidth = Program.ClientHeight = kSide;
    Layout.Page = 1;
    glViewport(0, 0, kSide, kSide);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 600000);
    glMatrixMode(GL_MODELVIEW);
    BuildShippedGlyphLists();
    if (!glIsList(kMainFilledBase + '1')) {
        state.SkipWithError("the display face's glyph lists were not built");
        return;
    }
    BuildDiscList();
    UseGlyphTextures((parts & kNoGlyphTextures) == 0);
    for (auto _ : state) InstrumentFrame(parts);
    UseGlyphTextures(true);
}

}  // namespace

// Argument: the parts drawn (7 = the whole load; 1 lines, 2 glyphs, 4 arcs alone, 0 the
// cleared frame alone; plus 8: the glyphs drawn from their triangles and outline segments
// instead of their textures).
BENCHMARK(BM_InstrumentFrame)
    ->Arg(kAll)
    ->Arg(0)
    ->Arg(kLines)
    ->Arg(kGlyphs)
    ->Arg(kArcs)
    ->Arg(kGlyphs | kNoGlyphTextures)
    ->Arg(kAll | kNoGlyphTextures)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

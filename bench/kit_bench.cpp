// Frame time of a typical instrument load drawn through the drawing kit offscreen at
// 1024 x 1024: 2000 line segments, 300 glyphs and 50 arcs under the displays' projection.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "gl/kit.h"
#include "platform/gl_offscreen.h"

namespace {

constexpr int kSide = 1024;

// Glyph lists of a few triangles each, standing in for the outline fonts.
void BuildGlyphLists() {
    for (unsigned base : {kMainFilledBase, kMainOutlineBase})
        for (unsigned c = 10; c < 228; ++c) {
            glNewList(base + c, GL_COMPILE);
            if (base == kMainFilledBase) {
                glBegin(GL_TRIANGLES);
                for (int t = 0; t < 6; ++t) {
                    glVertex2f(0.05f + 0.07f * t, 0);
                    glVertex2f(0.12f + 0.07f * t, 0);
                    glVertex2f(0.08f + 0.07f * t, 0.7f);
                }
                glEnd();
            } else {
                glBegin(GL_LINE_LOOP);
                glVertex2f(0.05f, 0);
                glVertex2f(0.5f, 0);
                glVertex2f(0.5f, 0.7f);
                glVertex2f(0.05f, 0.7f);
                glEnd();
            }
            glTranslatef(0.6f, 0, 0);
            glEndList();
        }
}

void InstrumentFrame() {
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0, 0, -200);
    Mygllinewidth(2);
    // 2000 line segments: scale ticks, boxes (4 segments each) and a polyline.
    glWhite();
    for (int i = 0; i < 1000; ++i) glLine(-150 + (i % 100) * 3, -100, -150 + (i % 100) * 3, -95);
    glGreen();
    for (int i = 0; i < 200; ++i) glBox(-140 + (i % 20) * 14, 0, -130 + (i % 20) * 14, 10);
    glMoveTo(-150, 50);
    for (int i = 0; i < 200; ++i) glLineToR(1.5, (i % 2) ? 6 : -6);
    // 300 glyphs: 50 centred values of 6 characters.
    glamber();
    for (int i = 0; i < 50; ++i)
        glTextCenter("12.345", -150 + (i % 10) * 30, 100 + (i / 10) * 12, 0, 8);
    // 50 arcs.
    glBlue();
    for (int i = 0; i < 50; ++i) glArc(-100 + (i % 10) * 20, -150, 8 + i / 10, -120, 120);
    glFinish();
}

void BM_InstrumentFrame(benchmark::State& state) {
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
    BuildGlyphLists();
    BuildDiscList();
    for (auto _ : state) InstrumentFrame();
}

}  // namespace

BENCHMARK(BM_InstrumentFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

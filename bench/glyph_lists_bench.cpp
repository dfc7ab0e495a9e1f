// Time to build every glyph list of the three faces, and the frame time of a text- and
// line-heavy frame, offscreen at 1024 x 1024.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>

#include "gl/glyph_lists.h"
#include "platform/gl_offscreen.h"
#include "platform/outline_font.h"

namespace {

// While the context is invalid, each call tries to create it again and registers both font files
// right after that attempt.
OffscreenContext& Context() {
    static OffscreenContext context;
    if (!context.valid()) {
        context.create(1024, 1024);
        AddApplicationFont(LUMENFOLD_BIN_DIR "/qodigital.ttf");
        AddApplicationFont(LUMENFOLD_BIN_DIR "/qolmfd.ttf");
    }
    return context;
}

void BM_BuildAllGlyphLists(benchmark::State& state) {
    if (!Context().valid()) {
        state.SkipWithError("no offscreen context");
        return;
    }
    for (auto _ : state) {
        // The base is reset on every iteration, and CreateGLFont writes the list base it chose
        // into it; DoNotOptimize keeps that result alive, so the build is not discarded.
        int32_t base = 0;
        CreateGLFont(base, "qolmfd");
        glFinish();
        benchmark::DoNotOptimize(base);
    }
}
BENCHMARK(BM_BuildAllGlyphLists)->Unit(benchmark::kMillisecond);

void BM_Frame200Glyphs2000Lines(benchmark::State& state) {
    if (!Context().valid()) {
        state.SkipWithError("no offscreen context");
        return;
    }
    // The glyph lists are built once before the loop, so only the drawing is timed.
    int32_t base = 0;
    CreateGLFont(base, "qolmfd");
    const std::string text = "FL350 SPD 250 HDG 123\xB0 ALT 12000 V/S -15";  // 40 glyphs
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 1024, 0, 1024, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor3f(0, 1, 0);
        glBegin(GL_LINES);
        // 2000 radial segments from radius 100 to 500 around the centre (512, 512). The angle
        // steps by 0.01 up to about 20 radians, so the spokes wrap the circle roughly three times
        // and stay inside the 1024 square.
        for (int i = 0; i < 2000; ++i) {
            const float a = i * 0.01f;
            glVertex2f(512 + 100 * std::cos(a), 512 + 100 * std::sin(a));
            glVertex2f(512 + 500 * std::cos(a), 512 + 500 * std::sin(a));
        }
        glEnd();
        glColor3f(1, 1, 1);
        // With GL_UNSIGNED_BYTE, glCallLists calls list kMainFilledBase plus each byte of the
        // text. Five rows of 40 glyphs gives the 200 glyphs in the name.
        glListBase(kMainFilledBase);
        for (int row = 0; row < 5; ++row) {
            glLoadIdentity();
            // The rows sit 60 units apart, at y = 900, 840, 780, 720 and 660. The scale then makes
            // one glyph unit 24 pixels.
            glTranslatef(20, 900 - row * 60, 0);
            glScalef(24, 24, 24);
            glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
        }
        glFinish();
    }
}
BENCHMARK(BM_Frame200Glyphs2000Lines)->Unit(benchmark::kMillisecond);

}  // namespace

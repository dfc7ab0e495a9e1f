#pragma once
// Offscreen fixture for the drawing-kit tests: a square context whose projection maps one
// instrument unit to one pixel with the origin in the middle, page 1 at zoom -350
// (line widths unscaled), and the kit's records reset.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/state/display_state.h"
#include "core/state/kit_state.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "gl/glyph_lists.h"
#include "gl/glyph_runs.h"
#include "gl/map_labels.h"
#include "gl/text.h"
#include "platform/outline_font.h"
#include "support/render_check.h"
#include "support/temp_dir.h"

inline void ResetKitRecords(int side) {
    Settings = {};
    Layout = {};
    Sim = {};
    SimFlags = {};
    Display = {};
    Kit = {};
    Program = {};
    Program.ClientWidth = side;
    Program.ClientHeight = side;
    Program.WindowMaximised = true;
    for (int page = 0; page <= 10; ++page) Layout.Zoom1[page] = Layout.Zoom2[page] = -350;
}

// Units to pixels 1:1, origin at the centre of the side x side buffer.
inline void PixelProjection(int side) {
    glViewport(0, 0, side, side);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-side / 2.0, side / 2.0, -side / 2.0, side / 2.0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

class KitRenderTest : public ::testing::Test {
  protected:
    static constexpr int kSide = 256;

    void SetUp() override {
        ASSERT_TRUE(ctx_.create(side(), side())) << ctx_.error();
        ResetKitRecords(side());
        PixelProjection(side());
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    virtual int side() const { return kSide; }

    RgbaImage capture() { return CaptureImage(ctx_); }
    // Pixel of the unit point (x, y) (image rows count from the top).
    Rgb at(const RgbaImage& image, int x, int y) const {
        return PixelAt(image, side() / 2 + x, side() / 2 - 1 - y);
    }
    static int stackDepth() {
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        return depth;
    }
    static std::vector<float> currentColour() {
        std::vector<float> c(4);
        glGetFloatv(GL_CURRENT_COLOR, c.data());
        return c;
    }

    OffscreenContext ctx_;
};

// Line segments and polygons that a drawing produced, caught with GL feedback mode, in
// window coordinates (which the pixel projection makes unit + side / 2).
struct Feedback {
    struct Point {
        float x, y;
    };
    std::vector<std::pair<Point, Point>> lines;
    std::vector<std::vector<Point>> polygons;
    int points = 0;
};

template <typename F>
Feedback CatchFeedback(F&& draw) {
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    Feedback fb;
    for (GLint i = 0; i < n;) {
        const auto token = static_cast<GLint>(buffer[i++]);
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            fb.lines.push_back({{buffer[i], buffer[i + 1]}, {buffer[i + 2], buffer[i + 3]}});
            i += 4;
        } else if (token == GL_POLYGON_TOKEN) {
            const auto count = static_cast<GLint>(buffer[i++]);
            std::vector<Feedback::Point> poly;
            for (GLint k = 0; k < count; ++k, i += 2) poly.push_back({buffer[i], buffer[i + 1]});
            fb.polygons.push_back(poly);
        } else if (token == GL_POINT_TOKEN) {
            ++fb.points;
            i += 2;
        } else {
            ++i;  // pass-through and bitmap tokens carry no vertices we count
        }
    }
    return fb;
}

// Stand-in glyph lists: every filled glyph a box 0.45 em wide and 0.7 em high, every
// outline glyph a point, both advancing 0.6 em. Shapes kept from real fonts built by an
// earlier test are dropped, so the stand-ins are what gets drawn.
inline void BuildStandInGlyphs() {
    // The digital face covers codes 10 to 66 only; list 4322 above it is the disc.
    auto last = [](unsigned base) { return base >= kDigitalFilledBase ? 67u : 228u; };
    for (unsigned base : {kMainFilledBase, kSecondFilledBase, kDigitalFilledBase})
        for (unsigned c = 10; c < last(base); ++c) {
            ForgetGlyphShape(base + c);
            glNewList(base + c, GL_COMPILE);
            if (c != ' ') glRectf(0.05f, 0, 0.5f, 0.7f);
            glTranslatef(0.6f, 0, 0);
            glEndList();
        }
    for (unsigned base : {kMainOutlineBase, kSecondOutlineBase, kDigitalOutlineBase})
        for (unsigned c = 10; c < last(base); ++c) {
            ForgetGlyphShape(base + c);
            glNewList(base + c, GL_COMPILE);
            glBegin(GL_POINTS);
            glVertex2f(0.25f, 0.35f);
            glEnd();
            glTranslatef(0.6f, 0, 0);
            glEndList();
        }
}

// Map frame and symbol lists of the navigation display: upright/forward turns are
// identities, list 93 scales by 14, and every symbol list is one line.
inline void BuildStandInMapLists() {
    for (unsigned l : {88u, 89u, 91u, 92u}) {
        glNewList(l, GL_COMPILE);
        glEndList();
    }
    glNewList(kMapScaleList, GL_COMPILE);
    glScalef(14, 14, 0);
    glEndList();
    for (unsigned l : {80u, 81u, 82u, 84u, 85u, 86u, 87u, 183u, 184u, 185u}) {
        glNewList(l, GL_COMPILE);
        glBegin(GL_LINES);
        glVertex2f(0, 0);
        glVertex2f(static_cast<float>(l) / 100, 0);
        glEnd();
        glEndList();
    }
}

// Feedback returns each filled glyph box as two triangles.
inline size_t Glyphs(const Feedback& fb) {
    return fb.polygons.size() / 2;
}

// The real glyph lists of the shipped faces, built as lmfd does in its program folder.
// Create it after the context; it leaves the current folder as it found it.
class ShippedFonts {
  public:
    ShippedFonts() {
        previous_ = std::filesystem::current_path();
        for (const char* name : {"qolmfd.ttf", "qodigital.ttf"})
            std::filesystem::copy_file(std::filesystem::path(LUMENFOLD_BIN_DIR) / name,
                                       dir_.path() / name);
        std::filesystem::current_path(dir_.path());
        RemoveApplicationFonts();
        Settings.Font = "qolmfd";
        CheckFont();
        std::filesystem::current_path(previous_);
    }
    ~ShippedFonts() { RemoveApplicationFonts(); }
    ShippedFonts(const ShippedFonts&) = delete;
    ShippedFonts& operator=(const ShippedFonts&) = delete;

  private:
    TempDir dir_;
    std::filesystem::path previous_;
};

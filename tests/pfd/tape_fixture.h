#pragma once
// Offscreen fixture for the PFD tapes: a 700-pixel square context where one PFD unit is one
// pixel with the PFD centre in the middle (page 1 at zoom -350, so the tapes' clip
// rectangles land where they draw), the shipped fonts and static lists built, the records
// reset, the monotonic clock in the test's hand and a fake link that records every write.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/fake_link.h"
#include "core/state/auto_flight.h"
#include "core/state/cdu_data.h"
#include "core/state/ecam_state.h"
#include "core/state/panel_state.h"
#include "core/state/pfd_tapes.h"
#include "core/state/radio_nav_data.h"
#include "core/state/systems_state.h"
#include "core/state/type_data.h"
#include "gl/kit_fixture.h"
#include "gl/relist.h"
#include "gl/viewport.h"

class TapeRender : public ::testing::Test {
  protected:
    static constexpr int kSide = 700;

    void SetUp() override {
        ASSERT_TRUE(ctx_.create(kSide, kSide)) << ctx_.error();
        ResetKitRecords(kSide);
        TypeData = {};
        CduData = {};
        PfdTapes = {};
        Ecam = {};
        Systems = {};
        AutoFlight = {};
        Panel = {};
        Radio = {};
        Layout.Page = 1;
        SetMonotonicClock([this] { return now; });
        fonts_ = std::make_unique<ShippedFonts>();
        Program.OpenGLReady = true;
        Relist();
        PixelProjection(kSide);
        glEnable(GL_SCISSOR_TEST);
        clear();
    }
    void TearDown() override { SetMonotonicClock(nullptr); }

    void clear() {
        ScissorReSet();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    RgbaImage capture() { return CaptureImage(ctx_); }
    // Pixel of the PFD point (x, y).
    static Rgb at(const RgbaImage& image, double x, double y) {
        return PixelAt(image, kSide / 2 + static_cast<int>(std::floor(x)),
                       kSide / 2 - 1 - static_cast<int>(std::floor(y)));
    }
    // True when a pixel within `radius` of the PFD point (x, y) has the colour.
    static bool colourNear(const RgbaImage& image, double x, double y, Rgb colour, int tolerance,
                           int radius = 1) {
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (ColourNear(at(image, x + dx, y + dy), colour, tolerance)) return true;
        return false;
    }
    // The part of the picture from PFD (left, bottom) to (right, top).
    static RgbaImage crop(const RgbaImage& image, int left, int bottom, int right, int top) {
        RgbaImage out;
        out.width = right - left;
        out.height = top - bottom;
        for (int row = 0; row < out.height; ++row) {
            const int y = kSide / 2 - top + row;
            const auto* from =
                image.pixels.data() + (static_cast<size_t>(y) * kSide + kSide / 2 + left) * 4;
            out.pixels.insert(out.pixels.end(), from, from + out.width * 4);
        }
        return out;
    }
    // Writes of the fake link at an offset, in order.
    std::vector<double> writesAt(int32_t offset) const {
        std::vector<double> values;
        for (const auto& w : link_.writes)
            if (w.offset == offset) values.push_back(w.value);
        return values;
    }

    double now = 1000;  // monotonic seconds
    OffscreenContext ctx_;
    FakeLink link_;

  private:
    std::unique_ptr<ShippedFonts> fonts_;
};

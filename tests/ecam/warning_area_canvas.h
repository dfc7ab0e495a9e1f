#pragma once
// The E/WD warning area drawn offscreen for the procedure render tests: x -205 to 45 and
// y -120 to -15, two pixels a unit, with the shipped glyph lists. A suite opens it in its
// SetUpTestSuite and closes it in TearDownTestSuite; Select() makes it current under the
// area's projection before a test draws.
#include <GL/gl.h>

#include <memory>
#include <string>

#include "ecam/warnings/procedure_text_draw.h"
#include "gl/kit.h"
#include "gl/kit_fixture.h"
#include "support/render_check.h"

namespace warning_area {

inline constexpr double kLeft = -205, kBottom = -120, kScale = 2;
inline constexpr int kWidth = 500, kHeight = 210;

class Canvas {
  public:
    static void Open() {
        context_ = std::make_unique<OffscreenContext>();
        if (!context_->create(kWidth, kHeight)) return;
        ResetKitRecords(kWidth);
        fonts_ = std::make_unique<ShippedFonts>();
    }
    static void Close() {
        fonts_.reset();
        context_.reset();
    }
    static ::testing::AssertionResult Select() {
        ::testing::AssertionResult current = MadeCurrent(context_.get());
        if (!current) return current;
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(kLeft, kLeft + kWidth / kScale, kBottom, kBottom + kHeight / kScale, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_SCISSOR_TEST);
        return current;
    }
    // The text drawn on a cleared area as the E/WD draws it; hash tells whether it held "#".
    static RgbaImage Draw(const std::string& text, bool* hash = nullptr) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glWhite();
        const bool seen = DrawMsgText(text);
        if (hash) *hash = seen;
        return CaptureImage(*context_);
    }

  private:
    static inline std::unique_ptr<OffscreenContext> context_;
    static inline std::unique_ptr<ShippedFonts> fonts_;
};

// Pixel column and row of a unit point.
inline int Px(double x) {
    return static_cast<int>((x - kLeft) * kScale);
}
inline int Py(double y) {
    return static_cast<int>(kHeight - (y - kBottom) * kScale);
}

}  // namespace warning_area

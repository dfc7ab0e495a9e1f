/*
 * Sets up one offscreen context per suite with the sheet fonts and the PFD page's layout, then
 * draws attitude frames into it and reads pixels back. SetUpTestSuite runs first; each draw
 * clears, sets the camera at Layout.Zoom1[1], draws and steps the fake clock 0.05 s.
 */
#include "pfd_fixture.h"

#include "app/cycle/flight_controls.h"
#include "gl/relist.h"
#include "gl/viewport.h"
#include "pfd/attitude_parts.h"

void BuildSheetFonts(const std::string& fontDir);

OffscreenContext* AttitudeRenderTest::context_ = nullptr;

void AttitudeRenderTest::SetUpTestSuite() {
    context_ = new OffscreenContext;
    if (!context_->create(kSide, kSide)) return;
    ResetRecords();
    BuildSheetFonts(LUMENFOLD_BIN_DIR);
    Program = {};
    Program.OpenGLReady = true;
    Program.WindowMaximised = true;
    Program.ClientWidth = Program.ClientHeight = kSide;
    Layout = {};
    Layout.Page = 1;
    // With the frustum's half-width 1 at near distance 1, a camera 320 units back shows 320 units
    // on each side of the 640-pixel window: one unit a pixel.
    Layout.Zoom1[1] = -320;
    Relist();
}

void AttitudeRenderTest::TearDownTestSuite() {
    Program = {};
    Layout = {};
    delete context_;
    context_ = nullptr;
}

void AttitudeRenderTest::SetUp() {
    ASSERT_TRUE(MadeCurrent(context_));
    PfdStateTest::SetUp();
}

void AttitudeRenderTest::draw(int frames, double x) {
    for (int i = 0; i < frames; ++i) {
        ++Program.CycleSerial;
        ReadTrimRudderAxes();  // the data cycle's read of the trim the sideslip index uses
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        // The scissor test is off while clearing so the whole window is cleared, not just the last
        // scissor box.
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glViewport(0, 0, kSide, kSide);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-1, 1, -1, 1, 1, 600000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslated(0, 0, Layout.Zoom1[1]);
        ScissorReSet();
        crtPFDAtt(x, 0);
        advance(0.05);
    }
}

RgbaImage AttitudeRenderTest::capture() {
    return CaptureImage(*context_);
}

Rgb AttitudeRenderTest::at(const RgbaImage& image, double x, double y) const {
    // Rows count down from the top: y = 0 maps to row 319 and x = 0 to column 320.
    return PixelAt(image, static_cast<int>(kSide / 2 + x), static_cast<int>(kSide / 2 - 1 - y));
}

int AttitudeRenderTest::stackDepth() {
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    return depth;
}

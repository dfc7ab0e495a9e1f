/*
 * Shares one 512-pixel offscreen context among all tests of the suite, and builds the lists once
 * through Relist after setting the program and layout state. If the context cannot be created,
 * nothing is built. Teardown resets Program and Layout to defaults, and each test makes the
 * context current with grey colour and unit line width.
 */
#include "gl/tools/list_fixture.h"

#include <GL/gl.h>

#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "gl/relist.h"
#include "support/render_check.h"

OffscreenContext* StaticListsTest::context_ = nullptr;

void StaticListsTest::SetUpTestSuite() {
    context_ = new OffscreenContext;
    if (!context_->create(512, 512)) return;
    Program.OpenGLReady = true;
    Program.WindowMaximised = true;
    Layout.Page = 1;
    Layout.Zoom1[1] = -175;  // line widths twice their nominal value
    Relist();
}

void StaticListsTest::TearDownTestSuite() {
    Program = {};
    Layout = {};
    delete context_;
    context_ = nullptr;
}

void StaticListsTest::SetUp() {
    ASSERT_TRUE(MadeCurrent(context_));
    glColor4f(0.5f, 0.5f, 0.5f, 1);
    glLineWidth(1);
}

// The colour and line width each static list leaves behind: the displays draw on with
// them, so they are part of each list's interface.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "core/state/settings.h"
#include "gl/tools/list_fixture.h"
#include "gl/relist.h"
#include "support/render_check.h"

namespace {

// Empty subclass, so these tests report under their own suite name while using the static-list
// fixture.
class RenderListState : public StaticListsTest {};

constexpr float kCaller = 0.5f;  // the grey the fixture sets before each call
// The width set before every call; a list that leaves the width untouched is expected to report
// this value.
constexpr float kCallerWidth = 1;
constexpr float kScale = 2;  // the fixture's zoom doubles every nominal width
// A negative sentinel, so it can never equal a line width reported by GL.
constexpr float kNoCheck = -1;

// One expectation: the list to call, the RGB it must leave as the current colour, and the line
// width it must leave.
struct Left {
    GLuint id;
    std::array<float, 3> colour;
    float width;  // in pixels, kNoCheck when the list leaves the caller's width
};

// Entries whose channels are kCaller must leave the caller's grey untouched. Widths written as n *
// kScale are nominal widths doubled by the fixture's zoom, so a nominal 2.5 is read back as 5
// pixels.
const Left kLeft[] = {
    // ND rose and arc
    {3002, {1, 1, 1}, 2 * kScale},
    {13101, {kCaller, kCaller, kCaller}, 2 * kScale},
    {3001, {1, 1, 0}, 1 * kScale},
    {3100, {1, 1, 1}, kCallerWidth},
    {3102, {1, 1, 0}, 3 * kScale},
    {13102, {1, 0.2f, 0.2f}, 2 * kScale},
    {3333, {1, 1, 0}, 3 * kScale},
    {90, {0, 0, 0}, kCallerWidth},
    {3400, {1, 1, 1}, kNoCheck},
    {2999, {kCaller, kCaller, kCaller}, kCallerWidth},
    // ND pointers
    {3009, {1, 0.1f, 1}, 1 * kScale},
    {3003, {1, 1, 1}, 1 * kScale},
    {3017, {0, 1, 1}, 1 * kScale},
    {3004, {kCaller, kCaller, kCaller}, 1 * kScale},
    {3005, {1, 1, 1}, 3 * kScale},
    {3008, {0, 1, 1}, 1 * kScale},
    {3010, {0, 1, 1}, 2 * kScale},
    {3015, {1, 0.1f, 1}, 2.5f * kScale},
    {3011, {1, 0.1f, 1}, 2.5f * kScale},
    {3012, {0.1f, 1, 0.1f}, 2.5f * kScale},
    {3021, {1, 1, 1}, 3 * kScale},
    {3022, {1, 1, 1}, 3 * kScale},
    {3023, {0.1f, 1, 0.1f}, 3 * kScale},
    {3024, {0.1f, 1, 0.1f}, 3 * kScale},
    {3104, {kCaller, kCaller, kCaller}, 1 * kScale},
    {3103, {kCaller, kCaller, kCaller}, 1 * kScale},
    {3107, {kCaller, kCaller, kCaller}, 1 * kScale},
    {3106, {kCaller, kCaller, kCaller}, 1 * kScale},
    // Engine and system display frames
    {2002, {1, 1, 1}, 1 * kScale},
    {2004, {1, 0.7f, 0}, 1 * kScale},
    {2012, {1, 0.7f, 0}, 1.5f * kScale},
    {2008, {1, 1, 1}, 1.5f * kScale},
    {2006, {0, 0.8f, 0}, 1 * kScale},
    {2009, {0.6f, 0.6f, 0.6f}, 2 * kScale},
    {2101, {1, 1, 1}, kCallerWidth},
    {2019, {kCaller, kCaller, kCaller}, kNoCheck},
    {2200, {0.6f, 0.6f, 0.6f}, kCallerWidth},
    {2202, {1, 1, 1}, 1.5f * kScale},
    {2203, {1, 1, 1}, 1.5f * kScale},
    {700, {1, 1, 1}, 1 * kScale},
    // PFD
    {101, {1, 0.2f, 0.2f}, 4},  // raw pixels, not scaled by the zoom
    {102, {1, 1, 0}, 3 * kScale},
    {104, {kCaller, kCaller, kCaller}, kCallerWidth},
    {503, {1, 1, 1}, 5},  // raw pixels
    {401, {0.9f, 0.9f, 0.9f}, kCallerWidth},
    // Map symbols reset the width to the compiled width for 1
    {80, {kCaller, kCaller, kCaller}, 1 * kScale},
    {86, {kCaller, kCaller, kCaller}, 1 * kScale},
    {82, {kCaller, kCaller, kCaller}, 1 * kScale},
    {81, {kCaller, kCaller, kCaller}, 1 * kScale},
    {84, {kCaller, kCaller, kCaller}, 1 * kScale},
    {184, {kCaller, kCaller, kCaller}, 1 * kScale},
    {185, {kCaller, kCaller, kCaller}, 1 * kScale},
    {1120, {kCaller, kCaller, kCaller}, 3 * kScale},
    // Second builder
    {108, {1, 1, 1}, 2 * kScale},
    {702, {1, 1, 1}, kCallerWidth},
    {2011, {1, 0.7f, 0}, 1.5f * kScale},
    {2001, {1, 1, 1}, 1 * kScale},
    {2017, {1, 1, 1}, 1 * kScale},
};

}  // namespace

TEST_F(RenderListState, EachListLeavesItsDocumentedColourAndWidth) {
    for (const Left& l : kLeft) {
        // Colour and width are reset before every call, so each list is judged on its own and not
        // on what the previous list left.
        glColor4f(kCaller, kCaller, kCaller, 1);
        glLineWidth(kCallerWidth);
        glCallList(l.id);
        GLfloat colour[4], width = 0;
        glGetFloatv(GL_CURRENT_COLOR, colour);
        glGetFloatv(GL_LINE_WIDTH, &width);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(colour[c], l.colour[c], 0.01) << "list " << l.id << " channel " << c;
        // Lists that leave the width to vary are checked only for colour.
        if (l.width != kNoCheck) {
            EXPECT_FLOAT_EQ(width, l.width) << "list " << l.id;
        }
    }
}

// Each list is checked against the matrix it started from. Any transform the list does not undo
// shows up as a difference in one of the 16 entries.
TEST_F(RenderListState, ListsWithMatrixOperationsLeaveTheMatrixAsTheyFoundIt) {
    for (GLuint id : {501u, 503u, 2009u, 4004u, 1700u}) {
        GLfloat before[16], after[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, before);
        glCallList(id);
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(after[i], before[i], 1e-4) << "list " << id;
    }
}

TEST_F(RenderListState, SkyAndGroundListsTakeTheColourSettingsOfTheRebuild) {
    // 0x33, 0x66 and 0x99 are 51, 102 and 153, that is 0.2, 0.4 and 0.6 of 255, the values read
    // back after list 105.
    Settings.SkyRGB = 0x336699;
    Settings.HorRGB = 0xFF0000;
    // Relist recompiles the lists, so the colours set just before are taken into them.
    Relist();
    glCallList(105);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_NEAR(colour[0], 0.2, 0.01);
    EXPECT_NEAR(colour[1], 0.4, 0.01);
    EXPECT_NEAR(colour[2], 0.6, 0.01);
    glCallList(109);  // ground fill, then the white line of the horizon mask
    // With both settings at 0, the rebuilt sky only has to move away from the first colour. The
    // check sums the red and green differences against 0.05 and does not assert which colour 0
    // selects.
    Settings.SkyRGB = 0;
    Settings.HorRGB = 0;
    Relist();
    glCallList(105);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_GT(std::abs(colour[0] - 0.2) + std::abs(colour[1] - 0.4), 0.05)
        << "a rebuild must replace the sky colour";
}

TEST_F(RenderListState, ClearListClearsOnlyTheScissorBox) {
    // The whole 512 by 512 viewport is first cleared red with the scissor off, so any pixel list 1
    // clears outside the box would show up as black.
    glViewport(0, 0, 512, 512);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Black is the clear colour in force when list 1 is called.
    glClearColor(0, 0, 0, 1);
    glEnable(GL_SCISSOR_TEST);
    glScissor(100, 100, 50, 40);
    glCallList(1);
    glDisable(GL_SCISSOR_TEST);
    const RgbaImage image = CaptureImage(*context_);
    // Image rows run top first, so GL rows 100 to 139 become rows 411 down to 372. Columns 100 to
    // 149 and 50 * 40 = 2000 pixels mean nothing outside the box was cleared.
    const PixelBox cleared = BoxOfColour(image, {0, 0, 0}, 2);
    EXPECT_EQ(cleared.left, 100);
    EXPECT_EQ(cleared.right, 149);
    EXPECT_EQ(cleared.bottom, 511 - 100);
    EXPECT_EQ(cleared.top, 511 - 139);
    EXPECT_EQ(cleared.count, 50 * 40);
}

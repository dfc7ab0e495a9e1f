// Coordinates of the kit's line glyphs, read back through GL feedback.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gl/tools/gl_feedback.h"
#include "gl/tools/list_fixture.h"

namespace {

// Empty subclass, so these tests report under their own suite name while using the static-list
// fixture.
class RenderListGeometry : public StaticListsTest {};

}  // namespace

TEST_F(RenderListGeometry, CrossGlyphKeepsThePenAndUnderlineAdvancesIt) {
    const std::string text = "x_x";
    const auto prims = Feedback(
        [&] {
            // With the list base at 1000, each byte of the text names list 1000 plus its character
            // code, so the three bytes call the glyph lists for x, underscore and x. The base is
            // set back to 0 so that later list calls are not shifted.
            glListBase(1000);
            glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
            glListBase(0);
        },
        4);
    const std::vector<FbPrimitive> lines = LinesOf(prims);
    // Index 2 is the underline and index 3 the first segment of the second cross.
    ASSERT_EQ(lines.size(), 5u);  // cross, underline, cross
    EXPECT_NEAR(lines[0].v[0].x, 0, 0.01);
    EXPECT_NEAR(lines[2].v[0].y, -0.1, 0.01);
    // The underline ends at 0.53, and the second cross begins exactly there, while the first cross
    // began at 0.
    EXPECT_NEAR(lines[2].v[1].x, 0.53, 0.01);
    EXPECT_NEAR(lines[3].v[0].x, 0.53, 0.01) << "the second cross starts after the underline";
}

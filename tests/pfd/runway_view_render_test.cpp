// The runway view seen on approach, and what it leaves of the caller's OpenGL state.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "gl/list_numbers.h"
#include "pfd/runway_view.h"
#include "standby_fixture.h"

namespace {

// Runway 09/27 of 3000 m at 1400 ft; the aircraft 0.3 nm out on the extended centre line of
// 09, 100 ft above the threshold, heading down it.
class RenderRunwayView : public StandbyPage {
  protected:
    void SetUp() override {
        StandbyPage::SetUp();
        glDeleteLists(ListId::RunwayOutlines3d, 1);
        Nav.RunwayTable = {
            RunwayEntry{},
            {47.0, 8.0, 150, 12000, 1400, 90, "09  "},
            {47.0, 8.0 + 1.62 / 60 / std::cos(47.0 * M_PI / 180), 150, 12000, 1400, 270, "27"}};
        Sim.Latitude = 47.0;
        Sim.Longitude = 8.0 - 0.3 / 60 / std::cos(47.0 * M_PI / 180);
        Sim.Altitude = 1500;
        Sim.Heading = 90;
        Sim.Pitch = 0;
        Sim.Bank = 0;
        Sim.MagVarNeg = 0;
    }
    // The view in the attitude area's proportions (300 by 241) across the window.
    RgbaImage Draw() {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glViewport(0, 50, kSide, 411);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        ShowView();
        glViewport(0, 0, kSide, kSide);
        return window_.capture();
    }
    static int Lit(const RgbaImage& image) {
        int n = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const Rgb p = PixelAt(image, x, y);
                n += p.r + p.g + p.b > 30;
            }
        return n;
    }
    static std::array<GLdouble, 16> Matrix(GLenum which) {
        std::array<GLdouble, 16> m{};
        glGetDoublev(which, m.data());
        return m;
    }
};

}  // namespace

TEST_F(RenderRunwayView, ApproachShowsTheRunwayAheadBelowTheHorizon) {
    const RgbaImage image = Draw();
    SaveTestImage(image, "runway-view-approach");
    EXPECT_EQ(CompareWithReference(image, "runway_view_approach"), "");
    const PixelBox green = BoxOfColour(image, {26, 255, 26}, 40);
    ASSERT_FALSE(green.empty());
    EXPECT_NEAR((green.left + green.right) / 2.0, kSide / 2.0, 6);  // on the centre line
    EXPECT_GT(green.top, kSide / 2);                                // below the horizon
    EXPECT_DOUBLE_EQ(Nav.RunwayRefLat, 47.0);
}

TEST_F(RenderRunwayView, LeavesProjectionModelviewAndMatrixModeAsFound) {
    glMatrixMode(GL_PROJECTION);
    const auto projection = Matrix(GL_PROJECTION_MATRIX);
    GLint projectionDepth = 0, modelviewDepth = 0, after = 0, mode = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projectionDepth);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(1, 2, -3);
    const auto modelview = Matrix(GL_MODELVIEW_MATRIX);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelviewDepth);
    for (size_t entries : {3u, 1u}) {  // a drawn view, then an empty table
        Nav.RunwayTable.resize(entries);
        ShowView();
        EXPECT_EQ(Matrix(GL_MODELVIEW_MATRIX), modelview) << entries;
        EXPECT_EQ(Matrix(GL_PROJECTION_MATRIX), projection) << entries;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
        EXPECT_EQ(after, modelviewDepth) << entries;
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &after);
        EXPECT_EQ(after, projectionDepth) << entries;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW) << entries;
    }
}

TEST_F(RenderRunwayView, EmptyTableDrawsNothing) {
    Nav.RunwayTable.resize(1);
    EXPECT_EQ(Lit(Draw()), 0);
    EXPECT_FALSE(glIsList(ListId::RunwayOutlines3d));
}

// Each runway is drawn from its entry with the heading below 180 only.
TEST_F(RenderRunwayView, OnlyTheEntryWithTheHeadingBelow180IsDrawn) {
    Nav.RunwayTable.erase(Nav.RunwayTable.begin() + 1);  // leaves "27" alone
    EXPECT_EQ(Lit(Draw()), 0);
    EXPECT_TRUE(glIsList(ListId::RunwayOutlines3d));
}

// The runway view seen on approach, and what it leaves of the caller's OpenGL state.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "gl/list_numbers.h"
#include "pfd/runway_view.h"
#include "standby_fixture.h"

namespace {

// Runway 09/27, 12000 by 150 in the runway file (a strip 3000 m long, 67 m wide), at 1400 ft; the
// aircraft 0.3 nm out on the extended centre line of 09, 100 ft above the threshold, heading down
// it.
class RenderRunwayView : public StandbyPage {
  protected:
    void SetUp() override {
        StandbyPage::SetUp();
        glDeleteLists(ListId::RunwayOutlines3d, 1);
        Nav.RunwayTable = {
            RunwayEntry{},
            {47.0, 8.0, 12000, 150, 1400, 90, "09  "},
            {47.0, 8.0 + 1.62 / 60 / std::cos(47.0 * M_PI / 180), 12000, 150, 1400, 270, "27"}};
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

// Seen from straight above (the nose 45 degrees down turns the view by 90), the strip runs
// Wd / 4 along its heading and Ln / 4.5 to each side: 2500 m by 67 m for a runway of 10000
// by 150, its end lines across it.
TEST_F(RenderRunwayView, FromAboveTheStripIsLongAlongItsHeadingAndNarrowAcrossIt) {
    Nav.RunwayTable.resize(2);
    Nav.RunwayTable[1] = {47.0, 8.0, 10000, 150, 0, 0, "36"};
    Sim.Latitude = 47.0 + 1250.0 / 1852 / 60;  // over the middle of the strip
    Sim.Longitude = 8.0;
    Sim.Altitude = 3000 * 3.28 - 10 * 3.28;  // the eye 3000 m above the ground
    Sim.Heading = 0;
    Sim.Pitch = -45;
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, kSide, kSide);
    ShowView();
    const RgbaImage image = window_.capture();
    SaveTestImage(image, "runway-view-from-above");
    const double pixelsPerMetre = kSide / 2.0 / 3000;  // a 90-degree view from 3000 m
    const PixelBox green = BoxOfColour(image, {26, 255, 26}, 40);
    ASSERT_FALSE(green.empty());
    // Within the line widths.
    EXPECT_NEAR(green.right - green.left, 2 * 150 / 4.5 * pixelsPerMetre, 5);
    EXPECT_NEAR(green.bottom - green.top, 10000 / 4.0 * pixelsPerMetre, 5);
}

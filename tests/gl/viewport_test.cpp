/*
 * Tests how instrument rectangles in drawing units become pixel boxes. The pure mapping function
 * is checked over a table of cases, and the GL procedures are checked as they read the Layout,
 * Program and Settings globals. Each GL test sets those globals directly, calls a procedure, then
 * reads the scissor box, viewport or line width back from GL. The file also covers the
 * degree-based trig helpers and the scaling of line widths by zoom and window width. The last test
 * swaps display registrations for recorders and restores the previous ones afterwards.
 */
#include "gl/viewport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "gl/display_registry.h"
#include "kit_fixture.h"
#include "platform/fake_window.h"

// The fields are the left, bottom, width and height in drawing units, the screen offsets X and Y,
// the viewing distance, the pixel side of the square viewport, the two rotation flags and the box
// expected back.
struct ScissorCase {
    const char* name;
    double l, b, w, t, X, Y, distance;
    int side;
    bool left, right;
    PixelRect expected;
};

class ScissorMapping : public ::testing::TestWithParam<ScissorCase> {};

TEST_P(ScissorMapping, MapsInstrumentRectangleToPixels) {
    const ScissorCase& c = GetParam();
    EXPECT_EQ(MapInstrumentRect(c.l, c.b, c.w, c.t, c.X, c.Y, c.distance, c.side, c.left, c.right),
              c.expected);
}

// In "plain" the scale is 1000 / (2 * 200) = 2.5 pixels per unit, so left = (-100 + 200) * 2.5 =
// 250, bottom = (-120 + 200) * 2.5 = 200, and the sizes are 500 and 600. The rectangle is centred
// on the origin, so both rotations expect the same swapped box. "zero_distance" expects the
// numbers that a distance of 1 gives: (1 + 1) * 100 / 2 = 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScissorMapping,
    ::testing::Values(
        // A 1000 x 800 window has a 1000-pixel square viewport.
        ScissorCase{
            "plain", -100, -120, 200, 240, 0, 0, 200, 1000, false, false, {250, 200, 500, 600}},
        ScissorCase{"rotated_left",
                    -100,
                    -120,
                    200,
                    240,
                    0,
                    0,
                    200,
                    1000,
                    true,
                    false,
                    {200, 250, 600, 500}},
        ScissorCase{
            "left_wins", -100, -120, 200, 240, 0, 0, 200, 1000, true, true, {200, 250, 600, 500}},
        ScissorCase{"rotated_right",
                    -100,
                    -120,
                    200,
                    240,
                    0,
                    0,
                    200,
                    1000,
                    false,
                    true,
                    {200, 250, 600, 500}},
        // Offsets move the page in screen directions after the rotation.
        ScissorCase{
            "offset", -100, -120, 200, 240, 20, -40, 200, 1000, false, false, {300, 100, 500, 600}},
        ScissorCase{"offset_rotated",
                    -100,
                    -120,
                    200,
                    240,
                    20,
                    -40,
                    200,
                    1000,
                    true,
                    false,
                    {250, 150, 600, 500}},
        ScissorCase{"zero_distance", 1, 2, 3, 4, 0, 0, 0, 100, false, false, {100, 150, 150, 200}},
        // Halves go to the even neighbour: 2.5 -> 2, 1.5 -> 2, 0.5 -> 0.
        ScissorCase{"halves_even", 1.5, 0.5, 2.5, 0.5, 0, 0, 1, 2, false, false, {2, 2, 2, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// An offset of 1e12 units gives a pixel value far outside 32 bits, and the mapping must throw
// rather than wrap.
TEST(ScissorMappingLimits, PixelsBeyondThirtyTwoBitsThrow) {
    EXPECT_THROW(MapInstrumentRect(0, 0, 1, 1, 1e12, 0, 1, 1000, false, false),
                 std::overflow_error);
}

TEST(DegreeTrig, UsesThePiOfTheDisplays) {
    EXPECT_NEAR(MyTan(45), 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(MySin(30), std::sin(30 * 3.14159265342 / 180));
    // MySin uses the constant 3.14159265342, so MySin(180) differs from std::sin(M_PI).
    EXPECT_NE(MySin(180), std::sin(M_PI));  // the constant differs from M_PI in the 11th digit
    EXPECT_NEAR(MyCos(90), 0.0, 1e-9);
}

// The helpers read the state left by the procedure under test back out of GL.
class RenderViewport : public KitRenderTest {
  protected:
    static PixelRect scissorBox() {
        GLint box[4];
        glGetIntegerv(GL_SCISSOR_BOX, box);
        return {box[0], box[1], box[2], box[3]};
    }
    static float lineWidth() {
        GLfloat w = 0;
        glGetFloatv(GL_LINE_WIDTH, &w);
        return w;
    }
};

// The window is not maximised, so distances come from Zoom2, and the square viewport is 1000
// pixels wide. For page 10 the distance is 100, giving 5 pixels per unit: the left edge is (0 +
// 100) * 5 + 10 * 5 = 550 and the size is 10 * 5 = 50.
TEST_F(RenderViewport, ScissorProceduresUseTheirPageAndDistance) {
    Program.ClientWidth = 1000;
    Program.ClientHeight = 800;
    Program.WindowMaximised = false;
    Layout.Page = 1;
    Layout.Zoom2[1] = -200;
    ScissorSet(-100, -120, 200, 240);
    EXPECT_EQ(scissorBox(), (PixelRect{250, 200, 500, 600}));
    Layout.NDZoomAdjust[1] = 50;  // distance 150
    ScissorSetND(-75, -90, 150, 180);
    EXPECT_EQ(scissorBox(), (PixelRect{250, 200, 500, 600}));
    Layout.Zoom2[10] = -100;
    Layout.X2[10] = 10;
    ScissorSet10(0, 0, 10, 10);
    EXPECT_EQ(scissorBox(), (PixelRect{550, 500, 50, 50}));
    Settings.RotateLeft = true;
    ScissorSet(-100, -120, 200, 240);
    EXPECT_EQ(scissorBox(), (PixelRect{200, 250, 600, 500}));
    ScissorReSet();
    EXPECT_EQ(scissorBox(), (PixelRect{0, 0, 1000, 800}));
    GLint view[4];
    Settings.RotateLeft = false;
    ViewSet(-100, -120, 200, 240);
    glGetIntegerv(GL_VIEWPORT, view);
    EXPECT_EQ((PixelRect{view[0], view[1], view[2], view[3]}), (PixelRect{250, 200, 500, 600}));
}

// A near plane of 1 and a translation to z = -200 give the same scale as a zoom of -200. X1 and Y1
// match the translation, so the scissor box should line up with the drawn rectangle.
TEST_F(RenderViewport, ScissorBoxMatchesWhereTheInstrumentDraws) {
    // The frame's projection and zoom: what falls inside the scissor box is exactly the
    // instrument rectangle.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 600000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(10, -20, -200);
    Layout.Zoom1[1] = -200;
    Layout.X1[1] = 10;
    Layout.Y1[1] = -20;
    glEnable(GL_SCISSOR_TEST);
    ScissorSet(-50, -40, 100, 60);
    glColor3f(1, 1, 1);
    glRectf(-500, -500, 500, 500);
    glColor3f(1, 0, 0);
    glRectf(-50, -40, 50, 20);  // the instrument rectangle itself, drawn over
    // The white fill is clipped to the scissor box and the red rectangle is drawn over it, so any
    // white pixel left means the box reaches past the instrument.
    glDisable(GL_SCISSOR_TEST);
    const PixelRect box = scissorBox();
    const RgbaImage image = capture();
    EXPECT_TRUE(BoxOfColour(image, {255, 255, 255}, 2).empty()) << "box larger than the instrument";
    const PixelBox red = BoxOfColour(image, {255, 0, 0}, 2);
    EXPECT_EQ(red.left, box.left);
    EXPECT_EQ(red.right, box.left + box.width - 1);
    // Captured rows run top-down while GL rows run bottom-up, so the bottom edge is flipped as
    // side() - 1 - bottom.
    EXPECT_EQ(red.bottom, side() - 1 - box.bottom);
    EXPECT_EQ(red.top, side() - box.bottom - box.height);
    // The count matching the area shows that every pixel inside the box is red.
    EXPECT_EQ(red.count, box.width * box.height);
}

// The expected widths follow 2 * 350 / distance: 3.5 at -200, 2.0 at -350 and 4.0 at -175. A
// normal window half the screen wide halves the width to 1.75.
TEST_F(RenderViewport, LineWidthFollowsZoomAndWindowWidth) {
    Layout.Page = 1;
    Layout.Zoom1[1] = -200;
    Mygllinewidth(2);
    EXPECT_FLOAT_EQ(lineWidth(), 3.5f);
    Program.WindowMaximised = false;
    Layout.Zoom2[1] = -200;
    Program.WindowWidth = 960 * 15;
    Program.ScreenWidth = 1920 * 15;
    Mygllinewidth(2);
    EXPECT_FLOAT_EQ(lineWidth(), 1.75f);
    // Page 10 takes page 3's zoom; the standby width always page 10's.
    Program.WindowMaximised = true;
    Layout.Page = 10;
    Layout.Zoom1[3] = -350;
    Layout.Zoom1[10] = -175;
    Mygllinewidth(2);
    EXPECT_FLOAT_EQ(lineWidth(), 2.0f);
    EXPECT_EQ(Layout.Page, 10);
    Mygllinewidth2(2);
    EXPECT_FLOAT_EQ(lineWidth(), 4.0f);
    Layout.Zoom1[3] = 0;  // no division: factor 1
    Mygllinewidth(3);
    EXPECT_FLOAT_EQ(lineWidth(), 3.0f);
}

// With a window present, sizes come from it rather than from ClientWidth and ClientHeight. Moving
// the window to a wider screen halves the line width, as in the test above.
TEST_F(RenderViewport, MainWindowGivesTheMetrics) {
    FakeWindow window(1000, 800);
    Program.MainWindow = &window;
    Program.ClientWidth = Program.ClientHeight = 1;  // not used while there is a window
    Layout.Page = 1;
    Layout.Zoom2[1] = -200;
    ScissorSet(-100, -120, 200, 240);
    EXPECT_EQ(scissorBox(), (PixelRect{250, 200, 500, 600}));
    ScissorReSet();
    EXPECT_EQ(scissorBox(), (PixelRect{0, 0, 1000, 800}));
    window.moveToScreen(2000);
    Mygllinewidth(2);  // normal window half the screen wide
    EXPECT_FLOAT_EQ(lineWidth(), 1.75f);
    window.moveToScreen(1000);  // to a screen as wide as the window
    Mygllinewidth(2);
    EXPECT_FLOAT_EQ(lineWidth(), 3.5f);
    window.setState(WindowState::Maximised);
    Layout.Zoom1[1] = -350;
    Mygllinewidth(2);
    EXPECT_FLOAT_EQ(lineWidth(), 2.0f);
    // Clears the pointer so that later tests do not use a window that has gone out of scope.
    Program.MainWindow = nullptr;
}

// Each of the six parts is replaced by a draw that records where it was placed. The previous draws
// are kept so they can be put back at the end.
TEST_F(RenderViewport, PfdScaledPlacesTheSixPartsUnderOneScale) {
    std::vector<std::pair<double, double>> calls;
    constexpr DisplaySlot kParts[] = {DisplaySlot::PfdAttitude, DisplaySlot::PfdVerticalSpeed,
                                      DisplaySlot::PfdAltitude, DisplaySlot::PfdSpeed,
                                      DisplaySlot::PfdHeading,  DisplaySlot::PfdFma};
    std::vector<DisplayDraw> before;
    for (DisplaySlot slot : kParts)
        before.push_back(RegisterDisplay(
            slot, DisplayDraw([&](double x, double y, double) { calls.emplace_back(x, y); })));
    const int depth = stackDepth();
    crtPFDScaled(10, 20, 0.5f);
    // An unchanged stack depth shows that the pushes and pops of crtPFDScaled are balanced.
    EXPECT_EQ(stackDepth(), depth);
    const std::vector<std::pair<double, double>> expected = {{10, 20},   {181, 20},  {130, 20},
                                                             {-160, 20}, {10, -250}, {10, 180}};
    EXPECT_EQ(calls, expected);
    for (size_t i = 0; i < before.size(); ++i) RegisterDisplay(kParts[i], before[i]);
}

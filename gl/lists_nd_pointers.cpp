// ND symbols that the ND places and turns every frame: course pointers and deviation
// scales, heading and target marks, the wind arrow and the bearing pointers. They are
// drawn unrotated, pointing to +y, except the ARC pointers 3106 and 3107 (along x).
#include <GL/gl.h>

#include <initializer_list>
#include <utility>

#include "gl/kit.h"
#include "gl/list_numbers.h"
#include "gl/list_shapes.h"
#include "gl/static_lists.h"

namespace {

using Point = std::pair<double, double>;

// Takes coordinate pairs and sends them in order inside one glBegin(mode) block.
void Shape(GLenum mode, std::initializer_list<Point> points) {
    glBegin(mode);
    for (const auto& [x, y] : points) PlainVertex(x, y);
    glEnd();
}

// Two dots on each side of the centre, 34 and 68 units out along x.
void DeviationDots() {
    for (double x : {-68.0, -34.0, 68.0, 34.0}) glCircle(x, 0, 3);
}

// The two halves of the course bar and its cross bar, in the current colour.
void CourseBar() {
    // Six vertices make three segments: the upper half from 136 to 47.6, the lower half from -47.6
    // to -136, and the cross bar at y 68 from x 20 to -20.
    Mygllinewidth(4);
    Shape(GL_LINES, {{0, 136}, {0, 47.6}, {0, -47.6}, {0, -136}, {20, 68}, {-20, 68}});
    // Resets to width 1, so any list ending with the bar leaves width 1 behind.
    Mygllinewidth(1);
}

// The dark border under the single-line bearing pointers.
void BearingBorderStrips() {
    // Leaves black and width 4 current, which the caller's next shapes inherit.
    Mygllinewidth(4);
    glBlack();
    Shape(GL_LINE_STRIP, {{1, 108}, {1, 68}, {-1, 68}, {-1, 108}});
    Shape(GL_LINE_STRIP, {{1, -108}, {1, -68}, {-1, -68}, {-1, -108}});
}

}  // namespace

void BuildNdCourseWithDots() {
    // Width 3 is set before the dots; the course bar then sets 4 and ends at 1.
    Mygllinewidth(3);
    glColor3f(1, 1, 1);
    DeviationDots();
    glRealMagenta();
    CourseBar();
}

// The dots take the caller's line width.
void BuildNdCourseWithDotsBlue() {
    glColor3f(1, 1, 1);
    DeviationDots();
    glBlue();
    CourseBar();
}

// Closed triangle head between 116 and 126 and closed triangle tail between -116 and -126.
void BuildNdCoursePointer() {
    glColor3f(1, 1, 1);
    Mygllinewidth(4);
    Shape(GL_LINES,
          {{0, 116},  {0, 68},    {0, 126},    {-10, 116}, {0, 126},  {10, 116}, {-10, 116},
           {10, 116}, {0, 126},   {0, 136},    {0, -116},  {0, -68},  {0, -116}, {-10, -126},
           {0, -116}, {10, -126}, {-10, -126}, {10, -126}, {0, -126}, {0, -136}});
    Mygllinewidth(1);
}

// A two-point loop: the bar is drawn there and back.
void BuildNdDeviationBar() {
    Mygllinewidth(4);
    // With two points the loop draws the bar from -47.6 to 47.6 and back again.
    Shape(GL_LINE_LOOP, {{0, -47.6}, {0, 47.6}});
    Mygllinewidth(1);
}

void BuildNdGlideScale() {
    glYellow();
    Mygllinewidth(3);
    // A yellow centre mark at x 170, then four white dots 40 and 80 units above and below it.
    glLine(177, 0, 163, 0);
    glColor3f(1, 1, 1);
    for (double y : {40.0, 80.0, -40.0, -80.0}) glCircle(170, y, 3);
}

void BuildNdHeadingBugRose() {
    Mygllinewidth(2);
    glBlue();
    glBegin(GL_LINE_LOOP);
    // A triangle with its apex at (0, 137) pointing inward and its base corners at radius 147, ±2
    // degrees; at 2 degrees DialPoint gives about (5.13, 146.91).
    DialVertex(147, -2);
    PlainVertex(0, 137);
    DialVertex(147, 2);
    glEnd();
    Mygllinewidth(1);
}

void BuildNdHeadingBugArc() {
    Mygllinewidth(2);
    glBlue();
    // Apex at (0, 253) pointing down towards the centre; width 2 stays current after the list.
    glTriangle(-7, 267, 0, 253, 7, 267, 1);
}

void BuildNdTargetRose() {
    glRealMagenta();
    Mygllinewidth(2.5);
    // A stem from 136 to 150 and a cross bar 6 wide at 140; the ARC version is the same shape 117
    // units further out, and neither resets width 2.5.
    Shape(GL_LINES, {{0, 136}, {0, 150}, {-3, 140}, {3, 140}});
}

void BuildNdTargetArc() {
    glRealMagenta();
    Mygllinewidth(2.5);
    Shape(GL_LINES, {{0, 253}, {0, 267}, {-3, 257}, {3, 257}});
}

void BuildNdWindArrow() {
    Mygllinewidth(2.5);
    glGreen();
    // Three segments: the shaft from -7 to 7 and two head strokes from (±3, 4) to the tip at (0,
    // 7).
    Shape(GL_LINES, {{0, -7}, {0, 7}, {-3, 4}, {0, 7}, {3, 4}, {0, 7}});
}

void BuildNdBearing1Vor() {
    BearingBorderStrips();
    // These two short stems are drawn while the border's black and width 4 are still current.
    Shape(GL_LINES, {{0, 120}, {0, 108}});
    Shape(GL_LINES, {{0, -120}, {0, -108}});
    Mygllinewidth(3);
    glColor3f(1, 1, 1);
    // With the next strip this closes a triangle between 108 and 120 with its apex at 120; the
    // tail pair closes one between -120 and -108 with its apex at -108.
    Shape(GL_LINE_STRIP, {{0, 136}, {0, 120}, {-10, 108}, {0, 108}, {0, 68}});
    Shape(GL_LINE_STRIP, {{0, 120}, {10, 108}, {0, 108}});
    Shape(GL_LINE_STRIP, {{0, -136}, {0, -120}, {-10, -120}, {0, -108}, {0, -68}});
    Shape(GL_LINE_STRIP, {{0, -120}, {10, -120}, {0, -108}});
}

void BuildNdBearing1Adf() {
    BearingBorderStrips();
    Mygllinewidth(3);
    glGreen();
    // The head strip and the lines form open chevrons with apexes at 120 and -108, and the
    // overlapping shaft lines make one continuous line from 68 to 136 on each side.
    Shape(GL_LINE_STRIP, {{0, 136}, {0, 120}, {-10, 108}});
    Shape(GL_LINES, {{0, 68},
                     {0, 120},
                     {0, -68},
                     {0, -120},
                     {0, 120},
                     {10, 108},
                     {0, -136},
                     {0, -108},
                     {10, -120},
                     {0, -108},
                     {-10, -120},
                     {0, -108}});
}

void BuildNdBearing2Vor() {
    Mygllinewidth(3);
    glColor3f(1, 1, 1);
    // A double line at x ±4 from 68 to 88 joins an arrow head with its apex at (0, 100); no border
    // strips are drawn and width 3 stays current.
    Shape(GL_LINE_STRIP, {{0, 100}, {-10, 88}, {-4, 88}, {-4, 68}});
    Shape(GL_LINE_STRIP, {{0, 100}, {10, 88}, {4, 88}, {4, 68}});
    // At the tail the double line runs from -68 to -100 and both sides meet at the notch point (0,
    // -96), from which a single line runs on to -136.
    Shape(GL_LINES, {{0, 100},
                     {0, 136},
                     {4, -100},
                     {4, -68},
                     {-4, -100},
                     {-4, -68},
                     {-4, -100},
                     {0, -96},
                     {4, -100},
                     {0, -96},
                     {0, -96},
                     {0, -136}});
}

void BuildNdBearing2Adf() {
    Mygllinewidth(3);
    glGreen();
    // Like bearing 2 VOR but with the double line at x ±10, the head sides running straight down
    // and the tail notch at (0, -98).
    Shape(GL_LINE_STRIP, {{0, 100}, {-10, 88}, {-10, 68}});
    Shape(GL_LINE_STRIP, {{0, 100}, {10, 88}, {10, 68}});
    Shape(GL_LINES, {{0, 136},
                     {0, 100},
                     {10, -108},
                     {10, -68},
                     {-10, -108},
                     {-10, -68},
                     {-10, -108},
                     {0, -98},
                     {10, -108},
                     {0, -98},
                     {0, -98},
                     {0, -136}});
}

// Closed triangles at both ends, between the ARC card's outer band radii 187 and 252.
void BuildNdArcBearing1Vor() {
    Mygllinewidth(3);
    // No colour call: it draws in the caller's colour. The bottom triangle has its base at -232
    // and apex at -242, the top one its base at 242 and apex at 232, so both point towards -y.
    Shape(GL_LINES,
          {{0, -252},   {0, -242}, {-10, -232}, {0, -242},  {10, -232}, {0, -242},  {10, -232},
           {-10, -232}, {0, -232}, {0, -187},   {0, 252},   {0, 242},   {-10, 242}, {0, 232},
           {10, 242},   {0, 232},  {10, 242},   {-10, 242}, {0, 232},   {0, 187}});
    Mygllinewidth(1);
}

// Open chevrons at both ends.
void BuildNdArcBearing1Adf() {
    Mygllinewidth(3);
    // Same shaft as the VOR pointer, with open chevrons whose apexes sit at -242 and 232.
    Shape(GL_LINES, {{0, -252},
                     {0, -242},
                     {-10, -232},
                     {0, -242},
                     {10, -232},
                     {0, -242},
                     {0, -242},
                     {0, -187},
                     {0, 252},
                     {0, 232},
                     {-10, 242},
                     {0, 232},
                     {10, 242},
                     {0, 232},
                     {0, 232},
                     {0, 187}});
    Mygllinewidth(1);
}

// A double line 10 units wide with an arrow head at +x and a notched tail at -x.
void BuildNdArcBearing2Vor() {
    Mygllinewidth(3);
    // Left end: lines at y ±5 from -188 to -220 meet at the notch (-215, 0), then one line runs to
    // -252.
    Shape(GL_LINES, {{-188, 5},
                     {-220, 5},
                     {-220, 5},
                     {-215, 0},
                     {-188, -5},
                     {-220, -5},
                     {-220, -5},
                     {-215, 0},
                     {-215, 0},
                     {-252, 0}});
    // Right end: the lines step out from y ±5 to ±10 at x 210 and meet at the tip (220, 0), then
    // one line runs to 252.
    Shape(GL_LINES, {{188, -5},
                     {210, -5},
                     {210, -5},
                     {210, -10},
                     {210, -10},
                     {220, 0},
                     {188, 5},
                     {210, 5},
                     {210, 5},
                     {210, 10},
                     {210, 10},
                     {220, 0},
                     {220, 0},
                     {252, 0}});
    Mygllinewidth(1);
}

// A double line 20 units wide.
void BuildNdArcBearing2Adf() {
    Mygllinewidth(3);
    // The tail notch sits at (-205, 0), and the head sides run straight from (210, ±10) to the tip
    // without a step.
    Shape(GL_LINES, {{-188, 10},
                     {-220, 10},
                     {-220, 10},
                     {-205, 0},
                     {-188, -10},
                     {-220, -10},
                     {-220, -10},
                     {-205, 0},
                     {-205, 0},
                     {-252, 0}});
    Shape(GL_LINES, {{188, -10},
                     {210, -10},
                     {210, -10},
                     {220, 0},
                     {188, 10},
                     {210, 10},
                     {210, 10},
                     {220, 0},
                     {220, 0},
                     {252, 0}});
    Mygllinewidth(1);
}

// ND symbols that the ND places and turns every frame: course pointers and deviation
// scales, heading and target marks, the wind arrow and the bearing pointers. They are
// drawn unrotated, pointing to +y, except the ARC pointers 3106 and 3107 (along x).
// Segment tables list the two ends of each GL_LINES segment in turn.
#include <GL/gl.h>

#include "gl/display_room.h"
#include "gl/list_shapes.h"
#include "nd/nd_lists.h"

namespace {

// Two halves of the course bar and its cross bar.
constexpr Point2 kCourseBar[] = {{0, 136}, {0, 47.6}, {0, -47.6}, {0, -136}, {20, 68}, {-20, 68}};

// Closed triangle head between 116 and 126, closed triangle tail between -116 and -126.
constexpr Point2 kCoursePointer[] = {{0, 116},   {0, 68},     {0, 126},   {-10, 116},  {0, 126},
                                     {10, 116},  {-10, 116},  {10, 116},  {0, 126},    {0, 136},
                                     {0, -116},  {0, -68},    {0, -116},  {-10, -126}, {0, -116},
                                     {10, -126}, {-10, -126}, {10, -126}, {0, -126},   {0, -136}};

constexpr Point2 kBorderHead[] = {{1, 108}, {1, 68}, {-1, 68}, {-1, 108}};
constexpr Point2 kBorderTail[] = {{1, -108}, {1, -68}, {-1, -68}, {-1, -108}};

constexpr Point2 kVor1HeadLeft[] = {{0, 136}, {0, 120}, {-10, 108}, {0, 108}, {0, 68}};
constexpr Point2 kVor1HeadRight[] = {{0, 120}, {10, 108}, {0, 108}};
constexpr Point2 kVor1TailLeft[] = {{0, -136}, {0, -120}, {-10, -120}, {0, -108}, {0, -68}};
constexpr Point2 kVor1TailRight[] = {{0, -120}, {10, -120}, {0, -108}};

constexpr Point2 kAdf1Head[] = {{0, 136}, {0, 120}, {-10, 108}};
constexpr Point2 kAdf1Rest[] = {{0, 68},    {0, 120},  {0, -68},    {0, -120},
                                {0, 120},   {10, 108}, {0, -136},   {0, -108},
                                {10, -120}, {0, -108}, {-10, -120}, {0, -108}};

constexpr Point2 kVor2HeadLeft[] = {{0, 100}, {-10, 88}, {-4, 88}, {-4, 68}};
constexpr Point2 kVor2HeadRight[] = {{0, 100}, {10, 88}, {4, 88}, {4, 68}};
constexpr Point2 kVor2Rest[] = {{0, 100},   {0, 136}, {4, -100}, {4, -68}, {-4, -100}, {-4, -68},
                                {-4, -100}, {0, -96}, {4, -100}, {0, -96}, {0, -96},   {0, -136}};

constexpr Point2 kAdf2HeadLeft[] = {{0, 100}, {-10, 88}, {-10, 68}};
constexpr Point2 kAdf2HeadRight[] = {{0, 100}, {10, 88}, {10, 68}};
constexpr Point2 kAdf2Rest[] = {{0, 136},    {0, 100},   {10, -108},  {10, -68},
                                {-10, -108}, {-10, -68}, {-10, -108}, {0, -98},
                                {10, -108},  {0, -98},   {0, -98},    {0, -136}};

// ARC bearing pointers, between radius 187 and 252 (the outer band of the ARC card).
constexpr Point2 kArcVor1[] = {{0, -252}, {0, -242},  {-10, -232}, {0, -242}, {10, -232},
                               {0, -242}, {10, -232}, {-10, -232}, {0, -232}, {0, -187},
                               {0, 252},  {0, 242},   {-10, 242},  {0, 232},  {10, 242},
                               {0, 232},  {10, 242},  {-10, 242},  {0, 232},  {0, 187}};
constexpr Point2 kArcAdf1[] = {{0, -252}, {0, -242}, {-10, -232}, {0, -242}, {10, -232}, {0, -242},
                               {0, -242}, {0, -187}, {0, 252},    {0, 232},  {-10, 242}, {0, 232},
                               {10, 242}, {0, 232},  {0, 232},    {0, 187}};
constexpr Point2 kArcVor2Tail[] = {{-188, 5},  {-220, 5},  {-220, 5}, {-215, 0}, {-188, -5},
                                   {-220, -5}, {-220, -5}, {-215, 0}, {-215, 0}, {-252, 0}};
constexpr Point2 kArcVor2Head[] = {{188, -5}, {210, -5}, {210, -5}, {210, -10}, {210, -10},
                                   {220, 0},  {188, 5},  {210, 5},  {210, 5},   {210, 10},
                                   {210, 10}, {220, 0},  {220, 0},  {252, 0}};
constexpr Point2 kArcAdf2Tail[] = {{-188, 10},  {-220, 10},  {-220, 10}, {-205, 0}, {-188, -10},
                                   {-220, -10}, {-220, -10}, {-205, 0},  {-205, 0}, {-252, 0}};
constexpr Point2 kArcAdf2Head[] = {{188, -10}, {210, -10}, {210, -10}, {220, 0}, {188, 10},
                                   {210, 10},  {210, 10},  {220, 0},   {220, 0}, {252, 0}};

void DeviationDots() {
    for (double x : {-68.0, -34.0, 68.0, 34.0}) glCircle(x, 0, 3);
}

void CourseBar() {
    Mygllinewidth(4);
    Shape(GL_LINES, kCourseBar);
    Mygllinewidth(1);
}

// The dark border under the single-line bearing pointers.
void BearingBorderStrips() {
    Mygllinewidth(4);
    glBlack();
    Shape(GL_LINE_STRIP, kBorderHead);
    Shape(GL_LINE_STRIP, kBorderTail);
}

// ARC pointers draw in the caller's colour at width 3 and reset the width to 1.
void ArcPointer(std::initializer_list<std::span<const Point2>> blocks) {
    Mygllinewidth(3);
    for (std::span<const Point2> block : blocks) Shape(GL_LINES, block);
    Mygllinewidth(1);
}

}  // namespace

void BuildNdCourseWithDots() {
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

void BuildNdCoursePointer() {
    glColor3f(1, 1, 1);
    Mygllinewidth(4);
    Shape(GL_LINES, kCoursePointer);
    Mygllinewidth(1);
}

// A two-point loop: the bar is drawn there and back.
void BuildNdDeviationBar() {
    Mygllinewidth(4);
    Shape(GL_LINE_LOOP, {{0, -47.6}, {0, 47.6}});
    Mygllinewidth(1);
}

void BuildNdGlideScale() {
    glYellow();
    Mygllinewidth(3);
    glLine(177, 0, 163, 0);
    glColor3f(1, 1, 1);
    for (double y : {40.0, 80.0, -40.0, -80.0}) glCircle(170, y, 3);
}

void BuildNdHeadingBugRose() {
    Mygllinewidth(2);
    glBlue();
    glBegin(GL_LINE_LOOP);
    DialVertex(147, -2);
    PlainVertex(0, 137);
    DialVertex(147, 2);
    glEnd();
    Mygllinewidth(1);
}

void BuildNdHeadingBugArc() {
    Mygllinewidth(2);
    glBlue();
    glTriangle(-7, 267, 0, 253, 7, 267, 1);
}

void BuildNdTargetRose() {
    glRealMagenta();
    Mygllinewidth(2.5);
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
    Shape(GL_LINES, {{0, -7}, {0, 7}, {-3, 4}, {0, 7}, {3, 4}, {0, 7}});
}

void BuildNdBearing1Vor() {
    BearingBorderStrips();
    glLine(0, 120, 0, 108);
    glLine(0, -120, 0, -108);
    Mygllinewidth(3);
    glColor3f(1, 1, 1);
    Shape(GL_LINE_STRIP, kVor1HeadLeft);
    Shape(GL_LINE_STRIP, kVor1HeadRight);
    Shape(GL_LINE_STRIP, kVor1TailLeft);
    Shape(GL_LINE_STRIP, kVor1TailRight);
}

void BuildNdBearing1Adf() {
    BearingBorderStrips();
    Mygllinewidth(3);
    glGreen();
    Shape(GL_LINE_STRIP, kAdf1Head);
    Shape(GL_LINES, kAdf1Rest);
}

void BuildNdBearing2Vor() {
    Mygllinewidth(3);
    glColor3f(1, 1, 1);
    Shape(GL_LINE_STRIP, kVor2HeadLeft);
    Shape(GL_LINE_STRIP, kVor2HeadRight);
    Shape(GL_LINES, kVor2Rest);
}

void BuildNdBearing2Adf() {
    Mygllinewidth(3);
    glGreen();
    Shape(GL_LINE_STRIP, kAdf2HeadLeft);
    Shape(GL_LINE_STRIP, kAdf2HeadRight);
    Shape(GL_LINES, kAdf2Rest);
}

// Closed triangles at both ends.
void BuildNdArcBearing1Vor() {
    ArcPointer({kArcVor1});
}

// Open chevrons at both ends.
void BuildNdArcBearing1Adf() {
    ArcPointer({kArcAdf1});
}

// A double line 10 units wide with an arrow head at +x and a notched tail at -x.
void BuildNdArcBearing2Vor() {
    ArcPointer({kArcVor2Tail, kArcVor2Head});
}

// A double line 20 units wide.
void BuildNdArcBearing2Adf() {
    ArcPointer({kArcAdf2Tail, kArcAdf2Head});
}

namespace {
const ListBuilderRegistration kPointerLists{
    {ListId::NdCourseWithDots, BuildNdCourseWithDots},
    {ListId::NdCourseWithDotsBlue, BuildNdCourseWithDotsBlue},
    {ListId::NdCoursePointer, BuildNdCoursePointer},
    {ListId::NdDeviationBar, BuildNdDeviationBar},
    {ListId::NdGlideScale, BuildNdGlideScale},
    {ListId::NdHeadingBugRose, BuildNdHeadingBugRose},
    {ListId::NdHeadingBugArc, BuildNdHeadingBugArc},
    {ListId::NdTargetRose, BuildNdTargetRose},
    {ListId::NdTargetArc, BuildNdTargetArc},
    {ListId::NdWindArrow, BuildNdWindArrow},
    {ListId::NdBearing1Vor, BuildNdBearing1Vor},
    {ListId::NdBearing1Adf, BuildNdBearing1Adf},
    {ListId::NdBearing2Vor, BuildNdBearing2Vor},
    {ListId::NdBearing2Adf, BuildNdBearing2Adf},
    {ListId::NdArcBearing1Vor, BuildNdArcBearing1Vor},
    {ListId::NdArcBearing1Adf, BuildNdArcBearing1Adf},
    {ListId::NdArcBearing2Vor, BuildNdArcBearing2Vor},
    {ListId::NdArcBearing2Adf, BuildNdArcBearing2Adf},
};
}  // namespace

// The fixed face of the classic standby altimeter: hub, digit marks, graduations and
// the digits 0 to 9, one every 36 degrees. The list leaves white set.
#include <GL/gl.h>

#include <string>

#include "gl/display_room.h"
#include "gl/list_shapes.h"
#include "pfd/standby/standby_lists.h"

namespace {

// A digit mark 1.2 degrees wide from radius 85 to 95, in the given primitive.
void DigitMark(GLenum mode, double a) {
    glBegin(mode);
    DialVertex(85, a - 0.6);
    DialVertex(85, a + 0.6);
    DialVertex(95, a + 0.6);
    DialVertex(95, a - 0.6);
    glEnd();
}

}  // namespace

void BuildStbyAltimeterDial() {
    glColor3f(1, 1, 1);
    DialHubDisc(9);
    glBlack();
    DialHubDisc(6);
    Mygllinewidth(1);
    glColor3f(1, 1, 1);
    DialHubOutline(9);
    DialHubOutline(6);
    glColor3f(1, 1, 1);
    for (int a = 0; a <= 360; a += 36) {
        DigitMark(GL_POLYGON, a);
        DigitMark(GL_LINE_LOOP, a);
    }
    Mygllinewidth(1);
    glBegin(GL_LINES);
    for (int k = 0; k <= 50; ++k) {
        DialVertex(90, 7.2 * k);
        DialVertex(95, 7.2 * k);
    }
    glEnd();
    for (int i = 0; i <= 9; ++i)
        glText2(std::to_string(i), static_cast<float>(70 * MySin(36 * i) - 5),
                static_cast<float>(70 * MyCos(36 * i) - 5), 0, 20);
}

namespace {
const ListBuilderRegistration kAltimeterLists{
    {ListId::StbyAltimeterDial, BuildStbyAltimeterDial},
};
}  // namespace

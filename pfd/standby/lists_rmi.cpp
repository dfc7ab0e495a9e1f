// The standby RMI's compass card and index marks, and the glass reflection laid over
// round standby instruments.
#include <GL/gl.h>

#include <string>

#include "gl/display_room.h"
#include "gl/list_shapes.h"
#include "pfd/standby/standby_lists.h"

// 73 ticks (long every 10 degrees) and a label every 30 degrees; no colour of its own.
void BuildRmiCard() {
    Mygllinewidth(1);
    glBegin(GL_LINES);
    for (int a = 0; a <= 360; a += 5) {
        DialVertex(153, a);
        DialVertex(153 - (a % 10 == 0 ? 14 : 8), a);
    }
    glEnd();
    for (int n = 3; n <= 36; n += 3) {
        const std::string digits = std::to_string(n);
        if (n < 10)
            glRoseText108(digits, "", 4, 10 * n, 28);
        else
            glRoseText108(digits.substr(0, 1), digits.substr(1, 1), 15, 10 * n, 28);
    }
}

// Nine outlined triangles just outside the card, each pointing at the centre.
void BuildRmiIndexMarks() {
    glWhite();
    Mygllinewidth(1);
    for (int a = 0; a <= 360; a += 45) {
        glRotatef(static_cast<float>(a), 0, 0, 1);
        glTriangle(0, 155, -8, 166, 8, 166, 1);
        glRotatef(static_cast<float>(-a), 0, 0, 1);
    }
}

// A dark translucent disc of radius 38 whose triangles meet at the highlight (-10, -10).
void BuildGlassEffect() {
    glBegin(GL_TRIANGLES);
    for (int a = 0; a <= 350; a += 10) {
        const float g1 = static_cast<float>((MySin(a + 225) + 0.5) / 3 - 0.3);
        const float g2 = static_cast<float>((MySin(a + 230) + 0.51) / 3 - 0.3);
        glColor4f(g1, g1, g1, 0.3f);
        DialVertex(38, a);
        glColor4f(g2, g2, g2, 0.3f);
        DialVertex(38, a + 10);
        glColor4f(1, 1, 1, 0.3f);
        PlainVertex(-10, -10);
    }
    glEnd();
}

namespace {
const ListBuilderRegistration kRmiLists{
    {ListId::RmiCard, BuildRmiCard},
    {ListId::RmiIndexMarks, BuildRmiIndexMarks},
    {ListId::GlassEffect, BuildGlassEffect},
};
}  // namespace

// The classic standby airspeed indicator: a three-digit drum counter and a pointer on a
// dial that is spread out between 80 and 250 kt.
#include <GL/gl.h>

#include <cmath>
#include <string>

#include "gl/display_room.h"
#include "pfd/standby/standby.h"

namespace {

// The last character of the value's text, size 23, at (x, y).
void Digit(float x, double v, double y) {
    const std::string s = NumberText(v);
    glText2(s.substr(s.size() - 1), x, static_cast<float>(y), 0, 23);
}

// Pointer angle, degrees clockwise from the top.
double PointerAngle(double V) {
    if (V <= 30) return 0;
    if (V <= 80) return (V - 30) / 2;
    if (V <= 250) return (V - 80) * 155 / 120 + 25;
    return (V - 250) * 75.41 / 200 + 155.0 / 120 * 170 + 25;
}

void Drum(double ias) {
    glPushMatrix();
    glWhite();
    glTranslated(-18, 29, 0);
    const double b = std::floor(ias);
    const double d = (b - ias) * 17;
    Digit(25, b + 1, 11 + d);
    Digit(25, b, -6 + d);
    if (std::fmod(RoundHalfEven(ias * 10), 10) > 5)
        Digit(25, b + 2, 28 + d);
    else
        Digit(25, b - 1, -23 + d);
    const double c = std::floor(b / 10);
    const double t = RoundHalfEven(ias / 10) - ias / 10;
    if (t > 0 && t < 0.1) {
        Digit(13, c + 1, 11 + d);
        Digit(13, c, -6 + 1.5 * d);
    } else {
        Digit(13, c, -6);
    }
    const double V = ias > 800 ? ias - 800 : ias;
    const double k = std::floor(c / 10);
    if (V > 99.39) {
        const double h = RoundHalfEven(V / 100) - V / 100;
        const double e = (b - V) * 17;
        if (h > 0 && h < 0.01) {
            Digit(2, k + 1, 11 + e);
            Digit(2, k, -6 + 1.5 * e);
        } else {
            Digit(2, k, -6);
        }
    }
    shaderect(-3, -12, 46, 28);
    glBlack();
    glRectd(-25, -50, 100, -11);
    glRectd(-25, 50, 100, 14);
    glPopMatrix();
}

}  // namespace

double StandbySpeedPointerAngle(double V) {
    return PointerAngle(V);
}

void DrawStandbyAirspeed(double x) {
    // The stored size is repaired so the size keys can scale it again.
    if (Layout.StbySize[2] < 0.1f) Layout.StbySize[2] = 0.1f;  // shared: read by the size keys
    glPushMatrix();
    glTranslated(x + Layout.StbyX[2], Layout.StbyY[2] - 410, 0);
    glScaled(Layout.StbySize[2], Layout.StbySize[2], 1);
    Drum(Sim.IAS);
    glColor3d(1, 1, 1);
    glCallList(ListId::StbySpeedHub);
    glCallList(ListId::StbySpeedDial);
    const double V = Sim.IAS > 800 ? Sim.IAS - 800 : Sim.IAS;
    const double a = PointerAngle(V);
    glRotated(a - 90, 0, 0, -1);
    glCallList(ListId::StbySpeedPointer);
    glRotated(a - 90, 0, 0, 1);
    Mygllinewidth(2);
    glBegin(GL_LINE_LOOP);
    glVertex2d(-24, 43), glVertex2d(-24, 18), glVertex2d(24, 18), glVertex2d(24, 43);
    glEnd();
    EffectInstrRound(0, 0, 3);
    glPopMatrix();
    glColor3d(1, 1, 1);
}

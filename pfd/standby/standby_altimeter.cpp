// The classic standby altimeter: drum counter in a window, setting in hPa and inHg, and a
// pointer that turns once per 1000 ft.
#include <GL/gl.h>

#include <cmath>
#include <string>

#include "gl/display_room.h"
#include "pfd/standby/drum_text.h"
#include "pfd/standby/standby.h"

namespace {

// Character i (from 0) of the value in five zero-padded places.
std::string DigitOf(double v, size_t i) {
    const std::string s = PaddedWhole(v, 5);
    return i < s.size() ? s.substr(i, 1) : "";
}
float F(double v) {
    return static_cast<float>(v);
}

// The twenty-foot drum: every number moves down as the altitude climbs through a step.
void TwentyFootDrum(double A, double B) {
    const double d = (B - A) / 20 * 14;
    glText2(DrumUntrimmed(B + 20), 46, F(9 + d), 0, 16);
    glText2(DrumZeroLed(B), 46, F(-5 + d), 0, 16);
    if (std::fmod(RoundHalfEven(A), 20) < 10)
        glText2(DrumZeroLed(B - 20), 46, F(-19 + d), 0, 16);
    else
        glText2(DrumUntrimmed(B + 40), 46, F(23 + d), 0, 16);
}

// A digit that rolls in from above over the last part of its step: o is how far the new
// digit has come from its rest at y, the old one leaves 1.5 times as fast from o - gone.
void RollingDigit(float x, double size, double next, double now, size_t i, double o, double y,
                  double gone) {
    glText2(DigitOf(next, i), x, F(y + o), 0, size);
    glText2(DigitOf(now, i), x, F(1.5 * (o - gone)), 0, size);
}

void HundredsDigit(double A, double B) {
    const double h = RoundHalfEven(A / 100) - A / 100;
    if (h > 0 && h < 0.2)
        RollingDigit(37, 16, B + 100, B, 2, 68 * h, -5, 19);
    else
        glText2(DigitOf(B, 2), 37, -5, 0, 16);
}

void LargeDigits(double A, double B) {
    const double t = RoundHalfEven(A / 1000) - A / 1000;
    if (t > 0 && t < 0.02)
        RollingDigit(24, 22, B + 1000, B, 1, 680 * t, -6, 20);
    else
        glText2(DigitOf(B, 1), 24, -6, 0, 22);
    const double u = RoundHalfEven(A / 10000) - A / 10000;
    if (u > 0 && u < 0.002) {
        const double o = 6800 * u;
        glText2(DigitOf(B + 10000, 0), 13, F(-6 + o), 0, 22);
        if (B > 10000) glText2(DigitOf(B, 0), 13, F(1.5 * (o - 20)), 0, 22);
    } else if (B >= 10000) {
        glText2(DigitOf(B, 0), 13, -6, 0, 22);
    }
    if (A < 9980) {
        glColor3d(0, 0.7, 0);
        glRectd(13, -6, 22, 8);
    }
}

// Below 1000 ft the large windows carry green flags, below 0 ft an "M".
void LowAltitudeFlags(double A) {
    if (A < 0) {
        glText2("M", 22, -4, 0, 12);
        return;
    }
    glColor3d(0, 0.7, 0);
    glRectd(13, -6, 22, 8);
    glRectd(25, -6, 34, 8);
}

void Drum(double A) {
    glPushMatrix();
    glTranslated(-44, -32, 0);
    glScaled(1.2, 1.2, 1.2);
    const double B = std::floor(A / 20) * 20;
    TwentyFootDrum(A, B);
    HundredsDigit(A, B);
    if (A > 990)
        LargeDigits(A, B);
    else
        LowAltitudeFlags(A);
    shaderect(37, -8, 45, 16);
    shaderect(5, -14, 32, 27);
    glPopMatrix();
}

void WindowsAndDial() {
    glBlack();
    glRectd(-35, -18, 0, 10);
    glRectd(35, -23, 0, 10);
    glRectd(35, -41, 0, -70);
    glRectd(-35, -47, 0, -70);
    glWhite();
    glCallList(ListId::StbyAltimeterDial);
    Mygllinewidth(2);
    glBegin(GL_LINE_LOOP);
    for (auto [px, py] : {std::pair{-32, -47},
                          {-32, -18},
                          {0, -18},
                          {0, -23},
                          {32, -23},
                          {32, -41},
                          {0, -41},
                          {0, -47}})
        glVertex2d(px, py);
    glEnd();
}

void Setting() {
    const double S = StandbySetting();
    glColor3d(0, 0.8, 0);
    glText2("HPA", -38, 35, 0, 14);
    glText2("IN", 22, 35, 0, 14);
    glWhite();
    glText2(PaddedWhole(S * 33.8569518716577, 4), -42, 20, 0, 16);
    glText2(myFormat(S, "00.00"), 12, 20, 0, 16);
    shaderect(-42, 17, 35, 15);
    shaderect(10, 17, 45, 15);
}

void Pointer(double A) {
    glWhite();
    const double a = std::fmod(RoundHalfEven(A), 1000) / 1000 * 360;
    glRotated(a - 90, 0, 0, -1);
    glCallList(ListId::StbySpeedPointer);
    glRotated(a - 90, 0, 0, 1);
}

}  // namespace

void DrawStandbyAltimeter(double x) {
    glPushMatrix();
    // The stored size is repaired so the size keys can scale it again.
    if (Layout.StbySize[1] < 0.1f) Layout.StbySize[1] = 0.1f;  // shared: read by the size keys
    glTranslated(x + Layout.StbyX[1], Layout.StbyY[1] - 210, 0);
    glScaled(Layout.StbySize[1], Layout.StbySize[1], 1);
    glWhite();
    const double A = StandbyAltitude();
    Drum(A);
    WindowsAndDial();
    Setting();
    Pointer(A);
    EffectInstrRound(0, 0, 2.8);
    glPopMatrix();
}

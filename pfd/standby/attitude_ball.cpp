// The classic standby attitude ball: a blue and brown ball whose horizon and pitch marks
// are flattened ellipses, turning with bank in a fixed bezel. It follows the attitude a
// tenth per frame and, without power, drifts to a nose-down, banked rest.
#include <GL/gl.h>

#include <cmath>
#include <string>

#include "gl/display_room.h"
#include "pfd/standby/standby.h"
#include "pfd/standby/standby_lists.h"

namespace {

// Where the ball comes to rest without power.
constexpr double kTopplePitch = -15, kToppleBank = -35;

void Sky() {
    glColor3d(0, 0.7, 1);
}
void Ground() {
    glColor3d(0.5, 0.2, 0.1);
}
void RimGrey() {
    glColor3d(0.3, 0.3, 0.3);
}

// Point at angle a clockwise from the top on radius r.
void Polar(double r, double a) {
    glVertex2d(MySin(a) * r, MyCos(a) * r);
}

// Shadow on the rim: darkest at the lower right, fading towards the upper left.
void BuildShadow() {
    auto alpha = [](double a) { return std::max(0.0, (MySin(a) + 0.7) / 2); };
    glBegin(GL_TRIANGLES);
    for (int a = 0; a <= 350; a += 10) {
        glColor4d(0, 0, 0, alpha(a - 45));
        Polar(103, a);
        glColor4d(0, 0, 0, alpha(a - 35));
        Polar(103, a + 10);
        glColor4d(0, 0, 0, 0);
        glVertex2d(-30.9, 30.9);
    }
    glEnd();
}

// Black bezel ring and the white bank marks at 0, 10, 20, 30, 40 and 50 degrees.
void BuildBezel() {
    glBlack();
    glBegin(GL_QUADS);
    for (int a = 0; a <= 355; a += 5) {
        glVertex2d(MyCos(a) * 123, MySin(a) * 123);
        glVertex2d(MyCos(a + 6) * 123, MySin(a + 6) * 123);
        glVertex2d(MyCos(a + 6) * 100, MySin(a + 6) * 100);
        glVertex2d(MyCos(a) * 100, MySin(a) * 100);
    }
    glEnd();
    glWhite();
    for (int m = -50; m <= 50; m += 10) {
        const double outer = (m % 30 == 0 || m % 50 == 0) ? 114 : 107;
        for (GLenum mode : {GL_QUADS, GL_LINE_LOOP}) {
            glBegin(mode);
            Polar(104, m + 0.5);
            Polar(outer, m + 0.5);
            Polar(outer, m - 0.5);
            Polar(104, m - 0.5);
            glEnd();
        }
    }
}

void FilledAndOutlined(std::initializer_list<std::pair<double, double>> points) {
    for (GLenum mode : {GL_POLYGON, GL_LINE_LOOP}) {
        glBegin(mode);
        for (auto [px, py] : points) glVertex2d(px, py);
        glEnd();
    }
}

// The index marks that turn with the ball, and the black corners outside the bezel.
void BuildIndexesAndMasks() {
    CompileList(StbyList::BallSkyIndex, [] {
        Sky();
        FilledAndOutlined({{0, 100}, {-35, 96}, {0, 87}, {35, 96}});
        glWhite();
        FilledAndOutlined({{0, 100}, {-7, 90}, {7, 90}});
    });
    CompileList(StbyList::BallGroundIndex, [] {
        Ground();
        FilledAndOutlined({{0, -100}, {-35, -96}, {0, -87}, {35, -96}});
    });
    CompileList(StbyList::BallCornerMasks, [] {
        glBlack();
        for (int corner = 0; corner < 4; ++corner) {
            glBegin(GL_TRIANGLE_FAN);
            glVertex2d(116, 116);
            for (int b = 0; b < 90; b += 5) {
                Polar(116, b);
                Polar(116, b + 5);
            }
            glEnd();
            glRotated(90, 0, 0, 1);
        }
        RimGrey();
        glCircle(0, 0, 123);
    });
}

// The ellipse of pitch p: the circle squeezed to p * 2 / 90 of its height.
struct Ellipse {
    double k;
    explicit Ellipse(double p) : k(p * 2 / 90) {}
    double y(double a) const { return MySin(a) * k * 100; }
    bool usable(double a) const { return std::fabs(y(a)) < 90; }
    void vertex(double a) const {
        if (usable(a)) glVertex2d(MyCos(a) * 100, y(a));
    }
};

void Hemispheres() {
    Sky();
    glBegin(GL_TRIANGLE_FAN);
    glVertex2d(0, 0);
    for (int a = 0; a <= 180; a += 10) glVertex2d(MyCos(a) * 70, MySin(a) * 70);
    glEnd();
    Ground();
    glBegin(GL_TRIANGLE_FAN);
    glVertex2d(0, 0);
    for (int a = 180; a <= 360; a += 10) glVertex2d(MyCos(a) * 70, MySin(a) * 70);
    glEnd();
}

// The part of the ball between its centre line and the displaced horizon.
void HorizonBand(double pitch) {
    if (pitch < 0)
        Ground();
    else
        Sky();
    const Ellipse e(pitch);
    glBegin(GL_TRIANGLE_FAN);
    glVertex2d(0, 0);
    for (int a = 180; a <= 360; a += 10) e.vertex(a);
    glEnd();
}

void MarkColour(int v) {
    if (v < 0)
        glBlack();
    else
        glWhite();
}

// A mark of half-width w degrees about the bottom of the ellipse.
void Mark(const Ellipse& e, double w) {
    glBegin(GL_LINE_STRIP);
    for (double a = 270 - w; a <= 270 + w; a += 1) e.vertex(a);
    glEnd();
}

void MarkLabel(const Ellipse& e, double p, int v) {
    const double a = 270 - MyCos(p) * 26;
    if (!e.usable(a)) return;
    Kit.TextRotation = p / 6;
    glTextCenter(std::abs(v), static_cast<float>(MyCos(a) * 100), static_cast<float>(e.y(a)), 0,
                 12 - std::fabs(e.k * 3));
    Kit.TextRotation = 0;
}

void PitchMarks(double pitch) {
    Mygllinewidth(1.5);
    for (int v = -50; v <= 50; v += 10) {
        const double p = pitch + v;
        const Ellipse e(p);
        MarkColour(v);
        if (v == 0) {
            glBegin(GL_LINE_STRIP);
            for (int a = 180; a <= 360; a += 10) e.vertex(a);
            glEnd();
            continue;
        }
        Mark(e, MyCos(p) * 20);
        MarkLabel(e, p, v);
    }
    for (int v = -45; v <= 45; v += 10) {
        const double p = pitch + v;
        MarkColour(v);
        Mark(Ellipse(p), MyCos(p) * 10);
    }
}

void Ball() {
    glPushMatrix();
    glRotated(Standby.StandbyBank, 0, 0, 1);
    glBlack();
    glCircleFill(0, 0, 115);
    RimGrey();
    glCircle(0, 0, 115);
    glCircleFill(0, 0, 102);
    CompileListIfMissing(StbyList::BallBezel, BuildBezel);
    glScaled(1.4, 1.4, 1);
    Hemispheres();
    HorizonBand(Standby.StandbyPitch);
    PitchMarks(Standby.StandbyPitch);
    glPopMatrix();
    ScissorReSet();
}

void Overlays() {
    if (!glIsList(StbyList::BallSkyIndex)) BuildIndexesAndMasks();
    glCallList(StbyList::BallShadow);
    glRotated(Standby.StandbyBank, 0, 0, 1);
    glCallList(StbyList::BallSkyIndex);
    glRotated(-Standby.StandbyBank, 0, 0, 1);
    glCallList(StbyList::BallBezel);
    glRotated(Standby.StandbyBank, 0, 0, 1);
    glCallList(StbyList::BallGroundIndex);
    glRotated(-Standby.StandbyBank, 0, 0, 1);
    glCallList(StbyList::BallCornerMasks);
}

}  // namespace

// Without power the ball eases towards its rest attitude; the shared Pitch and Bank, which
// the PFD and the flight director use, are only read.
void CoolHorizon() {
    glPushMatrix();
    glScaled(1.1, 1.1, 1);
    const bool unpowered = Standby.StandbyUnpowered != 0;
    const double pitch = unpowered ? kTopplePitch : Sim.Pitch;
    const double bank = unpowered ? kToppleBank : Sim.Bank;
    Standby.StandbyPitch += (pitch - Standby.StandbyPitch) / 10;
    Standby.StandbyBank += (bank - Standby.StandbyBank) / 10;
    CompileList(StbyList::BallShadow, BuildShadow);
    Ball();
    Overlays();
    glPopMatrix();
}

// Page 10: the classic standby set or the integrated standby instrument, then the RMI.
#include <GL/gl.h>

#include <cstdint>

#include "core/link_calls.h"
#include "gl/display_room.h"
#include "gl/translucent_drawing.h"
#include "pfd/standby/standby.h"
#include "pfd/standby/standby_lists.h"

namespace {

// Dark-grey wings drawn as a line and the two yellow bars, turned half a turn.
void BuildBallAircraftSymbol() {
    glPushMatrix();
    glRotated(180, 0, 0, 1);
    glColor3d(0.2, 0.2, 0.2);
    Mygllinewidth(1.5);
    glBegin(GL_LINE_STRIP);
    for (auto [px, py] :
         {std::pair{20, 0}, {10, 10}, {0, 0}, {-10, 10}, {-20, 0}, {-50, 0}, {-50, 20}, {-90, 45}})
        glVertex2d(px, py);
    glEnd();
    glYellow();
    Mygllinewidth(2.5);
    glBegin(GL_LINE_LOOP);
    glVertex2d(15, 1), glVertex2d(60, 1), glVertex2d(60, -1), glVertex2d(15, -1);
    glEnd();
    glBegin(GL_LINE_LOOP);  // the inner end of this bar is slanted
    glVertex2d(-15, 1), glVertex2d(-60, 1), glVertex2d(-60, -1), glVertex2d(-20, -1);
    glEnd();
    glPopMatrix();
}

// Reads the standby setting and the ball's power bit of the angle-of-attack word.
void ReadStandbyInputs() {
    double outputs[2] = {Standby.StandbyBaro, Standby.StandbyBaro2};
    LinkSeam().StbyGauges(outputs);
    Standby.StandbyBaro = outputs[0];
    Standby.StandbyBaro2 = outputs[1];
    const auto word = static_cast<int64_t>(RoundHalfEven(Sim.AoARaw));
    Standby.StandbyUnpowered = (word & kAoaPowerBit) == 0 ? -1 : 0;
}

// The ball in its clip square, then its fixed aircraft symbol; the translation to the
// group origin stays.
void DrawBallAt(double gx, double gy) {
    Mygllinewidth(1);
    ScissorSet10(gx - 109, gy - 109, 218, 218);
    glTranslated(gx, gy, 0);
    CoolHorizon();
    ScissorReSet();
    CompileListIfMissing(StbyList::BallAircraftSymbol, BuildBallAircraftSymbol);
    glCallList(StbyList::BallAircraftSymbol);
}

void DrawInstruments(double x, double y) {
    ReadStandbyInputs();
    const double gx = x + Layout.StbyX[0], gy = y + Layout.StbyY[0];
    if (Settings.ISISMode) {
        if ((SimFlags.PowerUpState & 256) == 0) crtISIS(0, 0);
        glTranslated(gx, gy, 0);
    } else {
        DrawBallAt(gx, gy);
        DrawStandbyAltimeter(x);
        DrawStandbyAirspeed(x);
    }
    DrawStandbyRmi(x);
}

}  // namespace

// The shading, shadows, glass and dimming are translucent; without the Quality setting
// blending is off and they would cover the instruments, so the page blends on its own and
// puts the blend state back afterwards.
void crtStandby(double x, double y, double /*z*/) {
    const TranslucentDrawing blend;
    DrawInstruments(x, y);
}

double StandbyAltitude() {
    if (Settings.StbyUsesCaptQNH || Standby.StandbyBaro == 0) return Sim.Altitude;
    return Sim.AltitudeGps + (Standby.StandbyBaro - 29.92) / 0.2992 * 300;
}

double StandbySetting() {
    auto hundredths = [](double v) { return RoundHalfEven(v * 100) / 100; };
    if (Settings.StbyUsesCaptQNH) return hundredths(Sim.BaroInHg);
    return hundredths(Standby.StandbyBaro != 0 ? Standby.StandbyBaro : Display.BaroSelected);
}

namespace {
const DisplayRegistration kStandby{DisplaySlot::Standby, crtStandby};
}  // namespace

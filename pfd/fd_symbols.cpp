// Flight-director symbols of the PFD attitude display, in the fixed frame: the bars in
// heading mode, the flight path vector and flight path director in track mode. The bars
// follow the commands smoothly, and flash for 10 s after the director comes on or the
// mode changes.
#include <algorithm>
#include <cmath>

#include "core/failure_codes.h"
#include "gl/display_room.h"
#include "pfd/attitude_parts.h"
#include "pfd/flight_director.h"

namespace {

double Sign(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// The side's switch decides whether the director is shown and computed.
bool DirectorShownAndComputed() {
    if (Settings.ApElan && AutoFlight.FmaNoModes) return false;
    const bool on = Settings.CaptainSide ? AutoFlight.FD1On : AutoFlight.FD2On;
    if (!on) return false;
    FDProc();
    return Ecam.AtaCode != kFailElecEmerConfig;
}

// While the autopilot flies, the commands stay within 0.3 of the aircraft's attitude.
void LimitCommandsUnderAutopilot() {
    if (Sim.ApMaster == 0) return;
    if (std::fabs(FD.FDRollCmd) > 0.3) FD.FDRollCmd = 0.3 * Sign(FD.FDRollCmd);
    const double d = FD.FDPitchCmd - Sim.Pitch;
    if (std::fabs(d) > 0.3) FD.FDPitchCmd = Sim.Pitch + 0.3 * Sign(d);
}

// Shown flag after the flashing of the first 10 s following a change.
bool DisplayedAfterFlashing(bool shown) {
    const double now = MonotonicSeconds();
    if (AutoFlight.TrkFpaMode != Pfd.FdLastTrkFpa) {
        if (shown) Pfd.FdChangeFlashTime = now;
        Pfd.FdLastTrkFpa = AutoFlight.TrkFpaMode;
    }
    if (shown != (Pfd.FdLastShown != 0)) {
        if (shown) Pfd.FdChangeFlashTime = now;
        if (Sim.RadioAltSmooth < 1500) Pfd.FdChangeFlashTime = 0;
        Pfd.FdLastShown = shown ? -1 : 0;
    }
    if (Pfd.FdChangeFlashTime != 0 && now - Pfd.FdChangeFlashTime < 10)
        return shown && FlashPhaseOn();
    return shown;
}

void MoveBar(double& bar, double command, double dt) {
    if (std::fabs(command - bar) < 2)
        bar += (command - bar) / 20;
    else
        bar += (command - bar) * dt * 2;
}

// The bars close 1/20 of a small gap per frame and a large one at twice the gap per
// second; a frame of 2 s or more holds them.
void SmoothBars() {
    const double nowMs = MonotonicSeconds() * 1000;
    const double dt = std::fabs(Pfd.FdLastFrameTime - nowMs) / 1000;
    Pfd.FdLastFrameTime = nowMs;
    if (!AutoFlight.FDOn && Sim.OnGround) FD.FDPitchCmd = 0;
    if (dt < 2) {
        MoveBar(FD.FDPitchBar, FD.FDPitchCmd, dt);
        MoveBar(FD.FDRollBar, FD.FDRollCmd, dt);
    }
    FD.FDPitchBar = std::clamp(FD.FDPitchBar, -15.0, 15.0);
}

struct Point {
    double x, y;
};

Point FlightPathVectorAt() {
    const double drift =
        HdgDiff(static_cast<float>(Sim.Heading), static_cast<float>(Sim.HeadingCopy));
    return {drift * -4, (Pfd.FpaSmooth - Sim.Pitch) * 4.8};
}

void FlightPathVectorShape(double lineWidth, double circleWidth) {
    Mygllinewidth(lineWidth);
    glLine(0, 15, 0, 7);
    glLine(15, 0, 7, 0);
    glLine(-15, 0, -7, 0);
    Mygllinewidth(circleWidth);
    glCircle(0, 0, 7);
}

void DrawFlightPathVector() {
    const Point p = FlightPathVectorAt();
    ScopedMatrix at;
    glTranslated(p.x, p.y, 0);
    glBlack();
    FlightPathVectorShape(5.2, 3.7);
    glGreen();
    FlightPathVectorShape(6, 3.5);
}

void DrawFlightPathDirector(double q) {
    const Point p = FlightPathVectorAt();
    ScopedMatrix at;
    glTranslated(p.x, p.y + q, 0);
    glRotated(FD.FDRollBar, 0, 0, 1);
    glGreen();
    Mygllinewidth(3.5);
    glBegin(GL_LINE_LOOP);
    glVertex2d(-25, 0);
    glVertex2d(-40, 4);
    glVertex2d(-40, -4);
    glEnd();
    Mygllinewidth(2);
    glLine(-25, 0, 25, 0);
    Mygllinewidth(3.5);
    glBegin(GL_LINE_LOOP);
    glVertex2d(40, 4);
    glVertex2d(40, -4);
    glVertex2d(25, 0);
    glEnd();
    glCircle(0, 0, 4);
}

bool PitchBarHidden() {
    const bool leverAdvanced = AutoFlight.AirbusExtra5High > 4 || AutoFlight.AirbusExtra5Low > 4;
    return Sim.OnGround && Engines.Eng1N1 < 50 &&
           !(leverAdvanced && Engines.Eng1N1 + Engines.Eng2N1 > 20);
}

bool RollBarHidden() {
    return (AutoFlight.FmaModeD != 13 && Sim.RadioAltSmooth < 100 && Sim.VerticalSpeed < 100) ||
           Sim.RadioAltSmooth < 30;
}

void DrawBars(double q) {
    glGreen();
    Mygllinewidth(3);
    if (Settings.ApVariant == 0) {
        if (!AutoFlight.FDOn) return;
        glLineMask(-53.4, FD.FDPitchBar, 53.4, FD.FDPitchBar, 6, 1);
        glLineMask(FD.FDRollBar, -53.4, FD.FDRollBar, 53.4, 6, 1);
        return;
    }
    if (!PitchBarHidden()) glLineMask(-54, q, 54, q, 8, 1);
    if (!RollBarHidden()) glLineMask(FD.FDRollBar, -54, FD.FDRollBar, 54, 8, 1);
}

}  // namespace

void DrawFlightDirector() {
    // Shared write: the FMA and the flight-director output read the switches set on here.
    if (Settings.ApVariant == 0 && (static_cast<int64_t>(Sim.ApFlags) & 128))
        AutoFlight.FD1On = AutoFlight.FD2On = -1;
    glBlackFDSquare();
    const bool shown = DirectorShownAndComputed();
    LimitCommandsUnderAutopilot();
    const bool displayed = DisplayedAfterFlashing(shown);
    SmoothBars();
    Pfd.FpaSmooth += (Radio.FlightPathAngle - Pfd.FpaSmooth) / 10;
    if (AutoFlight.TrkFpaMode) DrawFlightPathVector();
    if (!displayed) return;
    const double q = (FD.FDPitchBar - Sim.Pitch) * 4.8;
    if (AutoFlight.TrkFpaMode)
        DrawFlightPathDirector(q);
    else
        DrawBars(q);
}

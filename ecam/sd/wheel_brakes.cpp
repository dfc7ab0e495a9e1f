// The lower half of the wheel page: the main wheels with their numbers, tyre pressures and
// release indicators, the brake temperatures and the autobrake mode.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/clock.h"
#include "core/failure_codes.h"
#include "core/sysvar_access.h"
#include "core/uniform_random.h"
#include "ecam/sd/sd_page.h"
#include "ecam/sd/wheel_page.h"

namespace {

constexpr double kHeatRate = 2;        // deg C per second
constexpr double kCoolRateFan = 0.25;  // deg C per second, brake fans running
constexpr double kCoolRate = 1.0 / 7;  // deg C per second
constexpr double kBrakeCap = 745;      // deg C above the total air temperature
constexpr double kHotBrake = 300;      // amber above this, deg C

void WheelGroup(int g) {
    glColor3f(0.7f, 0.7f, 0.8f);
    Mygllinewidth(2);
    for (double w : {0.0, 38.0}) {
        glArcD(w - 70, -20, 14, -40, 40);
        glArcD(w - 70, -35, 14, 140, 220);
    }
    glBlue();
    glTextCenter(Program.DegreeSign + "C", -52, -18, 0, 8);
    glWhite();
    glTextCenter(std::to_string(2 * g + 1), -70, -29, 0, 10);
    glTextCenter("REL", -50, -29, 0, 8);
    glTextCenter(std::to_string(2 * g + 2), -33, -29, 0, 10);
    glBlue();
    glTextCenter("PSI", -50, -39, 0, 8);
    glGreen();
    glTextCenter("195", -70, -39, 0, 8, 0, InvalidMark12());
    glTextCenter("195", -33, -39, 0, 8, 0, InvalidMark12());
    if (Sim.fsControlsOut7 <= 16300) return;
    if (Sim.OnGround == 0) {
        glGreen();
        ReleaseBars(-70, -29, 10);
        ReleaseBars(-33, -29, 10);
    } else if (Sim.GroundSpeed > 20 && Sim.fsControlsOut8 != 0) {
        glBlue();
        glTextCenter("REL", -50, -29, 0, 8);
        ReleaseBars(-70, -29, 10);
        ReleaseBars(-33, -29, 10);
    }
}

void MainWheels(int wheelCount) {
    glPushMatrix();
    if (wheelCount == 4) glTranslatef(0, 25, 0);
    static constexpr float kGroupShift[][2] = {{0, 0}, {130, 0}, {-130, -50}, {130, 0}};
    for (int g = 0; g < wheelCount / 2; ++g) {
        glTranslatef(kGroupShift[g][0], kGroupShift[g][1], 0);
        WheelGroup(g);
    }
    glPopMatrix();
    glGreen();
}

// Cold brakes wander a little while the aircraft stands or taxies slowly.
void JitterColdTargets() {
    if (Sim.GroundSpeed >= 20) return;
    for (int i = 1; i <= 8; ++i) {
        double& g = Systems.EngineSystemMoreVar2[i];
        if (std::fabs(g) >= 5) continue;
        g += (0.5 - UniformRandom()) / 10;
        if (std::fabs(g) > 4) g = std::copysign(4.0, g);
    }
}

void BrakeTemperatures(int wheelCount) {
    static constexpr float kPos[][2] = {{-71, -38}, {-33, -38}, {59, -38}, {97, -38},
                                        {-71, -88}, {-33, -88}, {59, -88}, {97, -88}};
    const double now = MonotonicSeconds();
    if (Ecam.BrakeClock == 0) Ecam.BrakeClock = now;
    const double dt = std::max(0.0, now - Ecam.BrakeClock);
    const double coolRate = GetVar("BrakesFan") != 0 ? kCoolRateFan : kCoolRate;
    for (int i = 1; i <= wheelCount; ++i) {
        // Shared writes: the shown temperatures and clamped targets stay for the next frame.
        double& t = Systems.EngineSystemMoreVar3[i];
        double& g = Systems.EngineSystemMoreVar2[i];
        if (g < 0) g = 0;
        if (std::fabs(t - g) > 2)
            t = t < g ? std::min(g, t + kHeatRate * dt) : std::max(g, t - coolRate * dt);
        else
            t += (g - t) / 2;
        t = std::max(0.0, t);
        if (SimFlags.SimStateFlags != 0) t = g = 0;
        (Sim.TotalAirTemp + t > kHotBrake) ? glamber() : glGreen();
        t = std::min(t, kBrakeCap);
        const long shown = std::lrint(Sim.TotalAirTemp + t);
        glTextCenter(std::to_string(shown), kPos[i - 1][0], kPos[i - 1][1], 0, 10, 0,
                     InvalidMark12());
    }
}

void Autobrake() {
    if (Ecam.AtaCode == kFailHydGreenYellowLoPress || Ecam.AtaCode == kFailHydGreenBlueLoPress)
        return;
    glGreen();
    const double mode = Sim.AutoBrake;
    if (mode != 1) glTextCenter("AUTO BRK", 15, -47, 0, 10);
    const char* text = nullptr;
    if (mode == 0 || mode == 4 || mode == 5) text = "MAX";
    if (mode == 2) text = "LO";
    if (mode == 3) text = "MED";
    if (text) glTextCenter(text, 15, -60, 0, 10);
}

}  // namespace

void ReleaseBars(double x, double y, double size) {
    // Two groups of three bars in the room of the text "p p" (a group 0.7 em, a gap 0.28).
    const double em = size * Settings.FontFactor;
    const double left = x - 0.84 * em;
    for (double group : {0.0, 0.98})
        for (double bar : {0.0, 0.15, 0.3}) {
            const double bx = left + (group + bar) * em;
            glLine(bx, y + 0.1 * em - 0.3 * em, bx, y + 0.6 * em - 0.3 * em);
        }
}

void DrawWheelsAndBrakes(int wheelCount) {
    glTranslatef(0, -20, 0);
    MainWheels(wheelCount);
    JitterColdTargets();
    glTranslatef(0, 20, 0);
    glPushMatrix();
    if (wheelCount == 4) glTranslatef(0, 25, 0);
    BrakeTemperatures(wheelCount);
    Autobrake();
    Ecam.BrakeClock = MonotonicSeconds();
    glPopMatrix();
}

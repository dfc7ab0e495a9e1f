// Marks of the PFD attitude display that follow the aircraft's state: the sideslip index
// (the beta target with an engine out), the sidestick position indicator on the runway,
// and the pitch and bank limit marks of the flight-control protections.
#include <algorithm>
#include <cmath>

#include "core/failure_codes.h"
#include "core/sysvar_access.h"
#include "gl/display_room.h"
#include "pfd/attitude_parts.h"

namespace {

bool ApEngaged() {
    return Sim.ApMaster != 0;
}

// With an engine out a large slip disconnects the autopilot within 3 s of its engagement
// (captain's display only); the log notes each disconnect once.
void SlipDisconnect(double slip) {
    const double now = MonotonicSeconds();
    // The engagement time is cleared while the autopilot is off and set on the first engaged
    // frame, so the 3 s window below runs from each new engagement.
    if (!ApEngaged())
        Pfd.SlipDisconnectTime = 0;
    else if (Pfd.SlipDisconnectTime == 0)
        Pfd.SlipDisconnectTime = now;
    const bool disconnect = std::fabs(slip) > 12 && ApEngaged() &&
                            now - Pfd.SlipDisconnectTime < 3 && Sim.ApAltitude != 5700 &&
                            Settings.CaptainSide;
    // The write repeats on every frame the condition holds; only the log line is limited.
    if (disconnect) {
        SimWriteI(0x04F2, 99);
        if (!Pfd.SlipDisconnectLogged) LogMsg("slip target AP disconnect", true);
    }
    // The flag follows the condition, so another log line comes only after the condition has
    // lapsed for at least one frame.
    Pfd.SlipDisconnectLogged = disconnect;
}

// Engine-out part of the index: the thrust asymmetry and the rudder trim.
double EngineOutSlip(double s) {
    // N1 difference over 5, held to ±22 units: Eng2 80 and Eng1 40 give +8, a difference of 200
    // gives +22.
    s += std::clamp((Engines.Eng2N1 - Engines.Eng1N1) / 5, -22.0, 22.0);
    // Each 0.01 of rudder trim moves the index 4 units the other way.
    if (Sim.TrimData1 != 0) s -= 400 * Sim.TrimData1;
    SlipDisconnect(s);
    return s;
}

// Yellow index, or blue beta target with an engine out in take-off thrust and flaps.
void SideslipColour() {
    if (Sim.OnGround) return;  // the pointer's yellow stays
    bool yellow = true;
    if (SimFlags.EngineOut) {
        // Blue needs both flaps in range (not 0 and below 16300) and thrust that is not low; N1 of
        // 90 and 20 is not low, because one engine is above 60.
        const bool flapsOutOfRange = Sim.fsControlsOut1 == 0 || Sim.fsControlsOut1 >= 16300;
        const bool lowThrust = Engines.Eng1N1 <= 60 && Engines.Eng2N1 <= 60 &&
                               std::fabs(Engines.Eng1N1 - Engines.Eng2N1) <= 35;
        yellow = flapsOutOfRange || lowThrust;
    }
    if (ApEngaged() || AutoFlight.NormalLaw) {
        // DrawSideslipIndex reads the lag after this call, so the halving also shrinks the index
        // drawn in this frame.
        if (!SimFlags.EngineOut) Pfd.SlipIndexLag /= 2;
        if (ApEngaged()) yellow = true;
    }
    if (yellow)
        glYellow();
    else
        glBlue();
}

// Four boxes form the arms of a cross around (c, d), each starting 2 units from the centre and 13
// units long.
void SidestickCross(double c, double d) {
    glWhite();
    Mygllinewidth(2);
    glBox(c - 2, d + 2, c + 2, d + 15);
    glBox(c - 2, d - 15, c + 2, d - 2);
    glBox(c - 15, d - 2, c - 2, d + 2);
    glBox(c + 2, d - 2, c + 15, d + 2);
}

bool ProtectionLost() {
    const auto& m = Systems.MessageAnalyzeVar1;
    const int32_t ata = Ecam.AtaCode;
    // FbwLawDegraded is cleared at the start of each attitude frame, so it counts only when it is
    // set again before the marks are drawn.
    return (m[0] < 1500 && m[1] < 1500 && ata == kFailHydGreenBlueLoPress) ||
           (m[0] < 1500 && m[2] < 1500 && ata == kFailHydGreenYellowLoPress) ||
           (Sim.fsControlsOut7 > 1000 && ata == kFailSec123Fault && Sim.ApMaster == 0) ||
           ata == kFailFac12Fault || SimFlags.DataInvalid2 ||
           (Sim.fsControlsOut7 > 1000 && ata == kFailRa12Fault) || AutoFlight.FbwLawDegraded;
}

bool HydraulicsLowOnGround() {
    const auto& m = Systems.MessageAnalyzeVar1;
    // Any one of the three values below 1500 is enough, together with either engine below 10 % N1.
    return Sim.OnGround && (Engines.Eng1N1 < 10 || Engines.Eng2N1 < 10) &&
           (m[0] < 1500 || m[1] < 1500 || m[2] < 1500);
}

// Draws text at (tx, ty) in the limit frame: turned with the bank about the window origin
// and shifted by the pitch.
template <class Draw>
void InLimitFrame(Draw&& draw) {
    ScopedMatrix limit;
    // Same rotate-then-shift order as DrawSphere, but without its move to the centre, so the
    // callers add x to each mark.
    glRotated(Sim.Bank, 0, 0, 1);
    glTranslated(0, PitchOffset(Sim.Pitch), 0);
    draw();
}

void AmberMarks(double x, double y, bool lawDegraded, bool protLost) {
    // The marks can lie beyond the sphere's clip.
    ScissorReSet();
    glamber();
    const int32_t ata = Ecam.AtaCode;
    const bool pitchMarks = (lawDegraded || AutoFlight.DirectLaw || protLost) &&
                            ata != kFailHydGreenBlueLoPress && ata != kFailHydGreenYellowLoPress &&
                            ata != kFailRa12Fault && ata != kFailFac12Fault;
    if (pitchMarks)
        InLimitFrame([&] {
            for (int side : {-1, 1}) {
                const auto px = static_cast<float>(x + side * 31);
                // Upper marks at 144 show from 10.5 degrees of pitch up, lower marks at -64 from
                // 5.5 degrees down.
                if (Sim.Pitch >= 10.5 && ata != kFailElecEmerConfig)
                    glTextCenter("x", px, 144, 1, 14);
                if (Sim.Pitch <= 5.5)
                    glTextCenter("x", static_cast<float>(x + side * 17), -64, 1, 14);
            }
        });
    // Bank marks sit on a radius of 120 at 61 in MySin/MyCos units from the vertical, 2 units
    // higher; they are drawn whatever the pitch marks do.
    for (int side : {-1, 1})
        glTextCenter("x", static_cast<float>(x + side * 120 * MySin(61)),
                     static_cast<float>(y + 120 * MyCos(61) + 2), 1, 14);
}

void GreenMarks(double x, double y) {
    glGreen();
    Mygllinewidth(3);
    // Two parallel strokes on each side at radius 110, the green counterpart of the amber bank
    // marks.
    const double a = 110 * MySin(67), b = 110 * MyCos(67);
    for (int side : {-1, 1}) {
        glLine(x + side * a, y + b, x + side * (a + 5), y + b + 3);
        glLine(x + side * a, y + b + 3, x + side * (a + 5), y + b + 6);
    }
    InLimitFrame([&] {
        for (int side : {-1, 1}) {
            const auto px = static_cast<float>(x + side * 29);
            const auto nx = static_cast<float>(x + side * 17);
            // Each pitch mark is a pair of dashes 3 units apart, at the same thresholds as the
            // amber marks.
            if (Sim.Pitch >= 10.5) {
                glTextCenter("-", px, 145, 1, 16);
                glTextCenter("-", px, 142, 1, 16);
            }
            if (Sim.Pitch <= 5.5) {
                glTextCenter("-", nx, -62, 1, 16);
                glTextCenter("-", nx, -65, 1, 16);
            }
        }
    });
}

}  // namespace

void DrawSideslipIndex() {
    // The ball value is scaled by 20/128, so a ball of 64 gives 10 units.
    double s = Sim.SlipBall * 20 / 128;
    if (SimFlags.EngineOut) s = EngineOutSlip(s);
    // The index moves 1/20 of the way each frame and is pinned to 0 on the ground.
    Pfd.SlipIndexLag += (s - Pfd.SlipIndexLag) / 20;
    if (Sim.OnGround) Pfd.SlipIndexLag = 0;
    SideslipColour();
    const double b = Pfd.SlipIndexLag;
    Mygllinewidth(3);
    glBegin(GL_LINE_LOOP);
    glVertex2d(b - 8, 107);
    glVertex2d(b - 11, 102);
    glVertex2d(b + 11, 102);
    glVertex2d(b + 8, 107);
    glEnd();
}

void DrawSidestickIndicator(double x) {
    // DrawSidestickBrackets runs earlier in the frame (bank frame), so it reads the value left by
    // the previous frame.
    Pfd.SidestickShown = 0;
    if (!(Sim.RadioAltSmooth < 50 && Sim.VerticalSpeed < 10 &&
          (Engines.Eng1N1 > 12 || Engines.Eng2N1 > 12)))
        return;
    Pfd.SidestickShown = -1;
    // Each frame the cross goes half-way to the stick position; a deflection of 16384 maps to 70
    // units across and 75.8 up or down.
    Pfd.SidestickX += (Sim.fsControlsOut4 / 16384 * 70 - Pfd.SidestickX) / 2;
    Pfd.SidestickY += (Sim.fsControlsOut3 / 16384 * 75.8 - Pfd.SidestickY) / 2;
    SidestickCross(x + Pfd.SidestickX, Pfd.SidestickY);
    {
        ScopedMatrix square;
        glTranslated(x, 0, 0);
        glBlackFDSquare();
    }
    DrawTakeoffLocalizer(x);
}

void DrawProtectionMarks(double x, double y, bool lawDegraded) {
    const bool protLost = ProtectionLost();
    // Any one of these conditions gives the amber marks; only when none holds are the green marks
    // drawn.
    if (lawDegraded || HydraulicsLowOnGround() || Systems.GpsAltMode || protLost)
        AmberMarks(x, y, lawDegraded, protLost);
    else
        GreenMarks(x, y);
}

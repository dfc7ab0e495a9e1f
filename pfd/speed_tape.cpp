// The PFD speed tape: the moving airspeed scale at the left of the PFD with its take-off
// speeds, low-speed and overspeed bands, flap and F/S marks, green dot, target, trend
// arrow and messages, or the SLOW/FAST zones of the back-up speed scale.
#include <cmath>
#include <string>

#include "core/failure_codes.h"
#include "core/state/auto_flight.h"
#include "core/state/cdu_data.h"
#include "core/state/panel_state.h"
#include "core/state/pfd_tapes.h"
#include "core/state/radio_nav_data.h"
#include "gl/display_room.h"
#include "pfd/characteristic_speeds.h"
#include "pfd/pfd_tapes_api.h"
#include "pfd/tape_helpers.h"

namespace {

// T is an alias for PfdTapes. Its fields, such as the smoothed positions, persist across frames
// and are shared with the Speeds… steps.
PfdTapeState& T = PfdTapes;

// Tape position of a speed relative to the current speed.
double At(double v) {
    // The result is 0 at the current speed, which sits at the yellow index, and positive above it.
    return (v - Sim.IAS) * kKnot;
}

// This red SPD flag replaces the whole tape.
void SpeedFlag(double x, double y) {
    glPushMatrix();
    glTranslated(x, y, 0);
    glDDGreen();
    glRectf(0, -120, 50, 120);
    glBox(0, -120, 50, 120);
    glRed();
    glTextCenter("SPD", 20, 0, 0, 16);
    Mygllinewidth(4);
    glLine(50, 120, 50, -120);
    glLine(60, 120, 0, 120);
    glLine(60, -120, 0, -120);
    glPopMatrix();
}

// The strip is reused for every hundred knots above 100, so its ticks stay on tens.
void ScaleStrip(double x) {
    const double ias = Sim.IAS;
    // Below 100 kt the strip moves with the IAS itself. Above that it moves by IAS modulo 100 plus
    // 60. For example, 245 kt gives 105, so the ticks stay aligned with the labels.
    const double s = ias < 100 ? ias : ias - 100 * std::floor(ias / 100) + 60;
    Mygllinewidth(2);  // the strip's ticks take the current width
    glPlacelist(ListId::SpeedScale, x, -s * kKnot, 1);
}

void Labels(double x) {
    glColor3f(0.9f, 0.9f, 0.9f);
    for (int i = -80; i <= 80; i += 20) {
        // Labels are placed every 20 kt within ±80 kt, rounded down. For example, 153 kt gives
        // labels 60 to 220. Labels below MinIAS are skipped, and the -5 offset centres each label
        // on its tick.
        const double v = 20 * std::floor((Sim.IAS + i) / 20);
        if (v < Settings.MinIAS) continue;
        glText(ZeroPadded(static_cast<int64_t>(v), 3), static_cast<float>(x + 7),
               static_cast<float>(At(v) - 5), 0, 18);
    }
}

void TakeoffMarks(double x) {
    // These marks show only below 60 ft radio with the lever drag at 35 or less. The 114 limit
    // keeps each mark inside the ±120 clip.
    if (Sim.RadioAltSmooth >= 60 || T.LeverDragValue > 35) return;
    const double vr = At(TypeData.VRSpeed), v1 = At(TypeData.V1Speed), v2 = At(TypeData.V2Speed);
    if (TypeData.VRSpeed > Sim.IAS && std::fabs(vr) < 114) {
        glBlue();
        glCircleFill(x + 52, vr, 4);
        glBlack();
        glCircleFill(x + 52, vr, 2);
    }
    if (TypeData.V1Speed > 30 && std::fabs(v1) < 114) {
        glBlue();
        glText("1", static_cast<float>(x + 54), static_cast<float>(v1 - 3), 0, 16);
        Mygllinewidth(2);
        glLine(x + 43, v1, x + 53, v1);
    }
    if (TypeData.V2Speed > 30 && std::fabs(v2) < 114) {
        glRealMagenta();
        Mygllinewidth(2);
        glTriangle(x + 50, v2, x + 61, v2 + 7, x + 61, v2 - 7, 1);
    }
}

void NextFlapLimit(double x) {
    // This mark is hidden from flap row 6 up, when VFE next is 80 kt or more ahead, or at 20000 ft
    // or higher.
    if (T.FlapRow >= 6 || T.VfeNext - Sim.IAS >= 80 || Sim.Altitude >= 20000) return;
    const double e = At(T.VfeNext);
    glamber();
    Mygllinewidth(3);
    glLine(x + 49, e - 2, x + 40, e - 2);
    glLine(x + 49, e + 2, x + 40, e + 2);
}

// One block of a band: filled from b to b + height, outlined to b + outline.
void BandBlock(double x, double b, double width, double height, double outline) {
    // A negative height or outline builds the block downwards from b.
    glRectd(x + 50, b, x + width, b + height);
    glBox(x + 50, b, x + width, b + outline);
}

void LowSpeedBands(double x) {
    // An amber line links VLS to alpha prot. In normal law, blocks every 6 kt run from alpha prot
    // down to 80 kt below the current speed. In alternate or direct law, red blocks run down to 0
    // kt and the edge moves to 58.
    const double p = At(T.VAlphaProtShown), l = At(T.VlsShown);
    glamber();
    Mygllinewidth(2);
    glLine(x + 50, l, x + 54, l);
    glLine(x + 54, l, x + 54, p);
    const bool normal = !AutoFlight.AltnLaw && !AutoFlight.DirectLaw;
    double edge = 56;
    if (normal) {
        for (double v = T.VAlphaProtShown; v >= Sim.IAS - 80; v -= 6)
            BandBlock(x, At(v), 56, -6, -4);
    } else {
        glRed();
        edge = 58;
        for (double v = T.VAlphaProtShown; v >= 0; v -= 6) BandBlock(x, At(v), 58, -6, -4);
    }
    glLine(x + edge, p, x + edge, -500);
    if (normal) {
        glRed();
        // The red alpha-max bar runs from alpha max down to the position of 0 kt.
        const double top = At(T.VAlphaMaxShown) + 2, bottom = -Sim.IAS * kKnot;
        glRectd(x + 50, top, x + 58, bottom);
        glBox(x + 50, top, x + 58, bottom);
    }
    Mygllinewidth(1);
}

void HighSpeedMark(double x) {
    // This mark shows only within 60 kt of VMax, with no FAC fault, fsControlsOut7 zero and the
    // flap lever at 0. It sits 6 kt above VMax.
    if (T.VMaxSpeed - Sim.IAS >= 60 || Ecam.AtaCode == kFailFac12Fault ||
        Sim.fsControlsOut7 != 0 || Sim.FlapLeverPos != 0)
        return;
    const double h = At(T.VMaxSpeed + 6);
    Mygllinewidth(2);
    if ((AutoFlight.AirbusExtra2 & 256) || AutoFlight.AltnLaw || AutoFlight.DirectLaw) {
        glamber();
        glLine(x + 35, h - 1, x + 44, h + 1);
        glLine(x + 35, h + 1, x + 44, h - 1);
        return;
    }
    glGreen();
    glLine(x + 36, h - 1, x + 43, h - 1);
    glLine(x + 36, h + 1, x + 43, h + 1);
}

void OverspeedBand(double x) {
    if (T.VMaxSpeed <= 0 || Systems.GpsAltMode || Ecam.AtaCode == kFailFac12Fault) return;
    glRed();
    Mygllinewidth(2);
    // The red band uses 8 kt blocks from VMax to VMaxTop. Each block's line reaches up to 500, so
    // the band continues above the last block.
    for (double v = T.VMaxSpeed; v <= T.VMaxTop; v += 8) {
        const double b = At(v);
        BandBlock(x, b, 56, 8, 8);
        glLine(x + 56, b, x + 56, 500);
    }
    Mygllinewidth(1);
}

void FsMark(double x) {
    if (T.FSLetter.empty() || std::fabs(T.FSSpeed - Sim.IAS) * kKnot >= 110) return;
    const double f = At(T.FSSpeed);
    glGreen();
    Mygllinewidth(2);
    glLine(x + 45, f + 1, x + 54, f + 1);
    glText(T.FSLetter, static_cast<float>(x + 55), static_cast<float>(f - 3), 0, 15);
}

void GreenDot(double x) {
    if (TypeData.AircraftType.empty()) return;
    // The dot jumps when more than 40 units away and otherwise closes a twentieth of the gap. It
    // keeps updating while hidden by flaps or GpsAltMode, so it reappears in the right place.
    const double g = At(T.GreenDotRaw);
    if (std::fabs(g - T.GreenDotPos) > 40)
        T.GreenDotPos = g;
    else
        T.GreenDotPos += (g - T.GreenDotPos) / 20;
    if (Sim.FlapLeverPos != 0 || Systems.GpsAltMode) return;
    glBlack();
    glCircleFill(x + 50, T.GreenDotPos, 5);
    glGreen();
    glCircleFill(x + 50, T.GreenDotPos, 4.5);
    glBlack();
    glCircleFill(x + 50, T.GreenDotPos, 2.5);
}

void TrendSample() {
    // Sampling happens only when the millisecond tick has changed, which keeps the divisor above
    // zero. For example, a rise of 1 over 50 ms gives a rate of 20 per second.
    const double t = std::floor(MonotonicSeconds() * 1000);
    if (t == T.PrevTrendTick) return;
    T.SpeedTrendRaw = (Radio.IASSample - T.PrevIASSample) / (std::fabs(t - T.PrevTrendTick) / 1000);
    T.PrevIASSample = Radio.IASSample;
    T.PrevTrendTick = t;
}

bool SimulationMoving() {
    // The simulation counts as moving only when both low bits of SimStateFlags are clear.
    return (SimFlags.SimStateFlags & 3) == 0;
}

void SpeedIndex(double x) {
    glLineMask(x - 5, 0, x + 7, 0, 5, 2);
    glLineMask(x + 38, 0, x + 54, 0, 5, 2);
    glYellow();
    Mygllinewidth(3);
    glTriangle(x + 59, 3, x + 53, 0, x + 59, -3, 0);
    Mygllinewidth(1);
    glTriangle(x + 59, 3, x + 53, 0, x + 59, -3, 1);
}

void BackupSpeedScale(double x, double y) {
    glPushMatrix();
    glTranslated(x, y, 0);
    ScissorSet(x - 10, y - 120, 110, 240);
    const double span = T.VMaxWritten - T.VAlphaProt;
    // The IAS maps linearly from -15 at alpha prot to +15 at VMaxWritten. For example, with 120
    // and 340 kt, 230 kt gives 0. A zero offset, as on the first frame, jumps straight to z;
    // otherwise the offset closes a twentieth of the gap per frame.
    const double z = span != 0 ? -15 + 30 * (Sim.IAS - T.VAlphaProt) / span : 0;
    T.BussOffset = T.BussOffset == 0 ? z : T.BussOffset + (z - T.BussOffset) / 20;
    glPushMatrix();
    glTranslated(0, -T.BussOffset, 0);
    glRed();
    glRectf(0, -320, 50, 320);
    glWhite();
    glTextCenter("SLOW", 24, -44, 0, 20);
    glTextCenter("FAST", 25, 44, 0, 20);
    glGreen();
    glRectf(0, -15, 50, 15);
    glamber();
    glTriangle(0, 15, 0, 35, 25, 15, 0);
    glTriangle(25, 15, 50, 35, 50, 15, 0);
    glTriangle(0, -15, 0, -35, 25, -15, 0);
    glTriangle(25, -15, 50, -35, 50, -15, 0);
    ScissorReSet();
    glPopMatrix();
    SpeedIndex(0);
    glPopMatrix();
}

void TrendFilter() {
    glWhite();
    Mygllinewidth(2);
    // Gaps under 20 are closed at 1/50 per frame and larger ones at 1/10, so big changes catch up
    // faster. The trend freezes while the simulation is not moving.
    if (Radio.IASSample == 0) T.SpeedTrendRaw = 0;
    if (!SimulationMoving()) return;
    const double gap = T.SpeedTrendRaw - T.SpeedTrend;
    T.SpeedTrend += std::fabs(gap) < 20 ? gap / 50 : gap / 10;
}

// Selected speed in blue, managed in magenta.
void TargetColour() {
    if (!AutoFlight.McpFlagBit12 && !AutoFlight.FoPanelBit14)
        glBlue();
    else
        glRealMagenta();
}

bool DescentSpeedRange() {
    // The tape is in the descent speed range when it is more than 400 ft above the MCP altitude
    // (in hundreds of feet), above 10000 ft, descending faster than 200 ft/min, with both flags
    // set, fsCDUModesOut3 not 8999 and fsCDUModesOut1 over 249.
    return Sim.Altitude - 400 > Sim.fsMCPModesOut1 * 100 && AutoFlight.McpFlagBit12 &&
           AutoFlight.McpFlagBit13 && Panel.fsCDUModesOut3 != 8999 && Sim.VerticalSpeed < -200 &&
           Sim.Altitude > 10000 && Panel.fsCDUModesOut1 > 249;
}

// A margin of 20 kt, or the room to the limit less 3 (at least 3) when that is smaller.
double Margin(double room) {
    // For example, a room of 30 gives 20, a room of 12 gives 9, and a room of 4 gives 3.
    if (room >= 20) return 20;
    return std::fmax(room - 3, 3);
}

void TargetSymbol(double x) {
    if (Ecam.AtaCode == kFailFcu12Fault) return;
    const double t = T.TargetOffset;
    if (DescentSpeedRange()) {
        // The magenta bars mark the target, with triangles u above it towards VMax and w below it
        // towards VLS.
        const double u = Margin(T.VMaxSpeed - T.TargetValue) * kKnot;
        const double w = Margin(T.TargetValue - T.VlsDrawn) * kKnot;
        glRealMagenta();
        glLine(x + 62, t + 2, x + 50, t + 2);
        glLine(x + 62, t - 2, x + 50, t - 2);
        glTriangle(x + 62, t + u + 7, x + 62, t + u, x + 50, t + u, 2);
        glTriangle(x + 62, t - w - 7, x + 62, t - w, x + 50, t - w, 2);
        return;
    }
    // The symbol is hidden at or below 40 ft radio, or when the target is pinned at the window
    // edge, where TargetOutsideWindow writes it as a number instead.
    if (Sim.RadioAltSmooth <= 40 || std::fabs(t) >= 120) return;
    TargetColour();
    if (AutoFlight.ApModesReadFlag10 && Sim.RadioAltSmooth > 50) {
        glTriangle(x + 61, t + 6.5, x + 50, t, x + 61, t - 6.5, 1);
        return;
    }
    glMoveTo(x + 50, t + 0.5);
    glLineTo(x + 61, t + 6.5);
    glLineTo(x + 61, t - 6.5);
    glLineTo(x + 50, t - 0.5);
}

void TrendArrow(double x) {
    // The arrow's target is the trend times 10 on the tape, smoothed at 1/10 per frame while
    // moving. It is halved during windshear and hidden below 2 units or at 5 kt TAS or less. Only
    // its upward length is capped at 120.
    const double target = T.SpeedTrend * 10 * kKnot;
    if (SimulationMoving()) T.TrendArrow += (target - T.TrendArrow) / 10;
    if (Radio.IASSample + T.TrendArrow < 0) T.TrendArrow = -Radio.IASSample;
    if (Sim.WindshearSimStart != 0) T.TrendArrow /= 2;
    if (Sim.TAS <= 5 || std::fabs(T.TrendArrow) < 2) return;
    const double L = std::fmin(T.TrendArrow, 120);
    glYellow();
    Mygllinewidth(2);
    if (L > 0)
        glTriangle(x + 38.5, L + 1, x + 35.5, L - 5, x + 41.5, L - 5, 1);
    else
        glTriangle(x + 38.5, L - 1, x + 35.5, L + 5, x + 41.5, L + 5, 1);
    Mygllinewidth(3);
    glLine(x + 38.5, 0.6, x + 38.5, L);
}

void Frame(double x) {
    glWhite();
    Mygllinewidth(3);
    glLine(x, 120, x + 60, 120);
    glLine(x, -120, x + 60, -120);
    glLine(x + 50, 120, x + 50, -120);
}

void TargetOutsideWindow(double x) {
    // This runs only when the target offset is exactly ±120. It is suppressed at or below 50 ft
    // radio with the FD on. In Mach mode it writes ApMach as ".00".
    if (Sim.RadioAltSmooth <= 50 && AutoFlight.FDOn) return;
    const float left = static_cast<float>(x + 15);
    if (AutoFlight.ApMachMode == 0) {
        TargetColour();
        if (T.TargetOffset == -120) glText(ZeroPadded(T.SpeedTarget, 3), left, -134, 0, 18);
        if (T.TargetOffset == 120) glText(ZeroPadded(T.SpeedTarget, 3), left, 125, 0, 18);
        return;
    }
    if (AutoFlight.McpFlagBit12)
        glRealMagenta();
    else
        glBlue();
    if (T.TargetOffset == -120) glText(myFormat(Sim.ApMach, ".00"), left, -134, 0, 18);
    if (T.TargetOffset == 120) glText(myFormat(Sim.ApMach, ".00"), left, 123, 0, 18);
}

void MachAndDiagnostics(double x) {
    // For example, Mach 0.782 is written as ".782".
    if (Panel.LsOn && Sim.Mach > 0.5) {
        glGreen();
        glText("." + ZeroPadded(ToInt32(Sim.Mach * 1000), 3), static_cast<float>(x + 5), -148, 0,
               18);
    }
    if (Display.DiagPage) {
        glWhite();
        glText(TypeData.V2Speed, static_cast<float>(x + 4), 139, 0, 8);
    }
}

void SpeedSelectMessage(double x) {
    glRed();
    glText("SPD SEL", static_cast<float>(x + 4), 125, 0, 12);
}

void TakeoffNumbers(double x) {
    // V2 numbers show only below 50 ft radio, with ExtThrottleMode under 4 and the FD on. A V2 of
    // 0 yields SPD SEL in both branches.
    if (Sim.RadioAltSmooth >= 50 || SimFlags.ExtThrottleMode >= 4 || !AutoFlight.FDOn) return;
    const double v1 = TypeData.V1Speed, v2 = TypeData.V2Speed;
    if (std::fabs(v1 - Sim.IAS) > 45 && v1 > 90) {
        glBlue();
        glText(v1, static_cast<float>(x + 54), 102, 0, 15);
    }
    if (std::fabs(v2 - Sim.IAS) > 42) {
        if (v2 > 90) {
            glRealMagenta();
            glText(v2, static_cast<float>(x + 34), 125, 0, 15);
        } else {
            SpeedSelectMessage(x);
        }
    } else if (v2 < 100) {
        SpeedSelectMessage(x);
    }
}

void FailureMessages(double x, double y) {
    if (Ecam.AtaCode == kFailFcu12Fault) SpeedSelectMessage(x);
    if (Ecam.AtaCode == kFailFac12Fault) {
        glRed();
        glText("SPD", static_cast<float>(x + 52), static_cast<float>(y - 90), 0, 12);
        glText("LIM", static_cast<float>(x + 52), static_cast<float>(y - 100), 0, 12);
    }
}

void SimulationRate(double x, double y) {
    // For example, a value of 1024 shows X4, flashing.
    if (Sim.fsExtrasOut2 <= 256 || !FlashPhaseOn()) return;
    glRed();
    const int rate = static_cast<int>(std::floor(Sim.fsExtrasOut2 / 256));
    glText("X" + std::to_string(rate), static_cast<float>(x + 9), static_cast<float>(y - 185), 0,
           15);
}

// Everything from the clip to the messages, for a tape that is shown and not failed.
void Tape(double x, double y) {
    // Keep this order: the Speeds… steps and the drawing helpers all work through T, and the
    // helpers read fields such as T.VlsShown and T.TargetOffset that this file never sets. The
    // backup scale resets the scissor itself before the early return.
    ScissorSet(x - 10, y - 120, 110, 240);
    SpeedsTarget();
    ScaleStrip(x);
    Labels(x);
    SpeedsFlapLever();
    TakeoffMarks(x);
    SpeedsFlapRow();
    NextFlapLimit(x);
    if (SpeedsLowSpeeds()) LowSpeedBands(x);
    SpeedsMaximum();
    HighSpeedMark(x);
    OverspeedBand(x);
    if (SpeedsFsLetter()) FsMark(x);
    SpeedsGreenDotAndPublish();
    GreenDot(x);
    TrendSample();
    if (Systems.GpsAltMode) {
        BackupSpeedScale(x, y);
        return;
    }
    TrendFilter();
    TargetSymbol(x);
    SpeedIndex(x);
    TrendArrow(x);
    ScissorReSet();
    Frame(x);
    TargetOutsideWindow(x);
    MachAndDiagnostics(x);
    SpeedsTakeoff();
    TakeoffNumbers(x);
    FailureMessages(x, y);
    SimulationRate(x, y);
}

}  // namespace

void crtPFDSpeed(double x, double y) {
    // SpeedsFlapLock runs even on the wrong side. With bit value 2 of PfdFlagMask set, the SPD
    // flag is drawn instead of the tape.
    SpeedsFlapLock();
    if (WrongSide()) return;
    SpeedsFrameStart();
    if (AutoFlight.PfdFlagMask & 2) return SpeedFlag(x, y);
    Tape(x, y);
}

namespace {
// This registration lets the frame draw the tape through its display slot.
const DisplayRegistration kSpeedTape{DisplaySlot::PfdSpeed, crtPFDSpeed};
}  // namespace

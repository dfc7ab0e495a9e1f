// The PFD heading tape: the moving heading scale at the foot of the PFD with the track
// diamond, the selected heading, the ILS course, the TRUE reference and CHECK HDG.
#include <cmath>
#include <string>

#include "core/failure_codes.h"
#include "core/state/panel_state.h"
#include "core/sysvar_access.h"
#include "gl/display_room.h"
#include "pfd/pfd_tapes_api.h"
#include "pfd/tape_helpers.h"

namespace {

// Four tape units per degree, so the 10-degree labels below sit 40 units apart.
constexpr double kDegree = 4;  // tape units per degree

float F(double v) {
    return static_cast<float>(v);
}

double Diff(double a, double b) {
    return HdgDiff(static_cast<float>(a), static_cast<float>(b));
}

// Drawn in place of the whole tape. The clip is cleared first so that the box and the red HDG text
// are drawn in full.
void HeadingFlag(double x, double y) {
    ScissorReSet();
    glPushMatrix();
    glTranslated(x, y, 0);
    glDDGreen();
    glRectf(-100, 80, 100, 110);
    glBox(-100, 80, 100, 110);
    glRed();
    glTextCenter("HDG", 0, 90, 0, 16);
    Mygllinewidth(3);
    glLine(-100, 110, 100, 110);
    glLine(-100, 110, -100, 80);
    glLine(100, 110, 100, 80);
    glPopMatrix();
}

// The tick strip covers 0 to 360 degrees; the visible stretch is moved onto it, keeping the
// 10-degree pattern aligned.
void Ticks(double x, double y, double H) {
    // Only about 25 degrees either side of H is visible. A heading near the ends of the strip is
    // shifted by 90 degrees, which keeps the 10- and 30-degree pattern in step. For example, H =
    // 300 draws the strip at L = 210, and H = 50 draws it at L = 140.
    const double L = H > 270 ? H - 90 : H < 100 ? H + 90 : H;
    glPlacelist(ListId::HdgTicks, x - kDegree * L, y, 1);
}

void Labels(double x, double y, double H) {
    glWhite();
    // Ten labels start four tens below H. For H = 123, k runs from 8 to 17, and label 120 lands at
    // x + 480 - 492 = x - 12, three degrees left of centre.
    const int first = static_cast<int>(std::floor(H / 10)) - 4;
    for (int k = first; k <= first + 9; ++k) {
        const double v = Norm360(10.0 * k);
        const int tens = static_cast<int>(v) / 10;
        const std::string text = tens == 36 ? "0" : std::to_string(tens);
        // Labels above 90 have two digits and are moved further left to stay centred. A value of
        // 360 prints as "0" with the single-digit offset.
        const double dx = v > 90 && tens != 36 ? -7 : -4;
        const double at = x + 40 * k - kDegree * H;
        // Multiples of 30 are drawn larger, lower and shifted 1.5 times as far left.
        if (static_cast<int>(v) % 30 == 0)
            glText(text, F(at + 1.5 * dx), F(y + 84), 0, 20);
        else
            glText(text, F(at + dx), F(y + 86), 0, 14);
    }
}

// Offset of the selected heading from the heading, limited to 25 degrees either way.
double SelectedOffset(double H) {
    // The default target is the simulator autopilot heading. With the variant and option bit 64,
    // the flight-director target is used, and the MCP value replaces it when the marker is on.
    double d = Diff(H, Sim.ApHeading);
    if (Settings.ApVariant && AutoFlight.EfisOptionBit64) {
        d = Diff(H, FD.FDTargetHeading);
        if (AutoFlight.McpHdgMarkerOn) d = Diff(H, Sim.fsMCPModesOut5);
    }
    return std::clamp(d, -25.0, 25.0);
}

void SelectedHeading(double x, double y, double H) {
    double d = SelectedOffset(H);
    const auto& af = AutoFlight;
    // Below 50 ft radio altitude with the FD on, d = 0 suppresses both the pointer and the
    // off-scale readout.
    if (Sim.RadioAltSmooth < 50 && af.FDOn) {
        d = 0;
    } else if (std::fabs(d) < 25 &&
               !((af.ApModesReadFlag10 || af.EfisOptionBit64) && af.FmaModeD != 1 &&
                 !af.McpHdgMarkerOn) &&
               !af.McpFlagBit14 && !Systems.GpsAltMode) {
        Mygllinewidth(2.5);
        glBlue();
        // With the marker on, the pointer uses the unclamped MCP difference, while d stays
        // clamped.
        const double shown = af.McpHdgMarkerOn ? Diff(H, Sim.fsMCPModesOut5) : d;
        glPlacelist(ListId::HdgPointer, x - kDegree * shown, y + 96, 1);
    }
    if (Systems.GpsAltMode || std::fabs(d) != 25) return;
    if ((af.EfisOptionBit64 || af.ApModesReadFlag10) && !af.McpHdgMarkerOn) return;
    const double value =
        af.EfisOptionBit64 && af.McpHdgMarkerOn ? Sim.fsMCPModesOut5 : Sim.ApHeading + 360;
    const int64_t n = static_cast<int64_t>(RoundHalfEven(value)) % 360;
    glBlue();
    // At +25 the number sits at the left edge of the tape; at -25 it sits at the right.
    glText(ZeroPadded(n, 3), F(d == 25 ? x - 99 : x + 82), F(y + 115), 0, 13);
}

void FrameAndReference(double x) {
    glWhite();
    Mygllinewidth(3);
    glMoveTo(x - 100, -190);
    glLineTo(x - 100, -160);
    glLineTo(x + 100, -160);
    glLineTo(x + 100, -190);
    glYellow();
    Mygllinewidth(5);
    glLine(x, -164, x, -151);
}

// Called twice: a wider black bar first, then a narrower magenta one on top, which leaves a black
// outline.
void CourseBar(void (*colour)(), double width) {
    colour();
    Mygllinewidth(width);
    glLine(0, 13, 0, -8);
    glLine(5, -2, -5, -2);
}

void IlsCourse(double x, double y, double H) {
    // Nothing is drawn when LS is on or when both low bits of the nav word are clear.
    if (Panel.LsOn || (static_cast<int64_t>(Sim.fsNavsOut1) & 3) == 0) return;
    const double crs = Sim.MagVarNeg + Sim.IlsCourse;
    const double e = Diff(H, crs);
    // Within 26 degrees, the course bar is placed on the tape. Otherwise, a boxed three-digit
    // course is shown at the edge, at the right for e <= 0.
    if (std::fabs(e) < 26) {
        glPushMatrix();
        glTranslated(x - kDegree * e, y + 95, 0);
        CourseBar(glBlack, 3.5);
        CourseBar(glRealMagenta, 3);
        glPopMatrix();
        return;
    }
    ScissorReSet();
    const double left = e <= 0 ? x + 85 : x - 115;
    glGrey();
    glRectd(left, y + 80, left + 30, y + 95);
    glWhite();
    Mygllinewidth(1);
    glBox(left, y + 80, left + 30, y + 95);
    glRealMagenta();
    glText(ZeroPadded(static_cast<int64_t>(RoundHalfEven(Norm360(crs))), 3), F(left + 2), F(y + 83),
           0, 14);
}

void TrueReference(double x, double y) {
    if (!SimFlags.TrueHeadingRef) return;
    glBlue();
    Mygllinewidth(1.5);
    glBox(x - 14, y + 127, x + 14, y + 137);
    glTextCenter("TRUE", F(x), F(y + 132), 0, 12);
}

void CheckHeading(double x, double y) {
    const int32_t code = Ecam.AtaCode;
    const bool captain = Settings.CaptainSide;
    // Only the discrepancy for this side's display counts, and it is ignored when the
    // attitude-heading switch is set to that side's value (1 for the captain, 2 for the first
    // officer).
    const bool check =
        (code == kFailHdgDiscrepancyCapt && captain && GetVar("atthdgswitch") != 1) ||
        (code == kFailHdgDiscrepancyFo && !captain && GetVar("atthdgswitch") != 2);
    if (!check) return;
    glamber();
    glTextCenter("CHECK HDG", F(x), F(y + 103), 0, 12);
}

}  // namespace

void crtPFDHdg(double x, double y) {
    if (WrongSide()) return;
    if (AutoFlight.PfdFlagMask & 8) return HeadingFlag(x, y);
    const double H = Sim.Heading;
    // Clipping covers only the background, ticks, labels and diamond; it is cleared before the
    // remaining items are drawn.
    ScissorSet(x - 100, y + 80, 200, 50);
    glPlacelist(ListId::HdgBackground, x, y, 1);
    Ticks(x, y, H);
    Labels(x, y, H);
    // The diamond's offset comes from the heading difference to HeadingCopy, at four units per
    // degree.
    glPlacelist(ListId::HdgDiamond, x - kDegree * Diff(H, Sim.HeadingCopy), y + 95, 1);
    Mygllinewidth(2);
    ScissorReSet();
    SelectedHeading(x, y, H);
    FrameAndReference(x);
    IlsCourse(x, y, H);
    TrueReference(x, y);
    CheckHeading(x, y);
}

namespace {
const DisplayRegistration kHeadingTape{DisplaySlot::PfdHeading, crtPFDHdg};
}  // namespace

// The PFD vertical speed indicator: the pointer on the right of the PFD with its readout,
// the excessive-sink colours, the zones of a TCAS resolution advisory and the V/S and TCAS
// flags. Each frame that draws the scale tells the companions the advisory through 0x540A.
#include "pfd/vertical_speed.h"

#include <cmath>
#include <string>

#include "core/failure_codes.h"
#include "core/state/panel_state.h"
#include "core/state/pfd_tapes.h"
#include "core/sysvar_access.h"
#include "gl/display_room.h"
#include "pfd/pfd_tapes_api.h"
#include "pfd/tape_helpers.h"

namespace {

// RaFilteredVs and RaCode live in the shared tape state, so the advisory filter carries over from
// frame to frame.
PfdTapeState& T = PfdTapes;

float F(double v) {
    return static_cast<float>(v);
}

double Sign(double v) {
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

// Bit 8 of the TCAS word marks an active resolution advisory.
bool Advisory() {
    return (Sim.TcasRaBits & 8) != 0;
}

// The clip is cleared first, so the flag is not cut by the scale's clip rectangle.
void VsFlag(double x, double y) {
    ScissorReSet();
    glPlacelist(ListId::VsDarkBand, x, y, 1);
    glRed();
    glText("V", F(9), F(10), 0, 16);
    glText("/", F(9), F(0), 0, 16);
    glText("S", F(9), F(-10), 0, 16);
}

void TcasFlag() {
    ScissorReSet();
    glamber();
    const char* letters[] = {"T", "C", "A", "S"};
    for (int i = 0; i < 4; ++i) glText(letters[i], 164, F(-40 - 12 * i), 0, 16);
}

// The advisory code for the companions: 11111 without an advisory.
void AdvisoryCode() {
    // A climb of 1500 ft/min gives 1500/100 + 10008 = 10023. A descent of 1500 gives 11023.
    // Without an advisory the filter is also reset, so the next advisory's zones grow from zero.
    if (Advisory()) {
        const double vs = Sim.TcasRaVs;
        T.RaCode = ToInt32(vs > 0 ? vs / 100 + 10008 : std::fabs(vs) / 100 + 11008);
    } else {
        T.RaFilteredVs = 0;
        T.RaCode = 11111;
    }
    SimWriteI(0x540A, -T.RaCode);
}

void Polygon(std::initializer_list<std::pair<double, double>> points) {
    glBegin(GL_POLYGON);
    for (auto [px, py] : points) glVertex2d(px, py);
    glEnd();
}

void AdvisoryZones() {
    if (!Advisory()) return;
    // Each frame closes a tenth of the gap to the advisory's rate: toward 1000 from 0 it runs 100,
    // 190, 271, and so on.
    T.RaFilteredVs += static_cast<float>((Sim.TcasRaVs - T.RaFilteredVs) / 10);
    const double f = T.RaFilteredVs;
    // The 300 offset keeps |v| at 300 or more for any nonzero f, so the logarithm is never
    // negative. For f = -1000: v = -1300 and r = -130·log10(4.33) ≈ -83.
    const double v = std::clamp(f + 300 * Sign(f), -2000.0, 2000.0);
    const double r = std::fabs(v) < 10 ? 0 : Sign(v) * 130 * std::log10(std::fabs(v) / 300);
    // The green zone lies toward the commanded direction (down for a descent). The red polygon
    // covers the other half of the scale from the centre.
    if (f < 0) {
        glGreen();
        Polygon({{35, 0}, {25, 0}, {25, -140}, {25, -140}, {35, -110}});
        glRed();
        Polygon({{35, 0}, {25, 0}, {25, r}, {25, 140}, {25, 140}, {35, 110}});
    } else {
        glGreen();
        Polygon({{35, 0}, {25, 0}, {25, 140}, {25, 140}, {35, 110}});
        glRed();
        Polygon({{35, 0}, {25, 0}, {25, r}, {25, -140}, {25, -140}, {35, -110}});
    }
}

// A 1500 ft/min sink turns the pointer amber at 800 ft radio altitude but not at 1500 ft. While an
// advisory's filtered rate is still nonzero, the pointer also stays amber.
bool PointerAmber() {
    const double vs = Sim.VerticalSpeed, ra = Sim.RadioAltSmooth;
    return vs >= 6000 || (ra < 2500 && vs <= -2000) || (ra < 1000 && vs <= -1200) ||
           std::fabs(vs) > 6000 || (Advisory() && RoundHalfEven(T.RaFilteredVs) != 0);
}

// Below 200 ft/min there is no readout. For a climb the box sits above the pointer tip, for a
// descent below it. From 9000 ft/min the text is fixed at "90", boxed in amber.
void Readout(double d, bool amber) {
    const double vs = Sim.VerticalSpeed;
    if (std::fabs(vs) < 200) return;
    glPushMatrix();
    glTranslated(10, 0, 0);
    Mygllinewidth(1);
    const double low = vs >= 200 ? d - 2 : d - 12, high = vs >= 200 ? d + 10 : d;
    const double textY = vs >= 200 ? d + 4 : d - 7;
    glBlack();
    glRectd(5, low, 25, high);
    const bool beyond = std::fabs(vs) >= 9000;
    if (beyond || amber) {
        glamber();
        Mygllinewidth(2);
        glBox(5, low, 24, high);
    } else {
        glGreen();
    }
    const std::string text = beyond ? "90" : std::to_string(ToInt32(std::fabs(vs) / 100));
    glTextCenter(text, 14, F(textY), 0, 13);
    glPopMatrix();
}

}  // namespace

// Worked values: 1500 ft/min gives 78 + 500·28/1000 = 92, and -4000 gives -(106 + 2000·28/4000) =
// -120.
double VsDeflection(double vs) {
    const double a = std::fmin(std::fabs(vs), 6000);
    double d = 134;
    if (a <= 1000)
        d = a * 78 / 1000;
    else if (a <= 2000)
        d = 78 + (a - 1000) * 28 / 1000;
    else if (a <= 6000)
        d = 106 + (a - 2000) * 28 / 4000;
    return Sign(vs) * d;
}

// The early returns run in order: the GPS altitude mode replaces the scale with text, the other
// side draws nothing, and flag bit 4 shows the V/S flag alone. The TCAS flag does not stop the
// scale.
void crtPFDVS(double x, double y) {
    if (Systems.GpsAltMode) {
        glWhite();
        glTextCenter("GPS", 190, 0, 0, 15);
        return;
    }
    if (WrongSide()) return;
    if (AutoFlight.PfdFlagMask & 4) {
        glPushMatrix();
        glTranslated(x, y, 0);
        VsFlag(0, 0);
        glPopMatrix();
        return;
    }
    if (Ecam.AtaCode == kFailElecEmerConfig) TcasFlag();
    if (Settings.DisableVSI) return;
    // The clip spans x - 10 to x + 40 and ±150 around y, which holds the full ±134 deflection.
    ScissorSet(x - 10, y - 150, 50, 300);
    glPushMatrix();
    glTranslated(x, y, 0);
    glCallList(ListId::VsBackground);
    // AdvisoryCode runs before the zones and the amber test, so a cleared advisory has already
    // reset the filter they read.
    AdvisoryCode();
    AdvisoryZones();
    glCallList(ListId::VsMarks);
    const double d = VsDeflection(std::clamp(Sim.VerticalSpeed, -6000.0, 6000.0));
    const bool amber = PointerAmber();
    // The 8-wide black line under the 4-wide coloured one outlines the pointer, drawn from the tip
    // at (25, d) to the pivot at (50, 0).
    Mygllinewidth(8);
    glBlack();
    glLine(25, d, 50, 0);
    Mygllinewidth(4);
    if (amber)
        glamber();
    else
        glGreen();
    glLine(25, d, 50, 0);
    Readout(d, amber);
    glPopMatrix();
    ScissorReSet();
}

namespace {
const DisplayRegistration kVerticalSpeed{DisplaySlot::PfdVerticalSpeed, crtPFDVS};
}  // namespace

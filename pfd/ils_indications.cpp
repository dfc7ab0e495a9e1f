// ILS and height indications of the PFD attitude display: the glide-slope and localizer
// scales with their diamonds, the take-off localizer bar, the ILS ident, frequency and DME
// distance, the radio altitude with its decision-height colour, and the marker letters.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/failure_codes.h"
#include "core/number_parse.h"
#include "core/sysvar_access.h"
#include "gl/display_room.h"
#include "pfd/attitude_parts.h"

namespace {

// Radius in PFD units of each scale dot. It is used only when a dot list is compiled, so a change
// shows only after the list is rebuilt.
constexpr int kDotRadius = 3;

// Returns 1, -1 or 0. The diamond clamps multiply it by 80, which pins a deviation beyond the
// scale to its end while keeping its side.
double Sign(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Scale dots in a display list compiled the first time it is asked for; the frame that
// compiles it draws no dots.
void CallOrCompileDots(GLuint id, double x, bool vertical) {
    // The list holds the dots at ±40 and ±80 around the origin. The glide-slope dots sit at x =
    // 110, and the localizer dots sit at y = -130. The caller's x is applied only by the
    // translation below, so one list serves any position.
    if (!glIsList(id)) {
        CompileList(id, [&] {
            for (double v : {-80.0, -40.0, 40.0, 80.0}) {
                if (vertical)
                    glCircle(110, v, kDotRadius);
                else
                    glCircle(v, -130, kDotRadius);
            }
        });
        return;
    }
    ScopedMatrix at;
    glTranslated(x, 0, 0);
    glCallList(id);
}

void GlideSlopeDiamond(double x, double p) {
    // Inside the scale the full diamond is drawn. Near or past either end only the outer half is
    // drawn, with its apex pointing away from the centre.
    if (std::fabs(p) < 78.7) {
        glBegin(GL_LINE_LOOP);
        glVertex2d(x + 104, p);
        glVertex2d(x + 110, p + 9);
        glVertex2d(x + 116, p);
        glVertex2d(x + 110, p - 9);
        glEnd();
        return;
    }
    glBegin(GL_LINE_STRIP);
    glVertex2d(x + 104, p);
    glVertex2d(x + 110, p > 0 ? p + 9 : p - 9);
    glVertex2d(x + 116, p);
    glEnd();
}

void LocalizerDiamond(double x, double q) {
    // This follows the same rule as the glide-slope diamond, on the horizontal axis with a
    // threshold of 79.
    if (std::fabs(q) < 79) {
        glBegin(GL_LINE_LOOP);
        glVertex2d(x + q, -124);
        glVertex2d(x + q + 9, -130);
        glVertex2d(x + q, -136);
        glVertex2d(x + q - 9, -130);
        glEnd();
        return;
    }
    glBegin(GL_LINE_STRIP);
    glVertex2d(x + q, -124);
    glVertex2d(q > 79 ? x + q + 9 : x + q - 9, -130);
    glVertex2d(x + q, -136);
    glEnd();
}

// A yellow bar 5 wide from y = -122 to -140, which spans the diamond row at -130.
void LocalizerCentreLine(double x) {
    glYellow();
    Mygllinewidth(5);
    glLine(x, -122, x, -140);
}

void GlideSlopeDeviation(double x) {
    // A needle beyond 20 clears the latch, and one within 8 sets it to -1. A value from 8 to 20,
    // such as 15, leaves the previous state in place.
    const int g = GlideSlopeNeedle(Sim.fsNavsOut7);
    // The ND's rose sets the same latch from the same needle, so the order does not matter.
    if (std::abs(g) > 20) SimFlags.DeviationExceeded = 0;  // shared: read by the FMA
    if (std::abs(g) < 8) SimFlags.DeviationExceeded = -1;  // shared: read by the FMA
    // Far below the glide slope (needle under -50) while sinking at 200 ft/min or more.
    const bool lowSink = g < -50 && Sim.VerticalSpeed <= -200;
    SimFlags.GsDeviationLowSink = lowSink ? -1 : 0;  // shared: read by the panel words
    // The full-scale needle is 127 under X-Plane and 89 otherwise. The sign flips so a positive
    // needle moves the diamond down. For example, g = 45 without X-Plane gives 45 / 89 × -80 ≈
    // -40.4 before ToInt32.
    const double full = SimFlags.SimIsXPlane ? 127 : 89;
    double d = ToInt32(g / full * -80);
    // Anything past 79 is pinned to ±80, where GlideSlopeDiamond draws only the outer half.
    if (std::fabs(d) > 79) d = 80 * Sign(d);
    glMagenta();
    Mygllinewidth(3);
    glLine(x + 100, 0, x + 125, 0);
    // Pfd.GsDiamondPos persists between frames, and each frame closes a tenth of the remaining
    // gap. For example, moving from 0 towards 80 gives 8, then 15.2, then 21.7.
    Pfd.GsDiamondPos += (d - Pfd.GsDiamondPos) / 10;
    GlideSlopeDiamond(x, Pfd.GsDiamondPos);
}

// The DH colour rule: green well above the decision height (or the MDA, or 400 ft).
bool RadioAltitudeGreen() {
    // A positive value is a radio DH: with a DH of 200 the readout is green above 300 ft radio. A
    // negative value is a barometric minimum: -500 gives green above 600 ft altitude. Zero uses
    // 400 ft radio.
    const int32_t dh = SimFlags.PeerVersion3 != 0 ? CduData.Minimum : Settings.DH;
    if (dh > 0) return Sim.RadioAltSmooth > dh + 100;
    if (dh < 0) return Sim.Altitude > std::abs(static_cast<double>(dh)) + 100;
    return Sim.RadioAltSmooth > 400;
}

void RadioAltitudeReadout() {
    if (RadioAltitudeGreen())
        glGreen();
    else
        glamber();
    // RadioAltitudeReadoutFor supplies both the digits and their left offset.
    const RadioAltitudeText readout = RadioAltitudeReadoutFor(Sim.RadioAltSmooth);
    glText(readout.text, readout.left, -110, 0, 16);
}

bool RadioAltitudeFailed() {
    // The RA is treated as failed only for these two ECAM codes.
    return Ecam.AtaCode == kFailRa12Fault || Ecam.AtaCode == kFailElecEmerConfig;
}

// The four characters of a packed DME value, the first in the lowest byte; a leading NUL
// is dropped.
std::string DmeChars(uint32_t packed) {
    // Byte i is taken from bits 8i to 8i+7. For example, 0x35323100 gives NUL, '1', '2', '5',
    // which becomes "125". Only a NUL in the lowest byte is removed.
    std::string text;
    for (int i = 0; i < 4; ++i) text += static_cast<char>((packed >> (8 * i)) & 0xFF);
    if (!text.empty() && text[0] == '\0') text.erase(0, 1);
    return text;
}

}  // namespace

RadioAltitudeText RadioAltitudeReadoutFor(double radioAlt) {
    // The type's radio-altitude offset is removed first. Zero or less is shown as "-1". The left
    // offset moves the digits so they stay centred as the digit count changes. For example, 465 ft
    // with an offset of 8 gives v = 457, a left offset of -12 and the text "440".
    double v = radioAlt - TypeData.TypeRadioAlt;
    if (v <= 0) v = -1;
    float left = -16;
    if (v < 10)
        left = v < 0 ? -9 : -3;
    else if (v < 100)
        left = -10;
    else if (v < 1000)
        left = -12;
    if (v >= 100) v = 20 * std::floor(v / 20);  // above 100 ft in steps of 20 ft
    return {std::to_string(ToInt32(v)), left};
}

int GlideSlopeNeedle(double needleWord) {
    // Bits 8 to 15 of the needle word hold the glide-slope needle. Values of 128 or more become
    // negative by subtracting 255, so 200 gives -55.
    const int g = (static_cast<int>(needleWord) >> 8) & 0xFF;
    return g >= 128 ? g - 255 : g;
}

int LocalizerNeedle(double needleWord) {
    // The low byte holds the localizer needle, and here only values from 129 up turn negative. For
    // example, 128 stays 128 and 129 becomes -126.
    const int l = static_cast<int>(needleWord) & 0xFF;
    return l >= 129 ? l - 255 : l;
}

std::string IlsFrequencyText(double bcd) {
    // A value that is not finite or lies outside the 32-bit range is treated as 0 before the
    // integer cast.
    const int64_t code =
        std::isfinite(bcd) && bcd >= 0 && bcd < 4294967296.0 ? static_cast<int64_t>(bcd) : 0;
    char hex[24];
    std::snprintf(hex, sizeof hex, "%04llX", static_cast<unsigned long long>(code));
    const std::string digits(hex);
    // The last four hex digits are read as decimal with a leading 1, then divided by 100. For
    // example, 0x1090 gives "11090", which becomes 110.90.
    return myFormat(Val("1" + digits.substr(digits.size() - 4)) / 100, "000.00");
}

std::string DmeText(double packed) {
    // This range check keeps the conversion to uint32_t defined.
    if (!std::isfinite(packed) || packed < 0 || packed >= 4294967296.0) return "";
    const std::string text = DmeChars(static_cast<uint32_t>(packed));
    // An empty value, one starting with ';', or one that does not parse to a positive number
    // returns "". DrawIlsTexts then skips the DME line.
    if (text.empty() || text[0] == ';' || !(Val(text) > 0)) return "";
    return text + " NM";
}

void UpdateIlsNeedles() {
    // The inhibit and reception flags are rebuilt from scratch on each call. DrawGlideSlopeScale
    // and DrawIlsTexts read Pfd.GsReceived as left by the latest call.
    Pfd.GsInhibited = 0;
    Pfd.GsReceived = Sim.fsNavsOut8 != 0;
    // Below 5000 ft radio, a nonzero GSInhibit variable drops the glide slope entirely, exactly as
    // if no signal were received.
    if (Sim.RadioAltSmooth < 5000 && GetVar("GSInhibit") != 0) {
        Pfd.GsInhibited = -1;
        Pfd.GsReceived = false;
    }
}

void DrawGlideSlopeScale(double x) {
    // With LS on, the dots and diamond are hidden, but the yellow index below is drawn in every
    // case.
    if (!Panel.LsOn) {
        glWhite();
        Mygllinewidth(1.5);
        CallOrCompileDots(ListId::PfdGlideDots, x, true);
    }
    // The low-sink flag is cleared on every frame without a deviation, so it cannot stay set after
    // the diamond disappears.
    if (Pfd.GsReceived && Sim.fsNavsOut7 >= 0 && !Panel.LsOn)
        GlideSlopeDeviation(x);
    else
        SimFlags.GsDeviationLowSink = 0;  // shared: read by the panel words
    glYellow();
    Mygllinewidth(5);
    glLine(x + 100, 0, x + 125, 0);
}

void DrawLocalizerScale(double x) {
    if (Panel.LsOn) return;
    glWhite();
    Mygllinewidth(1.5);
    CallOrCompileDots(ListId::PfdLocalizerDots, x, false);
    LocalizerCentreLine(x);
}

void DrawLocalizerDiamond(double x) {
    // Nothing is drawn without a nav signal, with LS on, or while the needle word is exactly 127.
    if (Sim.fsNavsOut1 == 0 || Panel.LsOn || Sim.fsNavsOut7 == 127) return;
    // Full needle deflection maps to ±80. Past 78 the value is pinned to the scale end, and it is
    // smoothed like the glide slope.
    double e = ToInt32(LocalizerNeedle(Sim.fsNavsOut7) / 127.0 * 80);
    if (std::fabs(e) > 78) e = 80 * Sign(e);
    glMagenta();
    Mygllinewidth(3);
    Pfd.LocDiamondPos += (e - Pfd.LocDiamondPos) / 10;
    LocalizerDiamond(x, Pfd.LocDiamondPos);
    glWhite();
    // The centre line is drawn after the diamond so it stays on top.
    LocalizerCentreLine(x);
}

void DrawTakeoffLocalizer(double x) {
    // The bar is shown only with the ILS course (plus MagVarNeg) within 20° of the heading, a nav
    // signal in bits 0–1, V2 set and fsControlsOut1 positive.
    const bool aligned =
        std::fabs(AngleDiff(Norm360(Sim.IlsCourse) + Sim.MagVarNeg, Sim.Heading)) < 20;
    if (!(static_cast<int>(Sim.fsNavsOut1) & 3) || !aligned || TypeData.V2Speed == 0 ||
        Sim.fsControlsOut1 <= 0)
        return;
    // This uses half the localizer scale: full deflection is ±40. At 34 or more the bar is hidden.
    // It shares Pfd.LocDiamondPos with DrawLocalizerDiamond.
    const double e = LocalizerNeedle(Sim.fsNavsOut7) / 127.0 * 40;
    if (std::fabs(e) >= 34) return;
    Pfd.LocDiamondPos += (e - Pfd.LocDiamondPos) / 10;
    const double q = x + Pfd.LocDiamondPos;
    glGreen();
    glBegin(GL_LINE_LOOP);
    glVertex2d(q - 2, -16);
    glVertex2d(q - 2, -42);
    glVertex2d(q + 2, -42);
    glVertex2d(q + 2, -16);
    glVertex2d(q, -8);
    glEnd();
}

void DrawRadioAltitude() {
    if (RadioAltitudeFailed()) {
        // The first failed frame records the time. For 5 s the red RA shows only on BlinkFast
        // frames, and after that it stays steady.
        const double now = MonotonicSeconds();
        if (Pfd.RaFailFlashTime == 0) Pfd.RaFailFlashTime = now;
        if (now - Pfd.RaFailFlashTime < 5 && !Display.BlinkFast) return;
        glRed();
        glText("RA", -9, -113, 0, 16);
        return;
    }
    if (Sim.RadioAltSmooth >= 2500) return;
    // The flash timer is cleared only here, where the readout is drawn.
    Pfd.RaFailFlashTime = 0;
    RadioAltitudeReadout();
}

void DrawMarkerBeacon(double x, double y) {
    const char* letters[] = {"IM", "MM", "OM"};
    const int marker = static_cast<int>(Radio.NavVar4);
    // A NavVar4 value of 1, 2 or 3 selects IM, MM or OM. Any other value draws nothing.
    if (marker < 1 || marker > 3) return;
    if (FlashPhaseOn())
        glColor3d(0.7, 0.7, 0);
    else
        glColor3d(0.3, 0.3, 0.3);
    glText(letters[marker - 1], static_cast<float>(x + 78), static_cast<float>(y + 102), 0, 16);
}

void DrawIlsTexts(double x) {
    if (Panel.LsOn) return;
    glMagenta();
    const auto left = static_cast<float>(x - 170);
    const std::string frequency = IlsFrequencyText(Radio.Nav1Freq);
    if (Pfd.GsReceived) {
        // With a glide slope but no ident, nothing at all is written, not even the frequency.
        if (Sim.Nav1Name.empty()) return;
        glText(Sim.Nav1Name, left, -148, 0, 14);
        glText(frequency, left, -160, 0, 14);
        const std::string dme = DmeText(Radio.fsNavsOut5);
        if (!dme.empty()) glText(dme, left, -172, 0, 14);
        return;
    }
    // Without a glide slope only an ILS frequency (odd tenths) is shown.
    if (frequency.size() > 4 && (frequency[4] - '0') % 2 == 1) glText(frequency, left, -160, 0, 14);
}

// The PFD altitude tape: the moving altitude scale at the right of the PFD with its
// rolling drum, the selected altitude, the ground reference and minimum, the barometric
// reference, the metric altitude, the glide-path dot and the vertical deviation.
#include <GL/gl.h>

#include <cmath>
#include <string>

#include "core/failure_codes.h"
#include "core/link_calls.h"
#include "core/state/auto_flight.h"
#include "core/state/cdu_data.h"
#include "core/state/panel_state.h"
#include "core/state/pfd_tapes.h"
#include "gl/display_room.h"
#include "pfd/pfd_tapes_api.h"
#include "pfd/tape_helpers.h"

namespace {

// A short alias for the shared tape state, which keeps timers and shown values between frames.
PfdTapeState& T = PfdTapes;
// The altitude this frame's tape shows: the barometric one, or the GPS one in GPS mode.
double Altitude = 0;

double Now() {
    return MonotonicSeconds();
}

float F(double v) {
    return static_cast<float>(v);
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

double SelectedAltitude() {
    // With flag bit 13 the FD target applies, lowered to the constraint in approach modes 2 and
    // 11. Example: a target of 5000 with fsCDUModesOut2 300 gives 3000.
    if (!AutoFlight.McpFlagBit13) return Sim.ApAltitude;
    double selected = FD.FDTargetAltitude;
    const double constraint = Sim.fsCDUModesOut2 * 10;
    if ((AutoFlight.ApproachMode == 2 || AutoFlight.ApproachMode == 11) && constraint < selected)
        selected = constraint;
    return selected;
}

// Transition level (hundreds of feet) while descending, else the transition altitude (feet);
// a transition altitude of 0 means the level.
int32_t TransitionAltitude() {
    // Example: level 80 while descending gives 8000. While climbing, a transition altitude of 5000
    // gives 5000. All zero gives 18000.
    const int32_t level = std::abs(CduData.TransitionLevel) * 100;
    int32_t feet = 0;
    if (Sim.VerticalSpeed < 0 && level != 0)
        feet = level;
    else
        feet = CduData.TransitionAlt != 0 ? std::abs(CduData.TransitionAlt) : level;
    return feet == 0 ? 18000 : feet;
}

void AltitudeFlag(double x, double y) {
    glPushMatrix();
    glTranslated(x, y, 0);
    glDDGreen();
    glRectf(30, 120, 50, -120);
    glRectf(0, 120, 50, -120);
    glRed();
    glTextCenter("ALT", 14, 0, 0, 16);
    Mygllinewidth(3);
    glLine(30, 120, 30, -120);
    glLine(0, 120, 50, 120);
    glLine(0, -120, 50, -120);
    glPopMatrix();
}

void ScaleStrip(double x) {
    const GLuint list = Altitude < 1000 ? ListId::AltScaleFromZero : ListId::AltScale;
    // 5 ft per unit: at 2350 ft the strip moves down 70 units. Below 1000 ft a strip starting at
    // zero is used.
    glPlacelist(list, x, -FMod(Altitude, 1000) / 5, 1);
}

// Hundreds of feet padded with zeros to three characters ("005", "350"); a negative value
// keeps its sign after the zeros as the label always showed it.
std::string HundredsLabel(double v) {
    const std::string text = "000" + std::to_string(static_cast<int64_t>(v / 100));
    return text.substr(text.size() - 3);
}

void Labels(double x) {
    glWhite();
    for (int i = -500; i <= 1000; i += 500) {
        // Four labels on multiples of 500 ft around the altitude. At 2350 ft they are 1500, 2000,
        // 2500 and 3000; 2500 sits at RoundHalfEven(128)/5 + 0.5 = 26.1.
        const double v = 500 * std::floor((Altitude + i) / 500);
        const double yL = RoundHalfEven(v - Altitude - 22) / 5 + 0.5;
        glText(HundredsLabel(v), F(x + 1), F(yL), 0, 14);
        glText(">", F(x - 6), F(yL + 1), 0, 10);
    }
}

// Offset of the minimum from the aircraft, feet, limited to the tape window.
double MinimumOffset() {
    double m = 0;
    const int32_t minimum = CduData.Minimum;
    // With the companion its minimum is the decision height; the setting keeps the user's.
    const double dh = SimFlags.PeerVersion3 ? minimum : Settings.DH;
    // A positive minimum is a radio height compared with the smoothed radio altitude. A negative
    // one is a barometric altitude compared with the tape altitude. Zero with the companion gives
    // 0. The clamp keeps the mark within ±95.2 units.
    if (!SimFlags.PeerVersion3 || minimum > 0)
        m = dh - Sim.RadioAltSmooth;
    else if (minimum < 0)
        m = std::abs(dh) - Altitude;
    return std::clamp(m, -476.0, 476.0);
}

void GroundAndMinimum(double x) {
    if (Sim.RadioAltSmooth >= 1000) return;
    const double m = MinimumOffset();
    // The blue minimum mark is left out for aircraft types containing "32".
    if (!Contains(TypeData.AircraftType, "32")) {
        glBlue();
        glRectd(x + 32, m / 5, x + 36, m / 5 + 8);
    }
    // The ground bar starts at the radio altitude below the aircraft: 300 ft gives −60. Below it
    // are a red edge and a translucent grey fill down to −200.
    const double g = -Sim.RadioAltSmooth / 5;
    glRed();
    glRectd(x + 30.5, g, x + 36, -200);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.2f, 0.2f, 0.2f, 0.6f);
    glRectd(x, g, x + 30.5, -200);
    glDisable(GL_BLEND);
    glBlack();
    glRectd(x - 6, g, x, -200);
}

void SelectedAltitudeSymbol(double x) {
    const double s = T.SelectedAltitude - Altitude;
    // Hidden in GPS mode or beyond 476 ft, about 95 units from the centre.
    if (Systems.GpsAltMode || std::fabs(s) > 476) return;
    glBlue();
    Mygllinewidth(3);
    glPlacelist(ListId::AltReadoutBox, x, RoundHalfEven(s) / 5, 1);
}

// The readout value; managed altitudes turn magenta 2 s after the selection changed.
double SelectedReadout() {
    double value = RoundHalfEven(T.SelectedAltitude);
    glBlue();
    const double mode = Panel.fsCDUModesOut3;
    if (!AutoFlight.McpFlagBit13 || !(mode < 9000 || mode == 9991 || mode == 9999)) return value;
    if (T.SelectedAltitude != T.SelAltSeen) {
        T.SelAltSeen = T.SelectedAltitude;
        T.SelAltChangeTime = Now();
    }
    // When the managed selection differs from the MCP altitude, the readout is the constraint. It
    // turns magenta 2 s after the last change. While they match, the timer is kept at now, so the
    // wait restarts.
    if (T.SelectedAltitude != Sim.ApAltitude) {
        value = Sim.fsCDUModesOut2 * 10;
        if (std::fabs(Now() - T.SelAltChangeTime) > 2) glRealMagenta();
    } else {
        T.SelAltChangeTime = Now();
    }
    return value;
}

void SelectedOffScale(double x, double value) {
    if (std::fabs(value - Altitude) <= 480 || Systems.GpsAltMode) return;
    // Example: 35000 under STD reads "FL350". The text goes above the tape when the value is
    // higher, below otherwise.
    const std::string text =
        SimFlags.BaroStd ? "FL" + std::to_string(static_cast<int64_t>(std::floor(value / 100)))
                         : ZeroPadded(static_cast<int64_t>(value), 3);
    glText(text, F(x), value > Altitude ? 125.f : -134.f, 0, 18);
}

void AltitudeWindow(double x, double y) {
    ScissorSet(x - 10, y - 120, 80, 241);
    glBlack();
    glRectd(x, -10, x + 30, 10);
    glYellow();
    Mygllinewidth(3);
    const double gap = std::fabs(T.SelectedAltitude - Altitude);
    // With LS on and 250–750 ft from the selection, the outline alternates with a thicker, dimmer
    // yellow.
    if (Panel.LsOn && gap > 250 && gap < 750 && !FlashPhaseOn()) {
        Mygllinewidth(4);
        glColor3f(0.7f, 0.7f, 0);
    }
    glMoveTo(x, 10);
    for (auto [px, py] :
         {std::pair{30.0, 10.0}, {30, 15}, {50, 15}, {50, -15}, {30, -15}, {30, -10}, {0, -10}})
        glLineTo(x + px, py);
}

// Green, or red below the minimum on an approach to a known runway.
void DrumColour() {
    glGreen();
    const int32_t minimum = CduData.Minimum;
    if (Sim.RunwayLat == 0 || CduData.FmsPhase < 4 || Sim.RadioAltSmooth < 30) return;
    const double alt = Altitude;
    const bool below =
        minimum < 0 ? alt < std::abs(minimum) && alt >= std::abs(minimum) - 500 : alt < minimum;
    if (below) glRed();
}

std::string LastTwoDigits(double v) {
    return ZeroPadded(static_cast<int64_t>(std::fabs(v)) % 100, 2);
}

void Drum(double x, double y) {
    ScissorSet(x + 5, y - 15, 65, 29);
    glBlack();
    glRectd(x + 30, 21.5, x + 47, -20);
    DrumColour();
    const double b = 20 * std::floor(Altitude / 20);
    // Digits move 14 units per 20 ft. Example: at 2347 ft, b = 2340 and o = −4.9, showing 80, 60,
    // 40 and, in the lower half of the step, 20.
    const double o = (b - Altitude) / 20 * 14;
    glText(LastTwoDigits(b + 40), F(x + 32), F(23 + o), 0, 16);
    glText(LastTwoDigits(b + 20), F(x + 32), F(9 + o), 0, 16);
    glText(LastTwoDigits(b), F(x + 32), F(-5 + o), 0, 16);
    if (FMod(Altitude, 20) <= 10) glText(LastTwoDigits(b - 20), F(x + 32), F(-19 + o), 0, 16);
}

std::string Digit(int64_t v) {
    return std::to_string(v % 10);
}

// Ten thousands, thousands and hundreds; the hundreds roll over the last 20 ft of each
// hundred, and carry the higher digits with them when they roll over 9.
void LeadingDigits(double x, double y) {
    const int64_t feet = static_cast<int64_t>(std::fabs(std::floor(Altitude)));
    const int64_t c1 = feet / 10000 % 10, c2 = feet / 1000 % 10, c3 = feet / 100 % 10,
                  d = feet % 100;
    const int64_t b = static_cast<int64_t>(std::fabs(20 * std::floor(Altitude / 20)));
    // Before the last 20 ft of a hundred the digits stand still. The hundreds digit comes from the
    // 20-ft floor, so it matches the drum.
    if (d < 80) {
        glText(Digit(b / 100), F(x + 19), -5, 0, 18);
        if (c1 != 0) glText(Digit(c1), F(x), -5, 0, 18);
        if (c1 != 0 || c2 != 0) glText(Digit(c2), F(x + 9), -5, 0, 18);
        return;
    }
    ScissorSet(x, y - 7, 30, 16);
    // Example: at 2390 ft, r = 7, so the 3 moves down to −12 and the 4 to 4. The fraction keeps
    // the roll smooth within a foot.
    const double r = (d - 80) / 20.0 * 14 + (Altitude - std::floor(Altitude));
    glText(Digit(b / 100), F(x + 19), F(-5 - r), 0, 18);
    glText(Digit(b / 100 + 1), F(x + 19), F(11 - r), 0, 18);
    if (c3 != 9) {
        if (c1 != 0) glText(Digit(c1), F(x), -5, 0, 18);
        if (c1 != 0 || c2 != 0) glText(Digit(c2), F(x + 9), -5, 0, 18);
        return;
    }
    // The thousands roll whole: below 1000 ft the 0 leaves downward as the 1 comes in.
    glText(Digit(c2), F(x + 9), F(-5 - r), 0, 18);
    glText(Digit(c2 + 1), F(x + 9), F(11 - r), 0, 18);
    // Past 9999 the ten-thousands digit rolls in as well.
    if (c2 == 9) {
        glText(Digit(c1 + 1), F(x), F(11 - r), 0, 18);
        if (c1 != 0) glText(Digit(c1), F(x), F(-5 - r), 0, 18);
    } else if (c1 != 0) {
        glText(Digit(c1), F(x), -5, 0, 18);
    }
}

void BaroBox(double left, double bottom, double right, double top) {
    Mygllinewidth(3);
    glMoveTo(left, bottom);
    glLineTo(left, top);
    glLineTo(right, top);
    glLineTo(right, bottom);
}

void BaroTimes() {
    // A switch to or from STD starts the 3 s box timer only when airborne.
    if (SimFlags.BaroStd != T.BaroStdSeen) {
        T.BaroStdSeen = SimFlags.BaroStd;
        if (!Sim.OnGround) T.BaroChangeTime = Now();
    }
    if (T.BaroChangeTime != 0 && std::fabs(Now() - T.BaroChangeTime) > 3) T.BaroChangeTime = 0;
    // BaroRef is the kind drawn last frame (0 QNH, 1 STD); its change restarts the reference
    // timer.
    if (T.BaroRefChangeTime == 0 || T.BaroRef != T.BaroRefSeen) {
        T.BaroRefSeen = T.BaroRef;
        T.BaroRefChangeTime = Now();
    }
}

void QnhReference(double x) {
    T.BaroRef = 0;
    glYellow();
    // The QNH box flashes above the transition altitude or for 3 s after an airborne switch.
    if (FlashPhaseOn() && (Altitude > T.TransitionAltitude || T.BaroChangeTime != 0))
        BaroBox(x - 4, -157, x + 64, -143);
    glBlue();
    // Until the data cycle has taken a setting, the simulator's is shown.
    const double selected = Display.BaroSelected != 0 ? Display.BaroSelected : Sim.BaroInHg;
    const double inches = RoundHalfEven(selected * 100) / 100;
    if (Panel.BaroHpa)
        glText(ZeroPadded(ToInt32(inches * 33.8569518716577), 4), F(x + 30), -155, 0, 14);
    else
        glText(myFormat(inches, "00.00"), F(x + 27), -155, 0, 14);
    glText("QNH", F(x), -155, 0, 14);
}

void StdReference(double x) {
    T.BaroRef = 1;
    glYellow();
    bool box = false;
    // When descending, the box flashes below transition or after a switch. Otherwise, below
    // transition it flashes for 3 s after the reference changed, then stays.
    if (Sim.VerticalSpeed < -200)
        box = FlashPhaseOn() && (Sim.ApAltitude < T.TransitionAltitude || T.BaroChangeTime != 0);
    else if (Sim.ApAltitude < T.TransitionAltitude)
        box = std::fabs(Now() - T.BaroRefChangeTime) > 3 || FlashPhaseOn();
    if (box) BaroBox(x - 3, -159, x + 34, -142);
    Mygllinewidth(1);
    glBlue();
    glText("STD", F(x + 1), -156, 0, 18);
}

void BaroReference(double x) {
    // GPS mode skips BaroTimes, so the barometric timers stand still.
    if (Systems.GpsAltMode) {
        glWhite();
        glTextCenter("GPS ALT", F(x + 18), -147, 0, 15);
        return;
    }
    BaroTimes();
    if (SimFlags.BaroStd)
        StdReference(x);
    else
        QnhReference(x);
}

void MetricAltitude(double x) {
    if (!Layout.MetricAltitude) return;
    glGreen();
    // Floors feet over 3.28: 10000 ft shows 3048M.
    glText(std::to_string(static_cast<int64_t>(std::floor(Altitude / 3.28))) + "M", F(x), -186, 0,
           16);
    glBlue();
    glText(std::to_string(static_cast<int64_t>(std::floor(Sim.ApAltitude / 3.28))) + "M", F(x - 55),
           115, 0, 16);
}

void Frame(double x) {
    glWhite();
    Mygllinewidth(3);
    glLine(x, 121, x + 50, 121);
    glLine(x, -120, x + 50, -120);
    // The inner line is broken between 11 and −11 for the readout window.
    glLine(x + 30, 121, x + 30, 11);
    glLine(x + 30, -11, x + 30, -120);
}

void GlidePathDot(double x) {
    if (Sim.fsNavsOut8 == 0) return;
    double o[7] = {};
    LinkSeam().ILSEx(o);
    const double dist =
        CalcDistance(Sim.Latitude, Sim.Longitude, Sim.IlsLatitude, Sim.IlsLongitude);
    // The glide-path altitude at this distance, with IlsCourse2 as the angle. At 3 degrees and 5
    // NM that is about 1590 ft above the ILS elevation. The ±610 ft clamp limits the dot to ±122
    // units.
    const double path = MySin(Sim.IlsCourse2) * 6076 * dist + Sim.IlsElevation;
    const double e = std::clamp(path - Altitude, -610.0, 610.0);
    if (SimFlags.GsInhibited || Panel.LsOn) return;
    glRealMagenta();
    glCircle(x - 3, e / 5, 3);
}

void ApproachType() {
    const std::string& type = CduData.ApproachType;
    // VOR, NDB and RNA types mark a non-precision approach and ILS clears it; other types keep the
    // last value.
    if (Contains(type, "VOR") || Contains(type, "NDB") || Contains(type, "RNA"))
        T.NonPrecision = -1;
    if (Contains(type, "ILS")) T.NonPrecision = 0;
}

// Moves the shown deviation towards the target by 100, 10 or 1 ft a frame.
void StepDeviation(double deviation) {
    T.VDevShown = std::clamp(T.VDevShown, -610.0, 610.0);
    const double gap = deviation - T.VDevShown;
    // Example: a 250 ft gap moves 100 and a 35 ft gap moves 10. A gap under 1 ft does not move.
    const double step = std::fabs(gap) > 100 ? 100 : std::fabs(gap) > 10 ? 10 : 1;
    if (std::fabs(gap) >= step) T.VDevShown += gap > 0 ? step : -step;
}

void VerticalDeviation(double x) {
    const int phase = CduData.FmsPhase;
    if (phase != 3 && phase != 4) return;
    const bool nonPrecisionFinal = T.NonPrecision && phase == 4;
    // On a non-precision final a path word at either end of its range still shows the scale.
    double deviation = Sim.PathDeviation;
    if (nonPrecisionFinal) {
        if (deviation == -2000 && Sim.fsCDUPathOut1 == 0) deviation = 1;
        if (deviation == 0 && Sim.fsCDUPathOut1 == 2000) deviation = 1;
    }
    // −2000 and 0 mean no path, so nothing is drawn.
    if (deviation == -2000 || deviation == 0) return;
    if (nonPrecisionFinal) {
        if (Panel.LsOn)
            glRealMagenta();
        else
            glamber();
        if (Panel.LsOn || Display.BlinkSlow) glTextCenter("V/DEV", F(x - 35), 105, 0, 12);
    }
    StepDeviation(deviation);
    // The non-precision scale limits the deviation to ±200 ft at 0.116 units a foot, ±23.2 units.
    // Otherwise it is 5 ft per unit up to ±122. The position then eases a tenth of the way each
    // frame.
    const double p = nonPrecisionFinal ? 0.29 * std::clamp(0.4 * T.VDevShown, -200.0, 200.0)
                                       : std::clamp(T.VDevShown, -610.0, 610.0) / 5;
    T.VDevPos += (p - T.VDevPos) / 10;
    glPushMatrix();
    glTranslated(x, T.VDevPos, 0);
    glRealMagenta();
    Mygllinewidth(3);
    if (T.NonPrecision) {
        if (Panel.LsOn && phase == 4) glBox(-20, 6, -5, -6);
        if (!Panel.LsOn) glCircle(-3, 0, 3);
    } else if (Panel.LsOn) {
        glCircle(-3, 0, 3);
    }
    glPopMatrix();
}

void Tape(double x, double y) {
    ScissorSet(x - 10, y - 120, 80, 241);
    ScaleStrip(x);
    Labels(x);
    GroundAndMinimum(x);
    // The side's STD setting; both PFDs of a page set the same.
    const int16_t std = Settings.CaptainSide ? AutoFlight.BaroStdCapt : Panel.BaroStdFo;
    // Set before the readout and barometric reference read it this frame.
    SimFlags.BaroStd = std;  // shared: read by the data cycle's altitude comparison
    ScissorReSet();
    if (Altitude < 0) {
        glRed();
        glText("NEG", F(x - 20), 5, 0, 12);
    }
    SelectedAltitudeSymbol(x);
    const double readout = SelectedReadout();
    SelectedOffScale(x, readout);
    AltitudeWindow(x, y);
    Drum(x, y);
    ScissorReSet();
    // The leading digits take the drum's green or red.
    DrumColour();
    LeadingDigits(x, y);
    ScissorReSet();
    BaroReference(x);
    MetricAltitude(x);
    Frame(x);
    GlidePathDot(x);
    ApproachType();
    VerticalDeviation(x);
}

}  // namespace

void crtPFDAlt(double x, double y) {
    // Set first: every helper reads this altitude.
    Altitude = Systems.GpsAltMode ? Sim.AltitudeGps : Sim.Altitude;
    // Updated even when WrongSide stops the drawing.
    T.SelectedAltitude = SelectedAltitude();
    if (Ecam.AtaCode == kFailFcu12Fault) {
        glRed();
        glText("ALT SEL", F(x), 125, 0, 12);
    }
    if (WrongSide()) return;
    T.TransitionAltitude = TransitionAltitude();
    // Flag bit 4 replaces the whole tape with the ALT flag.
    if (AutoFlight.PfdFlagMask & 4) return AltitudeFlag(x, y);
    Tape(x, y);
}

namespace {
// Registers crtPFDAlt as the PFD altitude slot's drawing.
const DisplayRegistration kAltitudeTape{DisplaySlot::PfdAltitude, crtPFDAlt};
}  // namespace

/*
 * Draws the SD engine page. DrawSdEnginePage picks the two-engine ENGINE page or CRUISE when page
 * 1 is selected on a two-engine type, and otherwise the four-engine page or CRUISE. The two-engine
 * page draws arc gauges, labels, fuel used, oil temperatures, vibration, and either nacelle
 * temperatures or the start section. Drawing also writes shared Ecam state: Ignition alternates
 * each engine's A/B igniter selection, and StartValve sets SysStateTag under a start valve
 * failure.
 */
#include "ecam/sd/engine_pages.h"

#include <GL/gl.h>

#include <cmath>

#include "core/failure_codes.h"
#include "core/systems_logic.h"
#include "core/sysvar_access.h"
#include "ecam/ecam_layout.h"
#include "ecam/ewd/engine_dials.h"
#include "ecam/sd/cruise_page.h"
#include "ecam/sd/engine_arc_gauge.h"
#include "ecam/sd/pulse_phase.h"
#include "gl/display_room.h"

double FuelUsedTens(double pounds) {
    // Example: 1234 lb gives 1230; with Kgs, 1234 × 0.4536 = 559.7 gives 550.
    return std::floor(pounds * (Settings.Kgs ? 0.4536 : 1) / 10) * 10;
}

bool TwoEngineEnginePageDue() {
    // A STATUS request keeps this page from being due.
    return Display.SdPageSel == 1 && EcamEngineCount() == 2 && !Ecam.StatusPageRequested;
}

namespace {

bool EngineFailed(int eng) {
    if (eng == 1)
        return Ecam.AtaCode == kFailEng1FailWindmill || Ecam.AtaCode == kFailEng1FailSeized;
    return Ecam.AtaCode == kFailEng2FailWindmill || Ecam.AtaCode == kFailEng2FailSeized;
}

// Two amber lines 2 pixels wide across a fuel-used figure.
void CrossedOut(double x1, double x2, double yTop, double yBottom) {
    glamber();
    glLineWidth(2);
    glLine(x1, yTop, x2, yTop);
    glLine(x1, yBottom, x2, yBottom);
}

void TwoEngineLabels() {
    glWhite();
    glTextCenter("F.USED", -50, 102, 0, 10);
    glTextCenter("OIL", -50, 62, 0, 10);
    glTextCenter("VIB", -50, -30, 0, 10);
    glTextCenter("N1", -50, -40, 0, 10);
    glTextCenter("N2", -50, -55, 0, 10);
    glBlue();
    glTextCenter("QT", -50, 42, 0, 9);
    glTextCenter("PSI", -50, 12, 0, 9);
    glTextCenter(Program.DegreeSign + "C", -50, -10, 0, 9);
    if (Ecam.AtaCode == kFailEng1OilFilterClog) {
        glamber();
        glTextCenter("CLOG", -100, 3, 0, 10);
    }
    Mygllinewidth(1);
}

void TwoEngineFuelUsed() {
    // Figures are 100 apart from -100; the CrossedOut positions are fixed around the figures of
    // engines 1 and 2 at -100 and 0, whichever pass draws them.
    for (int i = 1; i <= EcamEngineCount() && i < 5; ++i) {
        const float x = static_cast<float>(-100 + 100 * (i - 1));
        glBlue();
        glTextCenter(Settings.Kgs ? "KG" : "LB", -50, 93, 0, 9);
        glGreen();
        glTextCenter(FormatDigits(FuelUsedTens(Systems.FormLoadList1.at(i)), 2), x, 84, 0, 12);
        if (Ecam.EngWarmedUp && EngineFailed(1)) CrossedOut(-115, -85, 86, 82);
        if (Ecam.EngWarmedUp && EngineFailed(2)) CrossedOut(-15, 15, 86, 82);
        glGreen();
    }
}

void OilTemperature(double t, float x) {
    glGreen();
    // Above 140 the figure disappears during the first half second, so it pulses; above 155 it
    // also turns amber. At 150 it pulses green.
    if (t > 155) glamber();
    if (t > 140 && InFirstHalfSecond()) return;
    glTextCenter(FormatNumber(t, "0"), x, -10, 0, 12);
}

void Nacelle(const EngineData& e) {
    glWhite();
    glTextCenter("NAC", -50, -75, 0, 10);
    glBlue();
    glTextCenter(Program.DegreeSign + "C", -50, -85, 0, 9);
    for (int eng = 1; eng <= 2; ++eng) {
        glGreen();
        const double egt = EngineEgt(e, eng);
        // Values above 60 are divided by 3.2 (640 shows 200); during the fire of this engine 354
        // is shown, dimmed to dark green in the first half second.
        double n = egt > 60 ? egt / 3.2 : egt;
        if (Ecam.FireStatus == 50 + eng) {
            n = 354;
            if (InFirstHalfSecond()) glColor3d(0, 0.4, 0);
        }
        glTextCenter(FormatNumber(n, "0"), eng == 1 ? -100.0f : 0.0f, -80, 0, 12, 0,
                     SimFlags.DataInvalid1);
    }
    glGreen();
}

// Both engines' figures pulse above 6, as on the CRUISE page.
void Vibration() {
    const int16_t invalid = (SimFlags.DataInvalid1 || SimFlags.DataInvalid2) ? 1 : 0;
    for (int eng = 1; eng <= 2; ++eng) {
        const double v = eng == 1 ? Systems.OilQty1Smooth : Systems.OilQty2Smooth;
        // Unlike the oil temperature, these figures disappear outside the first half second; both
        // rows come from the same smoothed word, N2 at 0.7 times N1.
        if (v > 6 && !InFirstHalfSecond()) continue;
        const float x = eng == 1 ? -100.0f : 0.0f;
        glGreen();
        glTextCenter(FormatNumber(v, "0.0"), x, -40, 0, 12, 0, invalid, 1);
        glTextCenter(FormatNumber(v * 0.7, "0.0"), x, -55, 0, 12, 0, invalid, 1);
    }
}

// One engine's inputs for the start section: its N2, the manual start and lever flags read from
// the sim variables, and the x positions of the A, B and valve marks.
struct StartEngine {
    int eng;
    double n2;
    bool manual;
    bool lever;
    float xA, xB, xValve;
};

// The selection and toggled flag live in Ecam per engine, so they persist between frames and carry
// state from one start to the next.
void Ignition(const StartEngine& s) {
    int16_t& select = Ecam.IgnitionSelect[s.eng];
    int16_t& toggled = Ecam.IgnitionToggled[s.eng];
    glGreen();
    if (s.manual) {
        if (s.n2 > 16 && s.n2 < 50) {
            glTextCenter("A", s.xA, -80, 0, 9);
            glTextCenter("B", s.xB, -80, 0, 9);
        }
    } else if (s.n2 <= 16 || s.n2 >= 48) {
        if (toggled == 0) {
            select = select + 1 > 1 ? 0 : select + 1;
            toggled = 1;
        }
    } else if (s.lever) {
        // In the window (N2 above 16 and below 48) with the lever flag set, only the selected
        // igniter's letter is shown.
        glTextCenter(select == 0 ? "A" : "B", select == 0 ? s.xA : s.xB, -80, 0, 9);
        toggled = 0;
    }
}

// s0 is 1 for open and 0 for closed; the circle's bar is drawn at 0 degrees open and -90 closed.
void StartValve(const StartEngine& s) {
    const bool below43 = s.n2 < 43;
    int s0;
    if (below43)
        s0 = s.manual ? 1 : (s.lever ? 1 : 0);
    else
        s0 = (Ecam.fsStarterFlagsOut3 >> (s.eng - 1) & 1) ? 0 : 1;
    const int32_t valveFault = s.eng == 1 ? kFailEng1StartValve : kFailEng2StartValve;
    const int32_t startFault = s.eng == 1 ? kFailEng1StartEgtOverlimit : kFailEng2StartEgtOverlimit;
    // A start valve failure overrides the state: closed while SysStateTag reads "before", open
    // otherwise; an EGT overlimit start failure in mode 4 forces it closed.
    if (Ecam.AtaCode == valveFault) s0 = Ecam.SysStateTag == "before" ? 0 : 1;
    if (Ecam.AtaCode == startFault && Ecam.AtaMode == 4) s0 = 0;
    glGreen();
    glCircleOpts(s.xValve, -95, 8, 1, s0 * 90 - 90, 2);
    // The outlet line shows an open valve below 43 with the lever flag, or the failed valve; the
    // inlet line below is always drawn.
    if (s.lever && below43 && s0 != 0) {
        glLine(s.xValve, -82, s.xValve, -87);
    } else if (Ecam.AtaCode == valveFault) {
        if (s.eng == 2) Ecam.SysStateTag = "notclose";  // read by the failure procedure
        glLine(s.xValve, -82, s.xValve, -87);
    }
    glLine(s.xValve, -108, s.xValve, -103);
}

void StartSection(const EngineData& e) {
    glWhite();
    glTextCenter("IGN", -50, -80, 0, 9);
    glGreen();
    const StartEngine engines[] = {
        {1, e.Eng1N2, GetVar("manengstart1") != 0, GetVar("cutoffl") != 0, -103, -93, -98},
        {2, e.Eng2N2, GetVar("manengstart2") != 0, GetVar("cutoffr") != 0, -5, 5, 0},
    };
    // Igniter letters, and the selection's toggling, happen only when Startselect is 2; the valves
    // are drawn in any case.
    const bool autoStart = GetVar("Startselect") == 2;
    for (const auto& s : engines)
        if (autoStart) Ignition(s);
    for (const auto& s : engines) StartValve(s);
    glBlue();
    glTextCenter("PSI", -50, -115, 0, 9);
    const char* vars[] = {"bleed1ref", "bleed2ref"};
    const float xs[] = {-98, 0};
    for (int i = 0; i < 2; ++i) {
        const double v = GetVar(vars[i]);
        // A zero bleed pressure shows amber.
        v == 0 ? glamber() : glGreen();
        glTextCenter(myFormat(v, "#0"), xs[i], -115, 0, 10);
    }
}

void TwoEnginePage(const EngineData& e) {
    glWhite();
    glText("ENGINE", -127, 116, 0, 15);
    Mygllinewidth(2);
    glLine(-127, 114, -79, 114);
    // Shifts everything after the title in the caller's frame, with no restore here, so the gauges
    // at -100 and 0 land at -50 and 50.
    glTranslated(50, 10, 0);
    const auto& s = Systems;
    crtEngArcGauge(1, -100, 40, 1, s.Eng1OilQty, 25, 4.0, 0);
    crtEngArcGauge(2, 0, 40, 1, s.Eng2OilQty, 25, 4.0, 0);
    // The pressure limit, and its blinking and red arc, apply only once that engine's N2 exceeds
    // 20.
    crtEngArcGauge(1, -100, 10, 2, s.Eng1OilPress, 200, e.Eng1N2 > 20 ? 13.0 : 0.0, 1);
    crtEngArcGauge(2, 0, 10, 2, s.Eng2OilPress, 200, e.Eng2N2 > 20 ? 13.0 : 0.0, 1);
    TwoEngineLabels();
    TwoEngineFuelUsed();
    // The start section replaces the nacelle temperatures on the ground during a start, or with a
    // start valve failure.
    const bool startDisplay = (Sim.OnGround && !(e.Eng1N2 >= 50 && e.Eng2N2 >= 50)) ||
                              Ecam.AtaCode == kFailEng1StartValve ||
                              Ecam.AtaCode == kFailEng2StartValve;
    OilTemperature(s.Eng1OilTemp, -100);
    OilTemperature(s.Eng2OilTemp, 0);
    if (!startDisplay) Nacelle(e);
    Vibration();
    if (!TypeData.IsWidebody && SimFlags.SystemsPeerValue != 0 && startDisplay) StartSection(e);
}

// A small round dial: 0 at the left end of the upper half circle, 180 at the right.
void RoundDial(double cx, double cy, double r, double tickR, double from, double to, double needleR,
               double angle) {
    auto at = [&](double rr, double a) {
        glVertex2d(cx + rr * MySin(a - 90), cy + rr * MyCos(a - 90));
    };
    glWhite();
    glBegin(GL_LINE_STRIP);
    const double mid = (from + to) / 2;
    for (double a = from; a <= to; a += 10) {
        at(r, a);
        if (a == from || a == mid || a == to) {
            at(tickR, a);
            at(r, a);
        }
    }
    glEnd();
    glGreen();
    glBegin(GL_LINES);
    // The needle starts at the centre only when needleR is 19; the nacelle dial's needle of 17
    // starts at radius 13.
    at(needleR == 19 ? 0 : 13, angle);
    at(needleR, angle);
    glEnd();
}

// Oil pressure (psi) and temperature (deg C) of an engine; engines 1 and 2 come converted
// from the oil step of the frame, engines 3 and 4 from their link words.
double FourEngineOilPressure(int eng) {
    if (eng == 1) return Systems.Eng1OilPress;
    if (eng == 2) return Systems.Eng2OilPress;
    // The link word is scaled so that 16384 is 55 psi; 8192 gives 27.5.
    return (eng == 3 ? Systems.Oil6 : Systems.Oil8) * 55 / 16384;
}

double FourEngineOilTemperature(int eng) {
    if (eng == 1) return Systems.Eng1OilTemp;
    if (eng == 2) return Systems.Eng2OilTemp;
    return (eng == 3 ? Systems.Oil5 : Systems.Oil7) * 140 / 16384;
}

void FourEngineLabels() {
    glWhite();
    glText("ENGINE", -238, 113, 0, 15);
    Mygllinewidth(2);
    glLine(-238, 110, -190, 110);
    glText("F.USED", -133, 105, 0, 12);
    glText("OIL", -120, 75, 0, 12);
    glBlue();
    glText("QT", -118, 60, 0, 10);
    glText("PSI", -119, 20, 0, 10);
    glText(Program.DegreeSign + "C", -113, -10, 0, 10);
    glWhite();
    glText("VIB N1", -123, -30, 0, 10);
    glText("NAC", -120, -50, 0, 10);
    glBlue();
    glText(Program.DegreeSign + "C", -113, -70, 0, 10);
}

// OilProc(2) runs first so the oil values read below are this frame's; each engine's column is 70
// further right, c being the dial centre and t the figure's left edge.
void FourEnginePage(const EngineData& e) {
    OilProc(2);
    FourEngineLabels();
    const double oilWords[] = {Systems.OilExtra5, Systems.OilExtra6, Systems.OilExtra7,
                               Systems.OilExtra8};
    for (int i = 1; i <= EcamEngineCount() && i <= 4; ++i) {
        const double dx = 70 * (i - 1);
        const double c = -215 + dx;
        const float t = static_cast<float>(-225 + dx);
        glBlue();
        glText(Settings.Kgs ? "KG" : "LB", -118, 95, 0, 10);
        glGreen();
        // Unlike the two-engine page, whole units are shown, not tens.
        const double used = Systems.FormLoadList1.at(i) * (Settings.Kgs ? 0.4536 : 1);
        glText(FormatDigits(std::floor(used), 5), static_cast<float>(-230 + dx), 95, 0, 12);
        Mygllinewidth(2);
        // 16384 is 40 quarts; 8192 gives 20 and a needle at 90, straight up.
        const double q = oilWords[i - 1] * 40 / 16384;
        RoundDial(c, 60, 20, 17, 0, 180, 19, q / 40 * 180);
        glBlack();
        // The black strip blanks the dial under the figure before it is written.
        glRectf(t, 58, t + 22, 65);
        glGreen();
        glText(FormatNumber(q, "#0.0"), t, 60, 0, 10);
        // Negative pressures are clamped to 0; the dial spans 0 to 240.
        const double p = std::max(0.0, FourEngineOilPressure(i));
        RoundDial(c, 20, 20, 17, 0, 180, 19, p / 240 * 180);
        glBlack();
        glRectf(t, 18, t + 22, 25);
        glGreen();
        glText(FormatDigits(p, 2), t, 20, 0, 10);
        glText(FormatNumber(FourEngineOilTemperature(i), "0"), t, -10, 0, 12);
        glText(FormatNumber(EngineVibration(i), "0.0"), t, -30, 0, 12);
        const double egt = EngineEgt(e, i);
        // Values above 60 are scaled by 0.6, on a dial of 700 over 180 degrees offset by -20: 583
        // gives 350 and a needle at 70, the middle tick.
        const double n = egt > 60 ? egt * 0.6 : egt;
        RoundDial(c, -70, 15, 13, -20, 160, 17, n / 700 * 180 - 20);
        Mygllinewidth(1);
    }
    DoDimmer(3);
}

}  // namespace

// Vibration words of engines 3 and 4 scaled as the link's words of engines 1 and 2 are.
double EngineVibration(int eng) {
    switch (eng) {
        case 1:
            return Systems.OilQty1Smooth;
        case 2:
            return Systems.OilQty2Smooth;
        case 3:
            // A word of 16384 gives 2.5.
            return Systems.OilExtra3 / 16384 * 5 * 0.5;
        default:
            return Systems.OilExtra4 / 16384 * 5 * 0.5;
    }
}

void DrawSdEnginePage(const EngineData& e) {
    const bool cruise = Ecam.CruisePageActive && !Ecam.StatusPageRequested;
    // The twin layout shifts the two-engine page 110 left; an active CRUISE page is drawn instead
    // of ENGINE.
    if (TwoEngineEnginePageDue()) {
        if (EcamTwinLayout()) glTranslated(-110, 0, 0);
        if (Ecam.CruisePageActive) {
            DrawCruisePage();
            return;
        }
        TwoEnginePage(e);
        return;
    }
    // On other engine counts an active CRUISE page is drawn only without a STATUS request; with
    // one, nothing is drawn here.
    if (EcamEngineCount() != 2 && Display.SdPageSel == 1) {
        // One of ENGINE and CRUISE, never both over each other.
        if (Ecam.CruisePageActive) {
            if (TypeData.IsWidebody) glTranslated(-120, 0, 0);
            if (cruise) DrawCruisePage();
            return;
        }
        FourEnginePage(e);
    }
}

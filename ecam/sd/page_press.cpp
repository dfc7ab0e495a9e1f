// The cabin pressurisation page: landing elevation, differential pressure, cabin vertical
// speed and cabin altitude gauges, the controllers, the outflow valve, the ventilation
// valves and the packs.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/failure_codes.h"
#include "core/sysvar_access.h"
#include "ecam/sd/sd_page.h"

namespace {

// The dim phase of BlinkGreen.
void DarkGreen() {
    glColor3f(0, 0.3f, 0);
}

// Green, or dark green in the other blink phase.
void BlinkGreen() {
    Display.BlinkSlow != 0 ? glGreen() : DarkGreen();
}

// The plain decimal form without the blank Str puts before a positive number.
std::string Trimmed(double v) {
    std::string s = NumberText(v);
    return s.front() == ' ' ? s.substr(1) : s;
}

void Polyline(std::initializer_list<std::pair<double, double>> points) {
    glMoveTo(points.begin()->first, points.begin()->second);
    for (auto it = points.begin() + 1; it != points.end(); ++it) glLineTo(it->first, it->second);
}

// The needle follows only while SystemsPeerValue is set. Above 15000 ft of cabin altitude it loses
// 1/20 per frame (80 goes to 76); otherwise it moves a fifth of the gap to Systems.CabinAlt each
// frame (from 0 toward 50: 10, then 18).
void OutflowValve(double cabinAlt) {
    glWhite();
    glArc(79, -78, 28, 270, 350);
    for (double a : {290, 310, 330}) glArcLine(79, -78, 28, a, 5);
    glYellow();
    glArcLine(79, -78, 28, 345, 5);
    glArcLine(79, -78, 28, 350, 5);
    glArc(79, -78, 33, 345, 350);
    glGreen();
    float& needle = Ecam.PressOutflowNeedle;
    if (SimFlags.SystemsPeerValue != 0) {
        if (cabinAlt > 15000) {
            // Shared write: the systems model's outflow valve closes above 15000 ft.
            Systems.CabinAlt = 0;
            needle = needle - needle / 20;
        } else {
            needle = static_cast<float>(needle + (Systems.CabinAlt - needle) / 5);
        }
        // Angle 270 + 90*needle/100, so a needle of 100 points at 360. Without the peer value it
        // stays fixed at 290.
        if (SimFlags.DataInvalid1 == 0) glArcLine(79, -78, 0, 270 + 90 * needle / 100, 28);
    } else if (SimFlags.DataInvalid1 == 0) {
        glArcLine(79, -78, 0, 290, 28);
    }
    glWhite();
    glCircle(78, -78, 2);
    glLine(50, -78, 8, -78);
    glLine(8, -78, 8, -81);
    glLine(-10, -81, -10, -78);
    glLine(-10, -78, -49, -78);
}

// Systems.HydPress is read as the cabin altitude here. The needle is capped at 10000 and turns red
// there, at 230 + 180*a/10000 degrees, so 5000 gives 320. The text uses the uncapped value in
// hundreds followed by "00".
void CabinAltitude() {
    glGreen();
    Mygllinewidth(2);
    // Shared write: without the systems companion the cabin altitude stands at 2500 ft.
    if (SimFlags.SystemsData1 == 0) Systems.HydPress = 2500;
    double a = Systems.HydPress;
    if (a > 10000) {
        a = 10000;
        glRed();
    }
    if (SimFlags.DataInvalid2 == 0 && SimFlags.DataInvalid1 == 0)
        glArcLine(91, 26, 0, 230 + 180 * a / 10000, 28);
    glTextCenter(NumberText(SaturateToInt16(Systems.HydPress / 100)) + "00", 100, 14, 0, 9, 0,
                 InvalidMark12());
}

void CabinVerticalSpeed(double dp) {
    glGreen();
    double& vs = Ecam.PressCabinVs;
    // A lag of a tenth of the gap per frame: from 0 toward a climb of 1000 it gives 100, then 190.
    // The blink tests the raw climb, not the lagged value.
    vs = vs + (Systems.CabinClimb - vs) / 10;
    if (std::fabs(Systems.CabinClimb) > 2000) BlinkGreen();
    // Towards zero, so a lag that nears 0 from below reads 0 and not -100.
    glTextCenter(Trimmed(std::trunc(vs / 100) * 100), 22, 37, 0, 9, 0, InvalidMark1());
    glGreen();
    glTextCenter(FormatNumber(dp / 1000, "#0.0"), -45, 14, 0, 9, 0, InvalidMark12());
    glGreen();
    Mygllinewidth(2);
    double v = vs;
    // The needle is capped at ±2000, so full climb points at 360 and full descent at 180.
    if (std::fabs(v) > 2000) {
        BlinkGreen();
        v = (v > 0 ? 1 : -1) * 2000;
    }
    if (SimFlags.DataInvalid1 == 0) glArcLine(12, 37, 0, 270 + 90 * v / 2000, 28);
    glGreen();
    if (SimFlags.DataInvalid1 == 0 && SimFlags.DataInvalid2 == 0)
        glArcLine(-58, 26, 0, 230 + 180 * dp / 10000, 28);
}

// Fixed gauge faces drawn every frame. The red arcs mark the top of the differential and cabin
// altitude scales.
void Scales() {
    Mygllinewidth(2);
    glWhite();
    glArc(-58, 26, 26, 230, 410);
    glRed();
    glArc(-58, 26, 25, 390, 410);
    glArc(91, 26, 25, 400, 410);
    glWhite();
    glArcLine(-58, 26, 26, 320, -2);
    glArc(91, 26, 26, 230, 410);
    glArcLine(91, 26, 26, 320, -2);
    glArc(12, 37, 30, 180, 360);
    glArc(12, 37, 28, 350, 360);
    glArc(12, 37, 28, 180, 190);
    glArcLine(12, 37, 30, 180, -2);
    for (double a : {225, 270, 315}) glArcLine(12, 37, 30, a, -3);
    glArcLine(12, 37, 30, 360, -2);
}

// A label turns amber when its engine's N1 is above 16 with the pack off. A triangle is green only
// with bleed pressure and the pack on. The second triangle is hidden when either invalid flag is
// set, and XX shows only when DataInvalid2 equals 1.
void Packs() {
    (Engines.Eng1N1 > 16 && Systems.Pack1 == 0) ? glamber() : glWhite();
    glText("PACK 1", -94, -97, 0, 10);
    (Engines.Eng2N1 > 16 && Systems.Pack2 == 0) ? glamber() : glWhite();
    glText("PACK 2", 84, -97, 0, 10);
    (Systems.BleedPress1 != 0 && Systems.Pack1 != 0) ? glGreen() : glamber();
    if (SimFlags.DataInvalid1 == 0) glABTriangle(-82, -87, "u", 2);
    (Systems.BleedPress2 != 0 && Systems.Pack2 != 0) ? glGreen() : glamber();
    if (SimFlags.DataInvalid1 == 0 && SimFlags.DataInvalid2 == 0) glABTriangle(96, -87, "u", 2);
    if (SimFlags.DataInvalid2 == 1) {
        glamber();
        glTextCenter("XX", 96, -84, 0, 9);
    }
}

void Labels(double compmode) {
    glWhite();
    glText("VENT", -41, -58, 0, 10);
    glText("SAFETY", 96, -30, 0, 10);
    // MAN shows only with the systems peer value and compmode exactly 1.
    if (SimFlags.SystemsPeerValue != 0 && compmode == 1) {
        glGreen();
        glText("MAN", 56, -45, 0, 10);
    }
    if (SimFlags.DataInvalid1 != 0) glamber();
    glText("INLET", -70, -72, 0, 10);
    glText("OUTLET", -10, -72, 0, 10);
}

// DataInvalid1 replaces the whole area with XX marks at ten fixed places and returns.
void Controllers() {
    glWhite();
    if (SimFlags.DataInvalid1 != 0) {
        glamber();
        static constexpr float kMarks[][2] = {{-43, -26}, {43, -26},  {-68, -52}, {-68, -90},
                                              {-10, -52}, {-10, -90}, {-88, -88}, {88, -88},
                                              {60, -68},  {93, -48}};
        for (const auto& m : kMarks) glText(" XX", m[0], m[1], 0, 10);
        return;
    }
    const int32_t fc = Ecam.FailureCode;
    const int32_t ata = Ecam.AtaCode;
    // The tests form one chain, so DataInvalid2 blanks SYS 2 only when no controller fault or
    // excess-altitude code matched. With a SYS 1 fault and DataInvalid2, SYS 2 still draws green.
    bool sys1Amber = false, sys2Amber = false, sys2Invalid = false;
    if (fc == kFailNumCabPrSys1Fault) {
        sys1Amber = true;
    } else if (fc == kFailNumCabPrSys2Fault) {
        sys2Amber = true;
    } else if (fc == kFailNumCabPrSys12Fault) {
        sys1Amber = sys2Amber = true;
    } else if (ata == kFailExcessCabAlt || ata == kFailExcessCabAltSys12Fault) {
        sys1Amber = true;
    } else if (SimFlags.DataInvalid2 != 0) {
        sys2Invalid = true;
    }
    sys1Amber ? glamber() : glGreen();
    glText("SYS 1", -43, -26, 0, 10);
    if (sys2Invalid) {
        glamber();
        glText("XX", 43, -26, 0, 10);
    } else {
        sys2Amber ? glamber() : glGreen();
        glText("SYS 2", 43, -26, 0, 10);
    }
}

void LandingElevation(double cm, double lk) {
    glWhite();
    glText("LDG ELEV", -9, 98, 0, 10);
    const double landalt = GetVar("landalt");
    // AUTO when both knobs read 0. The entered landalt when it is nonzero and laknob is 0.
    // Otherwise MAN with 1000*(lk-1)-2000: lk 3 gives 0 and lk 5 gives 2000.
    if (cm == 0 && lk == 0) {
        glGreen();
        glText("AUTO", 37, 98, 0, 10);
    } else if (SaturateToInt32(landalt) != 0 && lk == 0) {
        glGreen();
        glText(NumberText(landalt), 37, 98, 0, 10, 0, InvalidMark1());
    } else {
        glGreen();
        glText("         MAN", -9, 98, 0, 10);
        glText(KitText(1000 * (lk - 1) - 2000), 58, 98, 0, 10, 0, InvalidMark1());
    }
    glWhite();
    // The blue FT unit is drawn only on the kFailAthrOff code.
    if (Ecam.AtaCode == kFailAthrOff) {
        glBlue();
        glText("         FT", 37, 98, 0, 10);
    }
}

void GaugeLabels() {
    glText("V/S", -4, 73, 0, 10);
    glText("CAB ALT", 71, 65, 0, 10);
    glText("UP", 21, 56, 0, 10);
    glText("DN", 21, 9, 0, 10);
    Mygllinewidth(2);
    glTriangle(-65, 65, -61, 65, -63, 71, 1);
    glText("  P", -71, 65, 0, 10);
    glBlue();
    glText("PSI", -69, 56, 0, 10);
    glText("FT/MN", 16, 73, 0, 10);
    glText("FT", 85, 56, 0, 10);
}

// The ventilation valves move by the time between frames, measured on the monotonic clock.
double ValveStep() {
    const double now = MonotonicSeconds();
    double& stamp = Ecam.PressValveTime;
    double step = 0;
    // The stamp is rewritten only when it is unset or 0.5 s or more away, and the step then counts
    // from that stamp. The result never falls below 0.1.
    if (stamp != 0 && std::fabs(stamp - now) < 0.5)
        step = std::fabs(stamp - now);
    else
        stamp = now;
    return std::max(step, 0.1);
}

void VentilationValves() {
    glTranslatef(0, -5, 0);
    glScalef(1 / 1.1f, 1 / 1.1f, 1);
    Mygllinewidth(2);
    glWhite();
    glCircle(-53, -83, 2);
    const bool blower = GetVar("blower") == 1, extract = GetVar("extract") == 1;
    // Exactly one of blower and extract gives mode 1 and both give mode 2. Neither gives mode 1
    // below 10 degrees total air temperature and mode 0 otherwise. On the ground, mode 0 always
    // wins.
    int mode = (blower != extract) ? 1 : (blower && extract) ? 2 : (Sim.TotalAirTemp < 10 ? 1 : 0);
    const double step = ValveStep();
    if (Sim.OnGround != 0) mode = 0;
    double& inlet = Ecam.PressInletAngle;
    double& outlet = Ecam.PressOutletAngle;
    // Mode 0 opens both valves toward 90. Mode 1 closes both to 0. Mode 2 closes the inlet and
    // holds the outlet at 45 with a ±0.5 band, which snaps it to exactly 45 so it stops moving.
    if (mode == 0) {
        if (inlet < 90) inlet += step;
        if (outlet < 90) outlet += step;
        inlet = std::min(inlet, 90.0);
        outlet = std::min(outlet, 90.0);
    } else {
        if (inlet > 0) inlet = std::max(inlet - step, 0.0);
        if (mode == 1) {
            if (outlet > 0) outlet = std::max(outlet - step, 0.0);
        } else if (outlet < 44.5) {
            outlet += step;
        } else if (outlet > 45.5) {
            outlet -= step;
        } else {
            outlet = 45;
        }
    }
    if (SimFlags.DataInvalid1 == 0) {
        (inlet == 0 || inlet == 90) ? glGreen() : glamber();
        glArcLine(-53, -83, 2, 270 - inlet, 18);
    }
    glWhite();
    glCircle(-10, -83, 2);
    if (SimFlags.DataInvalid1 == 0) {
        (outlet == 0 || outlet == 45 || outlet == 90) ? glGreen() : glamber();
        glArcLine(-10, -83, 2, outlet + 90, 17);
    }
}

}  // namespace

// Everything below the title sits in one pushed matrix shifted (10,-5). VentilationValves adds its
// own shift and scale into that matrix, so it must stay last before the pop.
void DrawPressPage() {
    glWhite();
    glText("CAB PRESS", -96, 92, 0, 14);
    Mygllinewidth(2);
    glLine(-96, 90, -30, 90);
    glPushMatrix();
    glTranslatef(10, -5, 0);
    glWhite();
    Polyline({{-66, -82}, {-66, -78}, {-93, -78}, {-93, -8}, {114, -8}, {114, -17}});
    Polyline({{114, -36}, {120, -36}, {120, -52}, {115, -52}, {115, -78}, {79, -78}});
    const double cabinAlt = GetVar("cabinalt");
    const double dp = GetVar("cabindiffpress");
    // The compmode and laknob values are read once and shared by Labels and LandingElevation.
    const double cm = GetVar("compmode"), lk = GetVar("laknob");
    OutflowValve(cabinAlt);
    CabinAltitude();
    CabinVerticalSpeed(dp);
    Scales();
    Packs();
    Labels(cm);
    Controllers();
    LandingElevation(cm, lk);
    GaugeLabels();
    VentilationValves();
    glPopMatrix();
}

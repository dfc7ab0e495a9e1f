// The hydraulic page of the twin-engine type: the green, blue and yellow systems with
// their pressures, reservoirs, engine and electric pumps, fire valves, the PTU and the RAT.
#include <cmath>
#include <initializer_list>
#include <utility>

#include "core/failure_codes.h"
#include "core/sysvar_access.h"
#include "ecam/sd/hyd_page.h"
#include "ecam/sd/sd_page.h"

namespace {

// Horizontal shift of the green, blue and yellow columns, by index 0 to 2. Every column function
// draws in the green column's coordinates, and DrawHydPage applies the shift.
constexpr double kColumnShift[3] = {0, 85, 167};
// Pressures strictly below this draw amber: 1399 is amber and 1400 is green.
constexpr int32_t kLowPressure = 1400;

// True only for the five engine 1 failure codes. This marks the green engine pump LO, turns the
// green supply line and fire valve amber, and forces the PTU direction.
bool Eng1Code(int32_t ata) {
    for (int32_t c : {kFailEng1FailWindmill, kFailEng1FailSeized, kFailEng1FireA, kFailEng1FireB,
                      kFailEng1FireC})
        if (ata == c) return true;
    return false;
}

// The engine 2 counterpart of Eng1Code, which acts on the yellow column instead.
bool Eng2Code(int32_t ata) {
    for (int32_t c : {kFailEng2FailWindmill, kFailEng2FailSeized, kFailEng2FireA, kFailEng2FireB,
                      kFailEng2FireC})
        if (ata == c) return true;
    return false;
}

// True for either AC bus fault code. It blanks the blue pressure and both reservoir drawings and
// changes the blue electric pump.
bool BlueLost() {
    return Ecam.AtaCode == kFailAcBus1Fault || Ecam.AtaCode == kFailAcBus2Fault;
}

// Any nonzero system variable value counts as on.
bool On(const char* name) {
    return GetVar(name) != 0;
}

// The first point is a move and each later point a line from the previous one, so the list must
// hold at least one point.
void Polyline(std::initializer_list<std::pair<double, double>> points) {
    glMoveTo(points.begin()->first, points.begin()->second);
    for (auto it = points.begin() + 1; it != points.end(); ++it) glLineTo(it->first, it->second);
}

void PressureColour(int32_t psi) {
    psi < kLowPressure ? glamber() : glGreen();
}

// A system name turns amber when its raw pressure is below 1400. An engine number turns amber
// while that engine's N2 is below 30.
void Labels() {
    const auto& p = Systems.MessageAnalyzeVar1;
    glWhite();
    glText("HYD", 3, 100, 0, 14);
    Mygllinewidth(2);
    glLine(3, 98, 26, 98);
    const char* names[3] = {"GREEN", "BLUE", "YELLOW"};
    const float xs[3] = {-86, 2, 78};
    for (int i = 0; i < 3; ++i) {
        p[i] < kLowPressure ? glamber() : glWhite();
        glText(names[i], xs[i], 65, 0, 12);
    }
    Engines.Eng1N2 < 30 ? glamber() : glWhite();
    glText("1", -55, -32, 0, 12);
    Engines.Eng2N2 < 30 ? glamber() : glWhite();
    glText("2", 75, -32, 0, 12);
}

// The label colour is set in three steps, so amber (DataInvalid2) overrides green (running), which
// overrides white. With DataInvalid1 only the amber XX is drawn and the symbol is skipped.
void YellowElecPump() {
    const bool running = On("HydElec2");
    const bool emer = SimFlags.DataInvalid2 != 0;
    glWhite();
    if (running) glGreen();
    if (emer) glamber();
    glText("ELEC", 110, -1, 0, 10);
    if (SimFlags.DataInvalid1 != 0) {
        glamber();
        glText("XX", 92, -1, 0, 10);
        return;
    }
    Mygllinewidth(2);
    emer ? glWhite() : glGreen();
    // The filled head is drawn only while the pump runs and DataInvalid2 is clear.
    if (running && !emer) glTriangle(106, 6, 100, 2, 106, -2);
    glMoveTo(106, 6);
    // Relative steps from (106,6) go to (100,2), (98,2), back to (100,2), then (106,-2) and
    // (106,6). This closes the outline and leaves a short stub to the left.
    for (auto [dx, dy] : {std::pair{-6, -4}, {-2, 0}, {2, 0}, {6, -4}, {0, 8}}) glLineToR(dx, dy);
}

// Pressure of a column as this frame shows it; the blue system is lost with AC bus 1.
int32_t ColumnPressure(int i) {
    // Green and yellow always come straight from the array; only the blue index can be forced to
    // 0.
    if (i == 1 && BlueLost()) {
        // Shared write: the blue pressure reads 0 for the warnings while AC bus 1 is lost.
        Systems.MessageAnalyzeVar1[1] = 0;
        return 0;
    }
    return Systems.MessageAnalyzeVar1[i];
}

// Column 0 reads the engine 1 handle and any other column the engine 2 handle; nonzero means
// pulled.
int16_t FireHandle(int i) {
    return SaturateToInt16(GetVar(i == 0 ? "eng1firehandlepull" : "eng2firehandlepull"));
}

// Column 0 checks the engine 1 codes and any other column the engine 2 codes. Callers use it only
// for columns 0 and 2.
bool EngineCodeOf(int i) {
    return i == 0 ? Eng1Code(Ecam.AtaCode) : Eng2Code(Ecam.AtaCode);
}

// Draws nothing when DataInvalid1 is set. Blue is one line in the pressure colour only while it
// has pressure and DataInvalid2 is clear; otherwise the top part keeps the pressure colour, the
// -20 to -40 part is amber and the lower part is left out.
void SupplyLine(int i, int32_t psi) {
    if (SimFlags.DataInvalid1 != 0) return;
    PressureColour(psi);
    if (i == 1) {
        if (psi > 0 && SimFlags.DataInvalid2 == 0) {
            glLine(-70, 50, -70, -40);
            glLine(-70, -38, -70, -70);
        } else {
            glLine(-70, 50, -70, -20);
            glamber();
            glLine(-70, -40, -70, -20);
        }
        return;
    }
    glLine(-70, 50, -70, 10);
    // Once amber, the colour also carries to the line below the pump, so both lower segments turn
    // amber together.
    if (FireHandle(i) != 0 || EngineCodeOf(i)) glamber();
    glLine(-70, 10, -70, -20);
    glLine(-70, -38, -70, -70);
}

// Draws nothing under either invalid flag or a lost AC bus.
void ReservoirLevel(int i) {
    const int32_t ata = Ecam.AtaCode;
    if (SimFlags.DataInvalid1 != 0 || SimFlags.DataInvalid2 != 0 || BlueLost()) return;
    const bool low =
        ata == kFailHydGreenYellowLoPress && (i == 0 || (i == 2 && Ecam.EcamPageStep >= 8));
    if (low) {
        glamber();
        Polyline({{-70, -125}, {-75, -125}, {-70, -120}, {-75, -115}});
    } else {
        glGreen();
        Polyline({{-70, -125}, {-75, -125}, {-75, -75}, {-70, -70}, {-75, -65}});
    }
}

// The whole RAT is hidden on the AC bus 2 fault code. With DataInvalid2 the label turns green and
// an extra triangle is drawn, presumably showing it deployed.
void Rat() {
    if (Ecam.AtaCode == kFailAcBus2Fault) return;
    const bool emer = SimFlags.DataInvalid2 != 0;
    emer ? glGreen() : glWhite();
    glTextCenter("RAT", -95, -20, 0, 10);
    glLineWidth(2.0f);
    glABTriangle(-85, -20, "l", 1);
    if (emer) glTriangle(-85, -25, -80, -20, -85, -15, 0);
    glLine(-80, -20, -70, -20);
}

// The outline neck sits at -85 for blue and -80 for green and yellow.
void Reservoir(int i) {
    glWhite();
    glLineWidth(2.0f);
    const double neck = i == 1 ? -85 : -80;
    Polyline({{-70, -125}, {-70, -65}, {-67, -65}, {-67, neck}, {-70, neck}});
    // Column i lights on the code kFailHydGreenRsvrOvht plus i, counting the codes on from the
    // green one.
    const bool hot = Ecam.AtaCode == kFailHydGreenRsvrOvht + i;
    hot ? glamber() : glGreen();
    // The invalid test comes after the overheat colour and overrides it, so the bottom box also
    // draws amber.
    if (SimFlags.DataInvalid1 != 0 || SimFlags.DataInvalid2 != 0 || BlueLost()) {
        glamber();
        glTextCenter("XX", -84, -70, 0, 10);
    }
    glLineWidth(2.0f);
    Polyline({{-70, -125}, {-70, -110}, {-67, -110}, {-67, -125}, {-70, -125}});
}

// The blue column has no fire valve.
void FireValve(int i) {
    if (i == 1) return;
    glGreen();
    if (EngineCodeOf(i)) {
        glCircleOpts(-70, -52, 8, 1, 90, 1);
    } else {
        const int16_t h = FireHandle(i);
        // Angle 90*h and last argument 2-h: handle 0 gives 0 and 2, and a pulled handle of 1 gives
        // 90 and 1, the same arguments as an engine failure code.
        glCircleOpts(-70, -52, 8, 1, 90.0 * h, SaturateToInt16(2.0 - h));
    }
}

// Order matters here. The triangle takes its colour from the raw array before ColumnPressure may
// zero blue. The black rectangle then cuts the supply line where SecondColumn later writes the
// number.
void FirstColumn(int i) {
    Mygllinewidth(2);
    PressureColour(Systems.MessageAnalyzeVar1[i]);
    glTriangle(-74, 80, -70, 88, -66, 80, 1);
    const int32_t psi = ColumnPressure(i);
    if (i == 1 && BlueLost()) {
        glamber();
        glTextCenter("ELEC", -50, -30, 0, 9);
    }
    SupplyLine(i, psi);
    glBlack();
    glRectf(-80, 45, -60, 55);
    PressureColour(psi);
    ReservoirLevel(i);
    if (i == 1) Rat();
    Reservoir(i);
    FireValve(i);
}

// Idle draws the outline arrows and one filled head. Otherwise joining lines run from -70 to 96
// with heads pointing left when yellow drives green and right when green drives yellow. The whole
// symbol is skipped with DataInvalid1.
void PtuSymbol(PtuState state) {
    if (SimFlags.DataInvalid1 != 0) return;
    On("HydPTU") ? glGreen() : glamber();
    Mygllinewidth(2);
    glArc(15, 10, 8, 270, 450);
    glLine(23, 10, 40, 10);
    glLine(7, 10, -20, 10);
    glLineWidth(2.0f);
    if (state == PtuState::Idle) {
        Polyline({{7, 10}, {-20, 10}, {-20, 15}, {-28, 10}, {-20, 5}, {-20, 15}});
        Polyline({{23, 10}, {40, 10}, {48, 15}, {48, 5}, {40, 10}});
        glTriangle(68, 15, 68, 5, 76, 10, 1);
        return;
    }
    glLine(7, 10, -20, 10);
    glLine(-28, 10, -70, 10);
    glLine(23, 10, 40, 10);
    glLine(76, 10, 96, 10);
    if (state == PtuState::YellowDrivesGreen) {
        glTriangle(-20, 15, -28, 10, -20, 5);
        glTriangle(48, 15, 48, 5, 40, 10);
        glTriangle(76, 15, 76, 5, 68, 10);
    } else {
        glTriangle(-28, 15, -20, 10, -28, 5);
        glTriangle(40, 15, 40, 5, 48, 10);
        glTriangle(68, 15, 68, 5, 76, 10);
    }
}

// One step of the pressure swing of the driven system, at most every 0.3 s on the
// monotonic clock.
void PtuSwing() {
    // A zero stamp means no step yet, so the first call always steps. fabs also measures a stamp
    // that lies ahead of the clock.
    const double now = MonotonicSeconds();
    if (Ecam.PtuStepTime != 0 && std::fabs(now - Ecam.PtuStepTime) <= 0.3) return;
    double& offset = Ecam.PtuPressureOffset;
    // The offset runs from 0 down to -500 by 20 and back. Each leg takes 25 steps, so a full cycle
    // takes at least 15 s. It advances every frame whatever the PTU state.
    offset += Ecam.PtuOffsetRising == 1 ? 20 : -20;
    if (offset > 0) {
        offset = 0;
        Ecam.PtuOffsetRising = 0;
    }
    if (offset <= -500) {
        offset = -500;
        Ecam.PtuOffsetRising = 1;
    }
    Ecam.PtuStepTime = now;
}

// Blue with a lost bus reads 0, written again through ColumnPressure. Every other pressure is
// rounded down by ShownHydPressure.
void SecondColumn(int i, PtuState state) {
    const int32_t psi =
        i == 1 && BlueLost() ? ColumnPressure(i) : ShownHydPressure(Systems.MessageAnalyzeVar1[i]);
    if (SimFlags.DataInvalid1 != 0) {
        glamber();
        glTextCenter("XX", -70, 55, 0, 13);
        return;
    }
    PressureColour(psi);
    const bool driven = (i == 0 && state == PtuState::YellowDrivesGreen) ||
                        (i == 2 && state == PtuState::GreenDrivesYellow);
    // Only the driven system adds the negative swing offset, and the colour still comes from the
    // unswung value. For example, 3000 psi with offset -240 shows 2760 in green.
    glTextCenter(NumberText(psi + (driven ? Ecam.PtuPressureOffset : 0)), -74, 55, 0, 13);
}

// Checked in order: invalid data gives XX; then LO for engine 1 codes, or for the green/yellow low
// code with green below 2500; then a running pump; otherwise amber off. The box takes whatever
// colour is current.
void GreenEnginePump() {
    Mygllinewidth(2);
    const int32_t ata = Ecam.AtaCode;
    if (SimFlags.DataInvalid1 != 0) {
        glamber();
        glTextCenter("XX", -70, -29, 0, 10);
        glGreen();
    } else if (Eng1Code(ata) ||
               (ata == kFailHydGreenYellowLoPress && Systems.MessageAnalyzeVar1[0] < 2500)) {
        glamber();
        glTextCenter("LO", -70, -30, 0, 10);
    } else if (On("HydEng1") && GetVar("HydFail2") == 0) {
        glGreen();
        // A vertical bar needs N1 above 10 and bit 1 of EngFailMask clear; otherwise a horizontal
        // bar.
        if (Engines.Eng1N1 > 10 && (Engines.EngFailMask & 1) == 0)
            glLine(-70, -20, -70, -38);
        else
            glLine(-60, -29, -80, -29);
    } else {
        glamber();
        glLine(-64, -29, -76, -29);
    }
    glBox(-80, -38, -60, -20);
}

// Same order as the green pump, but with no HydFail2 or failure-mask test. The invalid case
// returns after its own green box.
void YellowEnginePump() {
    const int32_t ata = Ecam.AtaCode;
    if (SimFlags.DataInvalid1 != 0) {
        glamber();
        glTextCenter("XX", 97, -29, 0, 10);
        glGreen();
        glBox(87, -38, 107, -20);
        return;
    }
    if (Eng2Code(ata) ||
        (ata == kFailHydGreenYellowLoPress && Systems.MessageAnalyzeVar1[2] < 2500)) {
        glamber();
        glTextCenter("LO", 97, -30, 0, 10);
    } else if (On("HydEng2")) {
        glGreen();
        if (Engines.Eng2N1 > 10)
            glLine(97, -20, 97, -38);
        else
            glLine(107, -29, 87, -29);
    } else {
        glamber();
        glLine(103, -29, 91, -29);
    }
    // The AC bus 1 fault code turns only the yellow box amber.
    if (ata == kFailAcBus1Fault) glamber();
    glBox(87, -38, 107, -20);
}

// Normal display needs the switch on, HydFail2 zero and DataInvalid2 clear. Even then a lost AC
// bus shows LO. The bar is vertical once either engine's N1 reaches 10.
void BlueElecPump() {
    if (SimFlags.DataInvalid1 != 0) {
        glamber();
        glTextCenter("XX", 15, -49, 0, 10);
        glGreen();
    } else if (On("HydElec1") && GetVar("HydFail2") == 0 && SimFlags.DataInvalid2 == 0) {
        if (BlueLost()) {
            glamber();
            glTextCenter("LO", 15, -49, 0, 10);
        } else {
            glGreen();
            if (Engines.Eng1N1 >= 10 || Engines.Eng2N1 >= 10)
                glLine(15, -40, 15, -58);
            else
                glLine(25, -49, 5, -49);
        }
    } else {
        glamber();
        // A fault, a lost bus or DataInvalid2 gives LO, except on the AC bus 2 code. DataInvalid2
        // also adds ELEC; otherwise an amber off bar.
        if (On("Hydelec1fault") || BlueLost() || SimFlags.DataInvalid2 != 0) {
            if (Ecam.AtaCode != kFailAcBus2Fault) glTextCenter("LO", 15, -49, 0, 10);
            if (SimFlags.DataInvalid2 != 0) glTextCenter("ELEC", 40, -32, 0, 10);
        } else {
            glLine(25, -49, 5, -49);
        }
    }
    glBox(5, -58, 25, -40);
}

// At most one OVHT, because at most one column's code can equal the current code.
void ReservoirOverheat() {
    const float xs[3] = {-50, 35, 117};
    for (int i = 0; i < 3; ++i) {
        if (Ecam.AtaCode != kFailHydGreenRsvrOvht + i) continue;
        glamber();
        glTextCenter("OVHT", xs[i], -120, 0, 9);
    }
}

}  // namespace

// An engine pump pressurises its side when switched on, with its fault variable zero, N1 above 12
// and its EngFailMask bit clear (1 for engine 1, 2 for engine 2).
PtuState PtuDirection() {
    if (!On("HydPTU") || On("HydPTUfault")) return PtuState::Idle;
    bool p1 = On("hydeng1") && GetVar("hydeng1fault") == 0 && Engines.Eng1N1 > 12 &&
              (Engines.EngFailMask & 1) == 0;
    bool p2 = On("hydeng2") && GetVar("hydeng2fault") == 0 && Engines.Eng2N1 > 12 &&
              (Engines.EngFailMask & 2) == 0;
    // An engine 1 code forces green unpressurised and yellow pressurised. An engine 2 code returns
    // green-drives-yellow before the comparison.
    if (Eng1Code(Ecam.AtaCode)) {
        p1 = false;
        p2 = true;
    }
    if (Eng2Code(Ecam.AtaCode)) return PtuState::GreenDrivesYellow;
    const bool py = On("hydelec2") || p2;
    // Equal sides give idle. For example, engine 1 running with engine 2 and the yellow electric
    // pump off gives p1 true and py false, so green drives yellow.
    if (py == p1) return PtuState::Idle;
    return py ? PtuState::YellowDrivesGreen : PtuState::GreenDrivesYellow;
}

int32_t ShownHydPressure(int32_t psi) {
    // Rounds down to 10 below 1000 and to 50 from 1000: 987 gives 980, 2987 gives 2950, and -15
    // gives -20.
    const int32_t step = psi < 1000 ? 10 : 50;
    return SaturateToInt32(std::floor(static_cast<double>(psi) / step) * step);
}

// All fixed column drawings come before the PTU and the numbers, so the black rectangles are under
// the digits. The PTU direction is computed once and shared by the symbol and the numbers. Each
// column's shift is applied inside a PushedMatrix scoped to its loop iteration.
void DrawHydPage() {
    Labels();
    YellowElecPump();
    glBlue();
    glText("PSI", -34, 52, 0, 10);
    glText("PSI", 49, 52, 0, 10);
    for (int i = 0; i < 3; ++i) {
        PushedMatrix column;
        glTranslatef(static_cast<float>(kColumnShift[i]), 0, 0);
        FirstColumn(i);
    }
    const PtuState state = PtuDirection();
    PtuSymbol(state);
    PtuSwing();
    for (int i = 0; i < 3; ++i) {
        PushedMatrix column;
        glTranslatef(static_cast<float>(kColumnShift[i]), 0, 0);
        SecondColumn(i, state);
    }
    SimFlags.DataInvalid1 != 0 ? glamber() : glWhite();
    glTextCenter(SimFlags.DataInvalid1 != 0 ? "XX" : "PTU", 58, 10, 0, 10);
    GreenEnginePump();
    YellowEnginePump();
    BlueElecPump();
    ReservoirOverheat();
}

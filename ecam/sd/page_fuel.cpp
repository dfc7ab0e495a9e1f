// The fuel page of the twin-engine type: tank quantities, pumps, LP and crossfeed valves
// with their feed lines, the APU feed, transfer arrows, fuel used, fuel flow and FOB.
#include <cmath>
#include <initializer_list>
#include <utility>

#include "core/failure_codes.h"
#include "core/sysvar_access.h"
#include "ecam/sd/fuel_page.h"
#include "ecam/sd/sd_page.h"

namespace {

// Compared with the raw Sim.FuelLeft and Sim.FuelRight values, before any unit factor is applied.
constexpr double kLowLevelPounds = 1650;

// The member guard is constructed before the body runs, so it saves the matrix before the
// translation and restores it when the group leaves scope.
struct Group {
    explicit Group(float dx, float dy) { glTranslatef(dx, dy, 0); }
    PushedMatrix saved;
};

// Rounds down to a multiple of 10: 1234 gives 1230 and -15 gives -20.
double Tens(double v) {
    return std::floor(v / 10) * 10;
}

// With invalid data 1 the valve is a plain green circle whatever its angle, and the caller then
// marks it XX.
void Valve(double x, double y, double angle) {
    Mygllinewidth(2);
    if (SimFlags.DataInvalid1 != 0) {
        glGreen();
        glCircle(x, y, 7);
        return;
    }
    glCircleOpts(x, y, 7, 1, angle, 2);
}

void InvalidMarks(std::initializer_list<std::pair<float, float>> at) {
    if (SimFlags.DataInvalid1 == 0) return;
    glamber();
    for (auto [x, y] : at) glTextCenter("XX", x, y, 0, 9);
}

void TankOutline() {
    glWhite();
    Mygllinewidth(3);
    glLine(-45, 90, -5, 100);
    glLine(77, 90, 37, 100);
    glMoveTo(-100, -60);
    for (auto [x, y] :
         {std::pair{-100, -30}, {-15, -10}, {45, -10}, {130, -30}, {130, -60}, {-100, -60}})
        glLineTo(x, y);
    glLine(-70, -60, -70, -24);
    glLine(100, -60, 100, -24);
    glLine(-20, -60, -17, -10);
    glLine(50, -60, 47, -10);
}

void ValvesAndFeed() {
    // The valve angles work out as follows: a cutoff of 0 gives 90 and a cutoff of 1 gives 0, and
    // the crossfeed angle is 90 times its open value.
    const int16_t lp1 = SaturateToInt16(90 * (1 - GetVar("cutoffl")));
    const int16_t lp2 = SaturateToInt16(90 * (1 - GetVar("cutoffr")));
    const double xfeed = 90 * GetSysVar("crossfeedopen");
    Valve(-57, 59, lp1);
    InvalidMarks({{-57, 59}, {-57, -18}, {-34, -18}, {5, -10}, {29, -10}, {64, -18}, {87, -18}});
    Valve(15, 30, xfeed);
    InvalidMarks({{17, 30}});
    Valve(88, 59, lp2);
    InvalidMarks({{88, 59}});
    // With invalid data 1 the feed lines and the APU feed are left out entirely.
    if (SimFlags.DataInvalid1 != 0) return;
    glGreen();
    Mygllinewidth(2);
    static constexpr float kFeed[][4] = {
        {-57, 30, -57, -11}, {-34, 9, -34, -11}, {-57, 52, -57, 30}, {-57, 66, -57, 72},
        {22, 30, 88, 30},    {-57, 30, 8, 30},   {88, 52, 88, 30},   {88, 30, 88, -11},
        {63, 9, 63, -11},    {88, 66, 88, 72},   {63, 9, 88, 9},     {-57, 9, -34, 9}};
    for (const auto& l : kFeed) glLine(l[0], l[1], l[2], l[3]);
    // Above 1 the APU feed has a feed line, green above 5 and amber above 1 up to 5; otherwise
    // only a white triangle is drawn, with no line.
    if (Systems.ApuN > 1) {
        Systems.ApuN > 5 ? glGreen() : glamber();
        glTriangle(-70, 30, -63, 26, -63, 35, 1);
        glLine(-63, 30, -57, 30);
    } else {
        glWhite();
        glTriangle(-69, 29, -63, 26, -63, 33, 1);
    }
}

// A pump box by its switch and fault variables; the first pumps of each wing lose power
// with AC bus 1 and in the emergency configuration, the centre pumps stop with an empty
// centre tank or flaps out.
void Pump(const std::string& name, double x, double y, bool firstWingPump, bool centre) {
    // opt and col come from the switch and fault variables, with col also raised by invalid data
    // 2; the wing and centre overrides below replace both values.
    const double fault = GetVar(name + "fault");
    int16_t opt = SaturateToInt16(GetSysVar(name));
    int16_t col = SaturateToInt16(SimFlags.DataInvalid2 + fault);
    const int32_t ata = Ecam.AtaCode;
    if (firstWingPump &&
        (ata == kFailAcBus1Fault || ata == kFailAcBus2Fault || SimFlags.DataInvalid2 != 0)) {
        opt = 3;
        col = 1;
    }
    // This override runs last, so for a centre pump it wins, and only the fault still colours the
    // box.
    if (centre && (Sim.FuelTank5 == 0 || RoundHalfEven(Sim.fsControlsOut1) != 0)) {
        opt = 0;
        col = SaturateToInt16(fault);
    }
    glBoxOpt(x, y, 16, 16, opt, col);
}

// The two layouts place the boxes differently, and only the older one draws feed lines up to y 2.
void CentrePumps() {
    Group g(0, 23);
    if (Settings.NewFuelSystem) {
        Pump("ctr1pump", -2, -40, false, true);
        Pump("ctr2pump", 17, -40, false, true);
        // The transfer symbols follow flags that nothing sets yet (see FuelXferFlags).
        if (Ecam.FuelXferFlags[2] != 0 && GetSysVar("ctr1pump") != 0) {
            glGreen();
            glLine(6, -56, 6, -66);
            glLine(-4, -66, 6, -66);
            glWhite();
            glLineWidth(1.0f);
            glTriangleR(-9, -66, 5, 3.5);
        }
        if (Ecam.FuelXferFlags[3] != 0 && GetSysVar("ctr2pump") != 0) {
            glGreen();
            glLine(25, -56, 25, -66);
            glLine(35, -66, 25, -66);
            glWhite();
            glLineWidth(1.0f);
            glTriangleR(40, -66, -5, 3.5);
        }
        return;
    }
    Pump("ctr1pump", -5, -35, false, true);
    Pump("ctr2pump", 19, -35, false, true);
    glGreen();
    glLine(3, -35, 3, 2);
    glLine(27, -35, 27, 2);
}

// The first pump of each wing passes true, so an AC bus failure code or invalid data 2 forces it
// to option 3 and colour 1.
void Pumps() {
    {
        Group g(0, 3);
        Pump("fwd1pump", -65, -17, true, false);
        Pump("fwd2pump", -42, -17, false, false);
    }
    CentrePumps();
    // This group lasts until the function ends, so the transfer triangles share the 3-unit shift.
    Group g(0, 3);
    Pump("aft1pump", 55, -17, true, false);
    Pump("aft2pump", 80, -17, false, false);
    glWhite();
    glLineWidth(1.0f);
    if (Ecam.FuelXferFlags[1] != 0) glTriangleR(101, -60, 5, 3.5);
    if (Ecam.FuelXferFlags[4] != 0) glTriangleR(-71, -60, -5, 3.5);
}

void FuelUsed(double f) {
    auto& used = Systems.FormLoadList1;
    // In kilograms the value is scaled by f before it is rounded down to tens; in pounds it is
    // only rounded.
    auto shown = [&](int i) { return Settings.Kgs ? Tens(used[i] * f) : Tens(used[i]); };
    glGreen();
    for (int i = 1; i <= FuelEngineCount(); ++i) {
        glTextCenter(WholeText(shown(i)), static_cast<float>(-58 + 145 * (i - 1)), 80, 0, 12);
        // Shared write: a negative fuel used is shown once, then starts again from 0.
        if (used[i] < 0) used[i] = 0;
    }
    // Shared write: the total of engines 1 and 2 in display units, for the other pages.
    used[0] = shown(1) + shown(2);
    // used[0] is already a multiple of 10, so Tens leaves it unchanged; a negative engine 1 or 2
    // value that the loop reset to 0 counts as 0 here.
    glTextCenter(WholeText(Tens(used[0])), 17, 82, 0, 12);
    const int32_t ata = Ecam.AtaCode;
    // The engine-failure bars are drawn only when EngWarmedUp is nonzero; each pair of lines
    // strikes out that engine's value and the total.
    if (Ecam.EngWarmedUp == 0) return;
    glamber();
    Mygllinewidth(2);
    if (ata == kFailEng1FailWindmill || ata == kFailEng1FailSeized) {
        for (float y : {79.0f, 75.0f}) {
            glLine(-43, y, -73, y);
            glLine(2, y, 32, y);
        }
    }
    if (ata == kFailEng2FailWindmill || ata == kFailEng2FailSeized) {
        for (float y : {79.0f, 75.0f}) {
            glLine(102, y, 72, y);
            glLine(2, y, 32, y);
        }
    }
}

struct Quantities {
    double leftOuter, leftInner, centre, rightInner;
    int32_t rightOuter, fob;
};

// Every tank is converted by f and rounded down to tens before FOB sums them, so FOB is itself a
// multiple of 10, saturated to the int32 range.
Quantities TankQuantities(double f) {
    Quantities q{};
    q.leftOuter = Tens(Sim.FuelTank1 * f);
    q.leftInner = Tens(Sim.FuelLeft * f);
    q.centre = Tens(Sim.FuelTank5 * f);
    q.rightInner = std::floor(Sim.FuelRight / 10 * f) * 10;
    q.rightOuter = SaturateToInt32(std::floor(Sim.FuelTank3 / 10 * f) * 10);
    q.fob = SaturateToInt32(q.leftOuter + q.leftInner + q.centre + q.rightInner + q.rightOuter);
    return q;
}

void QuantityTexts(const Quantities& q) {
    // Skipping every quantity during the fast-blink phase makes them flash while the low-level
    // alert is set.
    if (Ecam.FuelLowLevelAlert != 0 && Display.BlinkFast != 0) return;
    QuantityText(WholeText(q.leftOuter), -84, -42, 12);
    QuantityText(WholeText(q.leftInner), -39, -42, 12);
    if (SimFlags.DataInvalid2 != 0) {
        glGreen();
        glTextCenter("    0", 16, -48, 0, 12);
        glamber();
        glTextCenter("_____", 16, -49, 0, 12);
    } else {
        QuantityText(WholeText(q.centre), 16, -48, 12);
    }
    QuantityText(WholeText(q.rightInner), 70, -42, 12);
    QuantityText(WholeText(q.rightOuter), 115, -42, 12);
}

void FlowAndFob(const Quantities& q, double f) {
    // The combined flow is multiplied by f, divided by 600 and rounded down to tens: a sum of 3000
    // with f equal to 1 gives 50.
    const double flow = std::floor((Engines.Eng1FF + Engines.Eng2FF) * f / 600) * 10;
    if (Ecam.EngWarmedUp != 0) {
        glamber();
        glText("           XX", -106, -105, 0, 9);
    } else {
        glGreen();
        glText("           " + myFormat(flow, "    0"), -106, -105, 0, 9);
    }
    // FOB is replaced by XX on the emergency-configuration code or when there is no simulator
    // data.
    if (Ecam.AtaCode == kFailElecEmerConfig || NoSimData()) {
        glamber();
        glText("       XX", -95, -119, 0, 11);
    } else {
        glGreen();
        glText("       " + myFormat(Tens(q.fob), "    0"), -95, -119, 0, 11);
    }
}

void LowerLabels() {
    Group g(3, -5);
    glWhite();
    glText("F.FLOW", -99, -95, 0, 9);
    glText(" 1+2", -96, -105, 0, 9);
    glText("      :", -99, -105, 0, 9);
    glText("FOB  :", -99, -119, 0, 11);
    Mygllinewidth(3);
    glBox(-102, -121, -10, -110);
}

void LastLabels() {
    if (SimFlags.DataInvalid2 != 0) {
        glamber();
        Mygllinewidth(2);
        glLine(-101, -121, -101, -110);
        glLine(-101, -121, -79, -121);
    }
    glWhite();
    glText("APU", -87, 28, 0, 9);
    if (SimFlags.DataInvalid1 != 0) {
        glamber();
        glText("   XX", -84, 28, 0, 9);
    }
    // The engine numbers turn amber below an N1 of 10.
    Engines.Eng1N1 < 10 ? glamber() : glWhite();
    glText("1", -60, 87, 0, 12);
    Engines.Eng2N1 < 10 ? glamber() : glWhite();
    glText("2", 85, 87, 0, 12);
    glBlue();
    if (Settings.Kgs) {
        glText("KG", 12, 65, 0, 8);
        glText("                   KG", -99, -119, 0, 8);
        glText("                   KG/MIN", -99, -105, 0, 8);
    } else {
        glText("LB", 12, 65, 0, 10);
        glText("                   LB", -99, -119, 0, 8);
        glText("                   LB/MIN", -99, -105, 0, 8);
    }
}

void MainValues(const Quantities& q, double f) {
    glGreen();
    for (float x : {-51, -82, 83, 114}) glText("3", x, -70, 0, 9);
    glBlue();
    glText(Program.DegreeSign + "C", -70, -70, 0, 9);
    glText(Program.DegreeSign + "C", 95, -70, 0, 9);
    FuelUsed(f);
    QuantityTexts(q);
    FlowAndFob(q, f);
    glWhite();
    glText("F.USED", 3, 99, 0, 9);
    glText("  1+2", 0, 89, 0, 9);
}

}  // namespace

// ReadFuelExport runs before the quantities so they use this cycle's values, the transfer flags
// are set before Pumps reads them, and the last group stays open until the function ends.
void DrawFuelPage() {
    const double f = FuelUnitFactor();
    {
        Group title(-100, 0);
        glWhite();
        glText("FUEL", 0, 92, 0, 14);
        Mygllinewidth(2);
        glLine(0, 90, 30, 90);
    }
    // Shared writes: the tank values and the link result, as the data cycle keeps them.
    ReadFuelExport();
    const Quantities q = TankQuantities(f);
    // Page state: the inner-tank transfer arrows follow the low level of the inner tanks.
    Ecam.FuelXferFlags[1] = Sim.FuelRight < kLowLevelPounds ? -1 : 0;
    Ecam.FuelXferFlags[4] = Sim.FuelLeft < kLowLevelPounds ? -1 : 0;
    {
        Group main(0, -5);
        TankOutline();
        ValvesAndFeed();
    }
    Pumps();
    {
        Group main(0, -5);
        MainValues(q, f);
    }
    LowerLabels();
    Group main(0, -5);
    LastLabels();
}

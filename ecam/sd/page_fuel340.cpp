// The fuel page of the wide-body types: tank quantities, one column per engine with fuel
// used, feed line, LP valve and pumps, the centre pumps, the APU feed and the FOB. Apart
// from the values and the number of columns every symbol is drawn in one fixed state.
#include <cmath>
#include <utility>

#include "ecam/sd/fuel_page.h"
#include "ecam/sd/sd_page.h"

namespace {

void FixedDrawing() {
    glWhite();
    glText("FUEL", -128, 109, 0, 14);
    Mygllinewidth(2);
    glLine(-128, 107, -98, 107);
    glMoveTo(-129, -43);
    for (auto [x, y] :
         {std::pair{-129, -16}, {-9, 8}, {33, 8}, {152, -17}, {152, -43}, {-129, -43}})
        glLineTo(x, y);
    static constexpr float kDividers[][4] = {{-92, -9, -92, -43}, {-57, -2, -57, -26},
                                             {-14, -43, -8, 8},   {30, 8, 36, -43},
                                             {82, -3, 82, -26},   {115, -9, 115, -43}};
    for (const auto& l : kDividers) glLine(l[0], l[1], l[2], l[3]);
    glGreen();
    glText("7", -51, -88, 0, 11);
    glText("7", 80, -88, 0, 11);
    glBlue();
    const std::string unit = Program.DegreeSign + "C";
    glTextCenter(unit, -93, -50, 0, 9);
    glTextCenter(unit, 115, -50, 0, 9);
    glTextCenter(unit, 58, -111, 0, 9);
    glText(Settings.Kgs ? "KG" : "LB", -52, -119, 0, 10);
}

// Column i of an engine.
void EngineColumn(int i, double f) {
    auto& used = Systems.FormLoadList1;
    glWhite();
    glTextCenter(i, -81, 104, 0, 10);
    glGreen();
    glTextCenter(FiveDigits(std::floor(used[i] * f)), -82, 91, 0, 12);
    // Shared write: a negative fuel used is shown once, then starts again from 0.
    if (used[i] < 0) used[i] = 0;
    glGreen();
    // The feed line follows text output; it takes the width of the column's symbols.
    Mygllinewidth(1.5);
    glLine(-81, 20, -81, 56);
    glLine(-81, 69, -81, 79);
    glCircleOpts(-81, 64, 7, 1, 90, 1);
    if (i <= 2) {
        const float y = static_cast<float>(38 + 10 * (i - 1));
        glLine(-81, y, -65, y);
        glCircleOpts(-65, y, 7, 1, 0, 1);
    }
    glBoxOpts(-81, 13, 7, 1, 90, 2);
    glBoxOpts(-81, -5, 7, 1, 0, 2);
}

int32_t EngineColumns(double f) {
    PushedMatrix columns;
    const int count = FuelEngineCount();
    int32_t total = 0;
    if (count == 2) glTranslatef(45, 0, 0);
    for (int i = 1; i <= count; ++i) {
        EngineColumn(i, f);
        total = SaturateToInt32(total + Systems.FormLoadList1[i]);
        if (count > 2) {
            glTranslatef(45, 0, 0);
            if (i == 2) glTranslatef(50, 0, 0);
        } else {
            glTranslatef(90, 0, 0);
        }
    }
    return total;
}

void Quantities(double f) {
    const auto tens = [](double v) { return std::floor(v / 10) * 10; };
    const double q[5] = {tens(Sim.FuelTank1), tens(Sim.FuelLeft), tens(Sim.FuelTank5),
                         tens(Sim.FuelRight),
                         static_cast<double>(SaturateToInt32(tens(Sim.FuelTank3)))};
    static constexpr float kAt[5][2] = {{-111, -25}, {-57, -35}, {12, -35}, {74, -35}, {133, -25}};
    for (int k = 0; k < 5; ++k)
        QuantityText(WholeText(RoundHalfEven(q[k] * f)), kAt[k][0], kAt[k][1], 14);
    const int32_t fob = SaturateToInt32(q[0] + q[1] + q[2] + q[3] + q[4]);
    NoSimData() != 0 ? glamber() : glGreen();
    glText(NoSimData() != 0 ? "    XX" : myFormat(fob * f, "     0"), -95, -119, 0, 13);
}

}  // namespace

void DrawFuel340Page() {
    const double f = FuelUnitFactor();
    glWhite();
    PushedMatrix inner;
    glScalef(1 / 1.1f, 1 / 1.1f, 0);
    glTranslatef(10, -10, 0);
    FixedDrawing();
    const int32_t total = EngineColumns(f);
    glBoxOpts(2, -8, 7, 1, 1, 2);
    glBoxOpts(21, -8, 7, 1, 1, 2);
    glGreen();
    glLine(80, -76, -56, -76);
    glLine(11, -76, 11, -111);
    glCircleOpts(11, -97, 7, 1, 90, 1);
    glWhite();
    glBox(-4, -111, 28, -123);
    glText("FOB:", -124, -119, 0, 13);
    // Shared writes: the tank values and the link result, as the data cycle keeps them.
    ReadFuelExport();
    Quantities(f);
    glGreen();
    glTextCenter(FiveDigits(RoundHalfEven(total * f)), 12, 79, 0, 14);
    glWhite();
    glText("F.USED", -8, 88, 0, 12);
    glTextCenter("APU", -24, -89, 0, 12);
    glBlue();
    glTextCenter(Settings.Kgs ? "KGS" : "LBS", 11, 104, 0, 10);
}

// The fuel pages' shared reader of the link's tank quantities and their unit helpers.
#include <algorithm>

#include "core/link_calls.h"
#include "ecam/sd/fuel_page.h"
#include "ecam/sd/sd_page.h"

void ReadFuelExport() {
    double tanks[6] = {Sim.FuelTank1, Sim.FuelTank2, Sim.FuelTank3,
                       Sim.FuelTank4, Sim.FuelTank5, Sim.FuelTank6};
    // Shared writes: the tank values and the link result, as the data cycle keeps them.
    Program.LinkResult = LinkSeam().FuelEx(tanks);
    Sim.FuelTank1 = tanks[0];
    Sim.FuelTank2 = tanks[1];
    Sim.FuelTank3 = tanks[2];
    Sim.FuelTank4 = tanks[3];
    Sim.FuelTank5 = tanks[4];
    Sim.FuelTank6 = tanks[5];
}

double FuelUnitFactor() {
    return Settings.Kgs ? 0.4536 : 1;
}

int FuelEngineCount() {
    const int last = static_cast<int>(Systems.FormLoadList1.size()) - 1;
    return std::clamp<int>(SimFlags.EngineCount, 0, last);
}

std::string WholeText(double v) {
    return FormatNumber(v, "0");
}

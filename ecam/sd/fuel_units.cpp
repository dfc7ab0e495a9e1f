// What the two fuel pages share: the unit factor and the engines whose fuel used counts.
#include <algorithm>

#include "ecam/sd/fuel_page.h"
#include "ecam/sd/sd_page.h"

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

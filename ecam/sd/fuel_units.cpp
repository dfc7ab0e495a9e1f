// What the two fuel pages share: units, the engines whose fuel used counts, quantity texts.
#include <algorithm>
#include <cmath>

#include "ecam/ecam_layout.h"
#include "ecam/sd/fuel_page.h"
#include "ecam/sd/sd_page.h"

// 0.4536 turns pounds into kilograms.
double FuelUnitFactor() {
    return Settings.Kgs ? 0.4536 : 1;
}

// The result is bounded by the last index of FormLoadList1, so a loop up to it stays inside that
// array.
int FuelEngineCount() {
    const int last = static_cast<int>(Systems.FormLoadList1.size()) - 1;
    return std::clamp<int>(EcamEngineCount(), 0, last);
}

std::string WholeText(double v) {
    return FormatNumber(v, "0");
}

std::string FiveDigits(double v) {
    return (v < 0 ? "-" : "") + FormatDigits(std::fabs(v), 5);
}

void QuantityText(const std::string& text, float x, float y, double size) {
    // The check returns first, so the given text is never drawn while NoSimData is non-zero.
    if (NoSimData() != 0) {
        glamber();
        glTextCenter("XX", x, y, 0, size);
        return;
    }
    glGreen();
    glTextCenter(text, x, y, 0, size);
}

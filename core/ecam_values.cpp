/*
 * Turns raw oil words into shown oil values and moves cabin zone temperatures towards targets,
 * writing to the shared Systems state. Each shown value eases towards its target by a fixed
 * fraction per call, so calling twice in a cycle would move it twice. The OncePerCycle forms
 * compare a stored serial with Program.CycleSerial to prevent that.
 */
#include "core/ecam_values.h"

#include <algorithm>

#include "core/failure_codes.h"
#include "core/state/ecam_state.h"
#include "core/state/program_state.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "core/systems_logic.h"
#include "core/sysvar_access.h"

namespace {

// The engine's fixed scatter as a factor: 1 + offset / 20.
double Scatter(int engine) {
    return 1 + Systems.EngScatter[static_cast<size_t>(engine)] / 20;
}

// A failure's value when the failure carries one (999 = none).
bool FailureValue(int32_t code) {
    return Ecam.AtaCode == code && Ecam.AtaMode != 999;
}

void ConvertRawOil() {
    auto& s = Systems;
    // Set before the scaling below, so the forced raw 18500 becomes about 158 where a raw 16384
    // gives 140.
    if (Ecam.FailureCode == kFailNumEng1OilTempHigh) s.Oil1 = 18500;
    if (Ecam.FailureCode == kFailNumEng2OilTempHigh) s.Oil3 = 18500;
    s.OilExtra5 = s.OilExtra5 / 16384 * 17.3;
    s.OilExtra6 = s.OilExtra6 / 16384 * 17.3;
    const double pressureDivisor = SimFlags.SimVersionAbove7 ? 4 : 1;
    // A raw 8192 gives 130, then 32.5 when the simulator flag divides by 4, then 39.
    s.Oil2 = s.Oil2 / 16384 * 260 / pressureDivisor * 1.2;
    s.Oil4 = s.Oil4 / 16384 * 260 / pressureDivisor * 1.2;
    s.Oil1 = s.Oil1 / 16384 * 140;
    s.Oil3 = s.Oil3 / 16384 * 140;
}

void OilQuantities() {
    auto& s = Systems;
    if (FailureValue(kFailEng1OilQty)) s.OilExtra5 = Ecam.AtaMode;
    if (FailureValue(kFailEng2OilQty)) s.OilExtra6 = Ecam.AtaMode;
    // Each call moves the shown quantity a fifteenth of the gap: from 13 towards 10 it becomes
    // 12.8.
    s.Eng1OilQty += (s.OilExtra5 - s.Eng1OilQty) / 15;
    s.Eng2OilQty += (s.OilExtra6 - s.Eng2OilQty) / 15;
}

void OilTemperatures() {
    auto& s = Systems;
    if (Ecam.FireStatus == 51) s.Oil1 = 131;
    if (Ecam.FireStatus == 52) s.Oil3 = 131;
    s.Oil1 *= Scatter(1), s.Oil3 *= Scatter(2), s.Oil5 *= Scatter(3), s.Oil7 *= Scatter(4);
    if (FailureValue(kFailEng1OilTemp)) s.Oil1 = Ecam.AtaMode;
    if (FailureValue(kFailEng2OilTemp)) s.Oil3 = Ecam.AtaMode;
    // Applied after the failure value, so a quantity below 4 wins over it.
    if (s.Eng1OilQty < 4) s.Oil1 = 150;
    if (s.Eng2OilQty < 4) s.Oil3 = 150;
    s.Eng1OilTemp += (s.Oil1 - s.Eng1OilTemp) / 20;
    s.Eng2OilTemp += (s.Oil3 - s.Eng2OilTemp) / 20;
}

void OilPressures() {
    auto& s = Systems;
    s.Oil2 *= Scatter(1), s.Oil4 *= Scatter(2), s.Oil6 *= Scatter(3), s.Oil8 *= Scatter(4);
    if (FailureValue(kFailEng1OilPress)) s.Oil2 = Ecam.AtaMode;
    if (FailureValue(kFailEng2OilPress)) s.Oil4 = Ecam.AtaMode;
    if (s.Eng1OilQty < 4) s.Oil2 = 129;
    if (s.Eng2OilQty < 4) s.Oil4 = 129;
    // Eased by a twentieth of the gap, then capped at 200.
    s.Eng1OilPress = std::min(s.Eng1OilPress + (s.Oil2 - s.Eng1OilPress) / 20, 200.0);
    s.Eng2OilPress = std::min(s.Eng2OilPress + (s.Oil4 - s.Eng2OilPress) / 20, 200.0);
}

}  // namespace

void EngineOilValues() {
    OilProc(1);
    ConvertRawOil();
    OilQuantities();
    OilTemperatures();
    OilPressures();
}

void EngineOilValuesOncePerCycle() {
    if (Systems.OilCycleSerial == Program.CycleSerial) return;
    Systems.OilCycleSerial = Program.CycleSerial;
    EngineOilValues();
}

void CabinZoneTemperatures() {
    static const char* const kSelectors[7] = {"",        "CockPitTemp", "FwdTemp",   "AftTemp",
                                              "MidTemp", "CargoTemp",   "CargoTempB"};
    auto& s = Systems;
    // Index 0 of both arrays and of kSelectors is left unused.
    for (size_t i = 1; i <= 6; ++i) {
        // Selector positions 0 to 6 give 16 to 28 deg C; 22 without the systems companion.
        s.CabinZoneTargets[i] =
            SimFlags.SystemsData1 == 0 ? 22 : 22 + (GetSysVar(kSelectors[i]) - 3) * 2;
        // A zone below 10 starts from the total air temperature, at least 10, before ApuProc moves
        // it.
        if (s.CabinZoneTemps[i] < 10) s.CabinZoneTemps[i] = std::max(Sim.TotalAirTemp, 10.0);
        ApuProc(s.CabinZoneTemps[i], s.CabinZoneTargets[i], ".1");
    }
}

void CabinZoneTemperaturesOncePerCycle() {
    if (Systems.CabinCycleSerial == Program.CycleSerial) return;
    Systems.CabinCycleSerial = Program.CycleSerial;
    CabinZoneTemperatures();
}

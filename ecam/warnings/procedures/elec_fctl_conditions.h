#pragma once
// Conditions, lines and state steps shared by the emergency configuration, IDG, AC bus and
// flight-control computer procedures: the page step, the autopilot and auto-thrust
// disconnect commands, the push-button cycle counters and the flight-control law by gear.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/autopilot_command.h"
#include "core/convert.h"
#include "core/state/auto_flight.h"
#include "core/state/ecam_state.h"
#include "core/state/sim_data.h"
#include "core/state/systems_state.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/markup.h"
#include "ecam/warnings/procedure_table.h"
#include "ecam/warnings/procedures/procedure_conditions.h"

namespace elec_fctl {

using proc::Both;
using proc::CodeKey;
using proc::Flag;
using proc::PageLimit;

inline int32_t Step() {
    return Ecam.EcamPageStep;
}

// While the crew is on a page before the given one.
inline ProcCondition StepBelow(int32_t page) {
    return [page] { return Flag(Step() < page); };
}
inline ProcCondition StepIs(int32_t page) {
    return [page] { return Flag(Step() == page); };
}

inline double ApEngaged() {
    return Flag(Sim.ApMaster != 0);
}
inline double ApDisengaged() {
    return Flag(Sim.ApMaster == 0);
}
inline double AthrActive() {
    return Flag(AutoFlight.FmaModeA != 0);
}
inline double GearDown() {
    return Flag(Sim.fsControlsOut7 > 1000);
}
inline double GearNotDown() {
    return Flag(Sim.fsControlsOut7 <= 1000);
}
// The thrust-lever supervision has not seen the levers move nor the auto-thrust engage.
inline double ThrustLeversNotMoved() {
    return Flag(Ecam.AthrLeverState < 2);
}

// A dotted checklist line of width 31 with its colour prefix and its closing literal.
inline std::string Dotted(const std::string& prefix, const std::string& item,
                          const std::string& value, const std::string& end) {
    return prefix + DotText(item, value, 31) + end;
}

inline ProcEffect CommandWrite(int32_t value, bool flush) {
    return {.kind = ProcEffect::Kind::SimWrite,
            .value = value,
            .offset = kApCommandOffset,
            .flush = flush};
}
// The red AP OFF line stands; the repeated AP-off aural runs until it is acknowledged.
inline ProcEffect ApOffShown() {
    return {.kind = ProcEffect::Kind::Run, .run = [] { Ecam.ApOffWarnShown = -1; }};
}
// The law the computers fall back to: DIRECT once the gear is out of its up position, else
// ALTN; published while the crew is on a page before the given one.
inline ProcEffect LawByGear(int32_t beforePage) {
    return {.kind = ProcEffect::Kind::Run, .run = [beforePage] {
                if (Step() < beforePage)
                    AutoFlight.ControlLaw = GearDown() != 0 ? "DIRECT" : "ALTN";
            }};
}

// Counts a change of a watched push-button or computer state and remembers the new value.
template <size_t N>
void CountChange(std::array<int16_t, N>& count, std::array<int16_t, N>& last, size_t i,
                 double value) {
    if (last[i] != value && count[i] < INT16_MAX) ++count[i];
    last[i] = SaturateToInt16(value);
}
inline void CountGeneratorCycles() {
    CountChange(Ecam.GenCycleCount, Ecam.GenLastState, 1, GetVar("gen1"));
    CountChange(Ecam.GenCycleCount, Ecam.GenLastState, 2, GetVar("gen2"));
}
inline void CountFacCycles() {
    CountChange(Ecam.CompCycleCount, Ecam.CompLastState, 1, Systems.FacState[1]);
    CountChange(Ecam.CompCycleCount, Ecam.CompLastState, 2, Systems.FacState[2]);
}

}  // namespace elec_fctl

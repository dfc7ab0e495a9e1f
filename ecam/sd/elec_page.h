#pragma once
// The two halves of the electrical page: the generators (page_elec.cpp) and, in the same
// body frame, the bus network (elec_bus_network.cpp), which restores that frame at its end.
#include <cstdint>

#include "core/failure_codes.h"
#include "core/state/ecam_state.h"

// The AC bus 1 failures: AC 1 is powered without its feed line and shown amber.
inline bool Ac1Fault() {
    return Ecam.AtaCode == kFailAcBus1Fault || Ecam.AtaCode == kFailAcBus2Fault;
}

// The generator and bus-tie switches as the page draws them: a copy of the shared switches in
// which a disconnected drive or a generator fault takes that generator off, and the GEN 2 and
// bus-tie failure the bus tie, for this frame only.
struct ElecSwitches {
    int16_t gen1 = 0, gen2 = 0, bustie = 0;
};

// ratManOn: the rounded "ratmanon" value that the generator half read in this frame; sw: the
// switches as the generator half left them.
void DrawElecBusNetwork(int16_t ratManOn, ElecSwitches sw);

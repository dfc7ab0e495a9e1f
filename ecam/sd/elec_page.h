#pragma once
// The two halves of the electrical page: the generators (page_elec.cpp) and, in the same
// body frame, the bus network (elec_bus_network.cpp), which restores that frame at its end.
#include <cstdint>

// Failure number of the systems companion: GEN 2 and bus tie failed.
inline constexpr int32_t kGen2AndBusTieFailed = 92;

// ratManOn: the rounded "ratmanon" value that the generator half read in this frame.
void DrawElecBusNetwork(int16_t ratManOn);

#pragma once
// The ECAM's drawing layout, worked out per call from the aircraft type, the engine count
// and the wide-twin flag that the data cycle sets for every two-engine type. A four-engine
// type is drawn as a wide-body, without changing the type's own flags.
#include "core/state/sim_data_flags.h"
#include "core/state/type_data.h"

// The engine count the ECAM draws: a three-engine type is drawn as four engines.
inline int EcamEngineCount() {
    return SimFlags.EngineCount == 3 ? 4 : SimFlags.EngineCount;
}
// The wide-twin layout of the engine and slats/flaps pictures.
inline bool EcamTwinLayout() {
    return TypeData.IsA330 || SimFlags.IsA330 != 0;
}
// The wide-body layout: four engines, the larger page table, shifted memo areas.
inline bool EcamWideLayout() {
    return TypeData.IsWidebody || EcamEngineCount() == 4;
}

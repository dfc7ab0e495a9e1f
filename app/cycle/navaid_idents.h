#pragma once
// Radio-navigation values that the first half of the data cycle prepares for the ND and
// the PFD: the idents of the tuned navaids, their radials, flags and DME distances from the
// program's own navaid database, the plan display's centre waypoint published by a
// companion, and the simulated storm cell.
#include <cstdint>

// Idents of NAV1, NAV2 and the ADF as the simulator reports them.
void ShowDataNavaidIdents();
// While the program runs its own navaid search: radials, TO/FROM flags, idents, the ADF
// bearing and the DME texts of the stations it found.
void ShowDataNavaidBearings();
// The plan centre for this side; a centre moved in both directions rebuilds the plan.
void ShowDataPlanCentre();
// The storm cell: built 32 nm ahead when the simulation is switched on.
void ShowDataStormCell();

// Display list of the storm cell.
inline constexpr int32_t kStormList = 18882;

#pragma once
// What the hydraulic page decides before it draws: the power transfer unit's state and the
// pressure as the page shows it.
#include <cstdint>

enum class PtuState { Idle, YellowDrivesGreen, GreenDrivesYellow };

// From the PTU and pump switches, the engines and the active failure code.
PtuState PtuDirection();
// A pressure in psi rounded down to a multiple of 10 below 1000 psi, of 50 from there on.
int32_t ShownHydPressure(int32_t psi);

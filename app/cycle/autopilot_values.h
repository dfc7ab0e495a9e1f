#pragma once
// Data-cycle steps that keep the altitude plausible and read the altitude and attitude
// extras, the tuned localiser, the slip ball and the autopilot selections.

// Altitude beyond 70000 ft or below -1000 ft returns to its value at the start of the cycle.
void ShowDataAltitudePlausibility();
// GPS altitude, load factor and the simulator's frame rate (fsExtras, fsAnglesEx).
void ShowDataAltitudeExtras();
// Localiser position and course, slip ball and angle of attack (fsILS, fsSlipAoA).
void ShowDataIlsSlip();
// Counts the cycles that bring fresh simulator data.
void ShowDataUpdateCounter();
// Autopilot selections, OnGround, and the altitude and selection limits.
void ShowDataAutopilot();

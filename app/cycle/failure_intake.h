#pragma once
// Intake of the systems state in the first half of the data cycle: the active failure code
// and the states derived from it, battery switches and currents, generators, the display
// computer switching, the inertial alignment flags and the simulator clock.

// Battery switches, right after the poll, while the systems companion runs.
void ShowDataBatterySwitches();
// Failure code and its derived states, while connected.
void ShowDataFailureIntake();
// The flight-management companion's extras word, then the electrical and alignment states.
void ShowDataElectricalStates();
// The simulator clock word.
void ShowDataSimClock();

// Clears the intake's own change-detection state.
void ResetFailureIntake();

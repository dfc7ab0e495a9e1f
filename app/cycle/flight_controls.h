#pragma once
// Data-cycle steps of the flight controls, brakes, external throttle block, temperature and
// fuel tanks.

// Parking-brake debounce, flap-lever movement and rudder on the ground, on the values of
// the previous cycle (before this cycle's reads).
void ShowDataFlightControls();
// Reads the controls, the control inputs, the engines and their lever words (fsControls,
// fsControlsIn, fsTrimEx, fsRudderEx, fsAxis, fsEngines, fsEngines34, fsEnginesFlags,
// fsStarterFlags).
void ShowDataControlsEngines();
// The trim, rudder and control-axis words (fsTrimEx, fsRudderEx, fsAxis) that the attitude
// display and the F/CTL page draw from; a closed link leaves the last values.
void ReadTrimRudderAxes();
// Autobrake, external throttle mode, total air temperature and control-input limits.
void ShowDataBrakesThrottle();

// The rudder input from the pedal word 0x0C0A when the simulator gives none. Run every
// cycle before the frame, so the F/CTL page and the page choice read it filled.
void RudderFromPedals();
// Fuel tanks (fsFuelEx) and the gross weight shown.
void ReadFuelTanks();

#pragma once
// Display brightness from the dimmer companion, read once per data cycle.

// Copies the six dimmer values of the link's last poll into Sim.qoDimmerOut1..6.
void ShowDataDimmer();

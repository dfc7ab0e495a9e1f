#pragma once
// The flight-director command computation: roll and pitch laws, take-off and go-around,
// the held pitch target, the stand-alone pitch word and, in the simulator variant, the
// simulator's own commands. Reads and writes FD (core/state/flight_director.h).

// One computation; the attitude display calls it once per frame for the side whose
// flight director is on.
void FDProc();

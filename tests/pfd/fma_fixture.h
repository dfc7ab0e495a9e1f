#pragma once
// Records the flight mode annunciator reads, reset to start values with the text table
// filled as at start-up, and builders for the usual flight situations.
#include "app/startup/fma_fill.h"
#include "core/state/auto_flight.h"
#include "core/state/cdu_data.h"
#include "core/state/ecam_state.h"
#include "core/state/fma_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "core/state/type_data.h"

inline void ResetFmaRecords() {
    AutoFlight = {};
    FmaState = {};
    Sim = {};
    SimFlags = {};
    Settings = {};
    Ecam = {};
    CduData = {};
    TypeData = {};
    Systems = {};
    FillFmaText();
}

// Modes from the autopilot companion, flight directors on, levers in CL, thrust
// reduction at 1500 ft.
inline void CompanionFlight() {
    Settings.ApVariant = -1;
    AutoFlight.FDOn = AutoFlight.FD1On = AutoFlight.FD2On = -1;
    AutoFlight.ThrustDetent = 2;
    AutoFlight.AirbusExtra5Low = AutoFlight.AirbusExtra5High = 2;
    CduData.ThrustReductionAlt = 1500;
    Sim.Eng1N1Raw = Sim.Eng2N1Raw = 85;
}

// Cruise at FL350 with AP1, SPEED, ALT and NAV.
inline void CompanionCruise() {
    CompanionFlight();
    Sim.Altitude = Sim.ApAltitude = 35000;
    Sim.RadioAltSmooth = Sim.RadioAlt = 35000;
    Sim.IAS = 280;
    AutoFlight.FmaModeA = 3;
    AutoFlight.FmaModeB = 2;
    AutoFlight.FmaModeC = 1;
    AutoFlight.FmaModeD = 8;
}

// Standing on the runway, levers at TOGA, flaps out, V2 known, SRS and RWY.
inline void CompanionTakeoff() {
    CompanionFlight();
    Sim.OnGround = -1;
    AutoFlight.ThrustDetent = 0;
    AutoFlight.AirbusExtra5Low = AutoFlight.AirbusExtra5High = 0;
    AutoFlight.FmaModeA = 1;
    AutoFlight.FmaModeB = 7;
    AutoFlight.FmaModeC = 2;
    AutoFlight.FmaModeD = 7;
    Sim.fsControlsOut1 = 1;
    Sim.fsNavsOut1 = 1;
    TypeData.V2Speed = 140;
}

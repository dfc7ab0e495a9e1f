#pragma once
// The procedure blocks of each group of failures, one stretch per file of this folder,
// in the order procedure_chain.cpp runs them.
#include "ecam/warnings/procedure_table.h"

// Before the second handler.
ProcStretch FuelOilPackProcedures();       // wing tanks, oil, packs, pumps, fire tests
ProcStretch EngineFireProcedures();        // engine 1 and 2 fire
ProcStretch ApuFireGroundProcedures();     // fire-test page, APU fire, ground configuration
ProcStretch FadecThrustLeverProcedures();  // FADEC, thrust-lever supervision, AP OFF aurals
ProcStretch BleedLeakIrProcedures();       // bleed leaks, IR faults
ProcStretch GeneratorCargoProcedures();    // generators, cargo smoke
ProcStretch EmerConfigIdgProcedures();     // emergency configuration, IDG overheat
ProcStretch AcBusProcedures();             // AC bus 1, AC bus 2
ProcStretch FacFcuSecProcedures();         // FAC, FCU, SEC
// The second handler.
ProcStretch AirDataProcedures();  // ADR, attitude, heading, radio altimeter
ProcStretch
AvionicsHydFuelFctlProcedures();  // avionics smoke, reservoirs, slats/flaps, pumps, ELAC
// After the second handler.
ProcStretch EprCabinPackAthrProcedures();     // EPR mode, cabin pressure, pack overheat, A/THR
ProcStretch HydDoubleLossProcedures();        // G+Y, G+B
ProcStretch EngineGearApuOxygenProcedures();  // engine failure, gear, APU, oxygen, locks
ProcStretch ComputerStartCabinProcedures();   // FWC/SDAC/DMC, start faults, cabin pressure

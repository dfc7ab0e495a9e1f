#pragma once
// Fixture of the fuel, oil, pack and fire procedure tests: the golden harness on records
// reset for each row, with every tank pump on and the brake accumulator charged, so that
// no caution the row does not ask for joins its text.
#include "core/state/auto_flight.h"
#include "core/state/engine_data.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "procedure_golden.h"

class FireFuelProcedures : public ProcedureGolden {
  protected:
    void ResetForRow() override {
        Sim = {};
        SimFlags = {};
        Engines = {};
        Systems = {};
        AutoFlight = {};
        ProcedureGolden::ResetForRow();
        for (const char* pump : {"fwd1pump", "fwd2pump", "aft1pump", "aft2pump"}) Put(pump, 1);
        Put("brakeaccupress", 3000);
    }
    // One warning pass: the text and the keys start empty, as the warning area leaves them.
    static void Pass() {
        Ecam.EcamMsgText.clear();
        Ecam.CurWarningKey.clear();
        Ecam.CurAlertKey.clear();
        AtaHandle();
    }
};

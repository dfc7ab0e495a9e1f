#pragma once
// Golden fixture of the emergency configuration, IDG, AC bus and flight-control computer
// procedures: each row starts from reset records with the failure clock started by a frame
// without a failure (which also clears the procedures' latches), and may check the page
// step the call leaves, since these procedures hold it back or move it on.
#include <string>
#include <utility>
#include <vector>

#include "core/failure_codes.h"
#include "core/state/auto_flight.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "ecam/warnings/markup.h"
#include "procedure_golden.h"

// A golden row with the page step expected after the call.
struct StepGoldenRow {
    ProcGoldenRow golden;
    int32_t stepAfter = 1;
};

class ElecFctlGolden : public ProcedureGolden {
  protected:
    void ResetForRow() override {
        Sim = {};
        SimFlags = {};
        AutoFlight = {};
        Systems = {};
        ProcedureGolden::ResetForRow();
        AtaHandle();
        const double failureStart = Ecam.FailureStartTime;
        ProcedureGolden::ResetForRow();
        Ecam.FailureStartTime = failureStart;
    }

    void CheckStepRows(const std::vector<StepGoldenRow>& rows) {
        for (const StepGoldenRow& row : rows) {
            CheckRows({row.golden});
            EXPECT_EQ(Ecam.EcamPageStep, row.stepAfter) << row.golden.name;
        }
    }

    // Starts a failure as a row does, without calling the chain yet.
    void Start(int32_t code) {
        ResetForRow();
        Ecam.AtaCode = code;
    }
    bool TextHas(const std::string& part) const {
        return Ecam.EcamMsgText.find(part) != std::string::npos;
    }
    // One frame of the shipped chain, with the writes and aurals of that frame only.
    void Call() {
        link.writes.clear();
        link.requests = 0;
        Ecam.SoundQueue.clear();
        AtaHandle();
    }
};

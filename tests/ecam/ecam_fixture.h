#pragma once
// Fixtures of the ECAM tests: the records reset, the shipped system-variable map in a fresh
// folder, a fake link recording every write and a monotonic clock the test moves.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/fake_link.h"
#include "core/in_temp_folder.h"
#include "core/state/auto_flight.h"
#include "core/state/cdu_data.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/engine_data.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/sys_var_state.h"
#include "core/state/systems_state.h"
#include "core/state/type_data.h"
#include "core/sysvar_access.h"
#include "core/sysvar_map.h"

inline void ResetEcamRecords() {
    Sim = {};
    SimFlags = {};
    Ecam = {};
    Display = {};
    Engines = {};
    Systems = {};
    Program = {};
    Layout = {};
    TypeData = {};
    CduData = {};
    AutoFlight = {};
    SysVars = {};
    Settings = {};
}

class EcamTest : public InTempFolder {
  protected:
    void SetUp() override {
        InTempFolder::SetUp();
        std::filesystem::copy_file(LUMENFOLD_SOURCE_DIR "/data/sysvarbase.txt", "sysvar.txt");
        ResetEcamRecords();
        Program.LinkConnected = true;
        SimFlags.EngineCount = 2;
        SimFlags.IsA330 = -1;  // the wide-twin layout the data cycle sets for two engines
        SetMonotonicClock([this] { return now_; });
    }
    // The clock reads this fixture, so it must not outlive it.
    void TearDown() override {
        SetMonotonicClock(nullptr);
        InTempFolder::TearDown();
    }

    // Sets a system variable as the simulator would show it: written through the link and
    // copied into the mirror as the next page fetch would.
    void Var(const std::string& name, double value) {
        SetVar(name, value);
        const SysVarDef* def = LookupSysVar(name);
        if (def && def->offset > 0 && def->size <= 8)
            std::memcpy(SysVars.SimPages.data() + def->offset, link.space.data() + def->offset,
                        static_cast<size_t>(def->size));
        link.writes.clear();
    }
    void Advance(double seconds) { now_ += seconds; }

    // The values written at an offset, in order, by kind ('B', 'I', 'D').
    std::vector<double> WritesAt(int32_t offset, char kind) const {
        std::vector<double> v;
        for (const auto& w : link.writes)
            if (w.offset == offset && w.kind == kind) v.push_back(w.value);
        return v;
    }

    FakeLink link;
    double now_ = 5000;
};

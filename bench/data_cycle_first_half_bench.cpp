// Cost of the data cycle's first-half steps (conditioning, failure intake, remote words,
// system-variable files, idents, throttle learning) and of the companion-data scan per
// cycle, against simhost in a process of its own: the steps alone, and one poll followed by
// the steps. BM_PollOnly (data_cycle_bench.cpp) times the poll alone. The library's pauses
// around the exchange are set to 0 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/cycle/companion_scan.h"
#include "app/cycle/failure_intake.h"
#include "app/cycle/flight_data_conditioning.h"
#include "app/cycle/navaid_idents.h"
#include "app/cycle/sysvar_files.h"
#include "app/cycle/throttle_learning.h"
#include "app/input/remote_keys.h"
#include "core/clock.h"
#include "core/link_binder.h"
#include "core/state/program_state.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/sysvar_access.h"
#include "support/program_records.h"
#include "support/simhost_process.h"
#include "support/temp_dir.h"

namespace {

struct ConnectedLink {
    TempDir dir;
    SimhostProcess simhost;
    bool ready = false;

    ConnectedLink() {
        setenv("LUMVEX_POLL_PAUSE_MS", "0", 1);
        setenv("LUMENFOLD_RUNTIME_DIR", dir.path().c_str(), 1);
        std::filesystem::current_path(dir.path());
        std::filesystem::copy_file(std::string(LUMENFOLD_SOURCE_DIR) + "/data/sysvarbase.txt",
                                   dir.path() / "sysvar.txt");
        std::string error;
        if (!simhost.start(LUMENFOLD_BIN_DIR, dir.path().string(), {}, &error)) return;
        Link::UseLibrary(std::string(LUMENFOLD_BIN_DIR) + "/liblumvex.so");
        const double open = 1;
        ready = Link::fsInitialize(&open) == 0;
        Program.LinkConnected = ready;
    }
    // Starts a benchmark afresh: the program's records at their start values and the link
    // opened anew to this host, in its folder, whatever another benchmark of the process
    // left (its records, its asked data groups, the link opened elsewhere or marked lost).
    bool resume() {
        if (!ready) return false;
        ResetProgramRecords();
        ResetSysVarFiles();
        const double close = 0;
        Link::fsInitialize(&close);
        setenv("LUMVEX_POLL_PAUSE_MS", "0", 1);
        setenv("LUMENFOLD_RUNTIME_DIR", dir.path().c_str(), 1);
        std::filesystem::current_path(dir.path());
        const double open = 1;
        Program.LinkConnected = Link::fsInitialize(&open) == 0;
        return Program.LinkConnected;
    }
};

ConnectedLink& Connection() {
    static ConnectedLink link;
    return link;
}

int32_t Poll() {
    double o[13];
    return Link::fsReadData(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9],
                            &o[10], &o[11], &o[12]);
}

// The first half's steps of this work in their cycle order, then the scan.
void StepsOfOneCycle() {
    ShowDataSysVarDefaults();
    ShowDataNetDirRefresh();
    ShowDataAirspeedHold();
    ShowDataBatterySwitches();
    ShowDataUnreliableAirspeed();
    ShowDataWindshearLoss();
    ShowDataAltitudeClip();
    ShowDataThrottlesWeights();
    ShowDataFailureIntake();
    ShowDataVerticalSpeed();
    ShowDataConditioning();
    ShowDataPlanCentre();
    ShowDataOtherSideAltitude();
    ShowDataStateFlags();
    ShowDataRemoteKeys();
    ShowDataSystemsCompanion();
    ShowDataAccelerations();
    ShowDataStandAlone();
    ShowDataAirspeedLimit();
    ShowDataStormCell();
    ShowDataQuitByPosition();
    ShowDataTrueAirspeedHold();
    ShowDataElectricalStates();
    ShowDataSimClock();
    ShowDataNavaidIdents();
    ShowDataThrottleLearning();
    Scan500_Timer();
}

bool Connected(benchmark::State& state) {
    if (Connection().resume()) return true;
    state.SkipWithError("simhost or the link library is not available");
    return false;
}

void BM_FirstHalfStepsOnly(benchmark::State& state) {
    if (!Connected(state)) return;
    Sim.Latitude = 47.5;
    StepsOfOneCycle();  // the readers ask for their data groups
    Poll();
    Poll();
    for (auto _ : state) StepsOfOneCycle();
}

void BM_PollAndFirstHalfSteps(benchmark::State& state) {
    if (!Connected(state)) return;
    Sim.Latitude = 47.5;
    int32_t failed = 0;
    for (auto _ : state) {
        failed += Poll() != 0;
        StepsOfOneCycle();
    }
    state.counters["failed"] = failed;
}

// The steps more than 20 s after start, when the system-variable defaults are due, in a
// folder without a defaults file (the file's absence is what the step keeps checking).
void BM_FirstHalfStepsDefaultsDue(benchmark::State& state) {
    if (!Connected(state)) return;
    Sim.Latitude = 47.5;
    ResetSysVarFiles();
    const double start = MonotonicSeconds();
    SetMonotonicClock([start] { return start; });
    StepsOfOneCycle();  // stamps the start of the wait
    SetMonotonicClock([start] { return start + 30; });
    Poll();
    Poll();
    for (auto _ : state) StepsOfOneCycle();
    SetMonotonicClock(nullptr);
    ResetSysVarFiles();
}

BENCHMARK(BM_FirstHalfStepsOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PollAndFirstHalfSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstHalfStepsDefaultsDue)->Unit(benchmark::kMicrosecond);

}  // namespace

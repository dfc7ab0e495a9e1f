// Cost of the data cycle's second-half steps (altitude and autopilot values, controls,
// engines, panels and command word, radio navigation, wind and track) per cycle: one poll
// alone, the steps alone, and one poll followed by the steps, against simhost served on a
// thread, in a folder holding the shipped system-variable map. The difference between the
// first and the last is what the steps add to a cycle, their larger exchange included. The
// library's pauses around the exchange are set to 0 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/cycle/autopilot_values.h"
#include "app/cycle/engine_values.h"
#include "app/cycle/flight_controls.h"
#include "app/cycle/panel_words.h"
#include "app/cycle/radio_navigation.h"
#include "core/link_binder.h"
#include "core/state/program_state.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "simhost/sim_host.h"
#include "support/program_records.h"
#include "support/temp_dir.h"

namespace {

// An installation folder holding the shipped system-variable map, and the host.
struct LinkedHost {
    TempDir runtime;
    SimHost host;
    bool ready = false;
    LinkedHost() {
        std::filesystem::copy_file(
            std::filesystem::path(LUMENFOLD_SOURCE_DIR) / "data" / "sysvarbase.txt",
            runtime.path() / "sysvar.txt");
        std::filesystem::current_path(runtime.path());
        setenv("LUMVEX_POLL_PAUSE_MS", "0", 1);
        setenv("LUMENFOLD_RUNTIME_DIR", runtime.path().c_str(), 1);
        Link::UseLibrary(std::string(LUMENFOLD_BIN_DIR) + "/liblumvex.so");
        if (!host.start()) return;
        host.setU16(0x0898, 14000);  // engines running
        host.setU16(0x0930, 14000);
        host.setU16(0x0E90, 20);  // wind
        host.setU16(0x0C50, 20000);
        const double open = 1.0;
        ready = Link::fsInitialize(&open) == 0;
    }
    // Starts a benchmark afresh: the program's records at their start values and the link
    // opened anew to this host, in its folder, whatever another benchmark of the process
    // left (its records, its asked data groups, the link opened elsewhere or marked lost).
    bool resume() {
        if (!ready) return false;
        ResetProgramRecords();
        const double close = 0;
        Link::fsInitialize(&close);
        setenv("LUMVEX_POLL_PAUSE_MS", "0", 1);
        setenv("LUMENFOLD_RUNTIME_DIR", runtime.path().c_str(), 1);
        std::filesystem::current_path(runtime.path());
        const double open = 1.0;
        return Link::fsInitialize(&open) == 0;
    }
};

LinkedHost* Host() {
    static LinkedHost linked;
    return linked.resume() ? &linked : nullptr;
}

// One poll; an exchange that timed out on a busy machine reopens the link and is counted.
int32_t Poll() {
    double v[13];
    if (Link::fsReadData(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9],
                         &v[10], &v[11], &v[12]) == 0)
        return 0;
    const double open = 1.0;
    Link::fsInitialize(&open);
    return 1;
}

void SecondHalfSteps() {
    ShowDataAltitudePlausibility();
    ShowDataAltitudeExtras();
    ShowDataFlightControls();
    ShowDataIlsSlip();
    ShowDataUpdateCounter();
    ShowDataAutopilot();
    ShowDataControlsEngines();
    ShowDataBrakesThrottle();
    ShowDataEngineFuel();
    ShowDataPanelWords();
    ShowDataThrust();
    ShowDataRadioNav();
}

void BM_PollOnly(benchmark::State& state) {
    if (!Host()) {
        state.SkipWithError("simhost or the link library is not available");
        return;
    }
    int32_t failed = 0;
    for (auto _ : state) failed += Poll();
    state.counters["failed"] = failed;
}

void BM_PollAndSecondHalfSteps(benchmark::State& state) {
    if (!Host()) {
        state.SkipWithError("simhost or the link library is not available");
        return;
    }
    Program.LinkConnected = true;
    SimFlags.EngineCount = 2;
    Sim.Latitude = 47;
    Sim.Altitude = 12000;
    Sim.IAS = 250;
    Sim.TAS = 300;
    int32_t failed = 0;
    for (auto _ : state) {
        failed += Poll();
        SecondHalfSteps();
        Sim.Latitude += 0.0001;  // the aircraft moves on
    }
    state.counters["failed"] = failed;
}

// The steps on the values of one poll, without further exchanges.
void BM_SecondHalfStepsOnly(benchmark::State& state) {
    if (!Host()) {
        state.SkipWithError("simhost or the link library is not available");
        return;
    }
    Program.LinkConnected = true;
    SimFlags.EngineCount = 2;
    SecondHalfSteps();
    Poll();
    for (auto _ : state) SecondHalfSteps();
}

BENCHMARK(BM_PollOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SecondHalfStepsOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PollAndSecondHalfSteps)->Unit(benchmark::kMicrosecond);

}  // namespace

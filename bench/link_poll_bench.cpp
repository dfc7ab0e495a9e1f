// One full poll of the link library as the display program makes it each frame: mask 1.0,
// every reader the program uses asked once, then fsReadData, against simhost in a process of
// its own. The library's two pauses around the exchange are set to 0 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "core/link_binder.h"
#include "support/simhost_process.h"
#include "support/temp_dir.h"

namespace {

// The cached readers the display program calls once per frame.
void AskEveryReader() {
    // Scratch outputs shared by every reader. Each call writes its results through these pointers
    // and the values are discarded, since only the cost of asking matters; the arrays are sized
    // for the widest call, which uses 18 values across d and n.
    double d[24];
    int32_t n[8];
    int16_t s[3];
    uint8_t page[256];
    char label[32];
    // These three are inputs passed by pointer: the TCAS slot asked for, the offset for the
    // 256-byte read, and the count handed to fsCheck.
    int32_t slot = 0, pageOff = 0x0500, count = 3;
    Link::fsWind(&d[0], &d[1]);
    Link::LayerTop(&d[0]);
    Link::fsReadTime(&n[0]);
    Link::fsTemp(&d[0], &d[1], &d[2], &d[3]);
    Link::fsExtras(&d[0], &d[1], &d[2], &d[3]);
    Link::fsAnglesEx(&d[0], &d[1], &d[2], &d[3]);
    Link::fsSlipAoA(&d[0], &d[1]);
    Link::fsWeights(&d[0], &d[1], &d[2], &d[3]);
    Link::fsAccel(&d[0], &d[1], &d[2], &d[3]);
    Link::fsTick(&d[0]);
    Link::fsCopilotAlt(&d[0], &d[1], &d[2]);
    Link::getSimulator(&d[0], &d[1], &d[2], &d[3], &d[4], &d[5]);
    Link::fsThrottles(&d[0], &d[1], &d[2]);
    Link::fsEngines(&d[0], &d[1], &d[2], &d[3], &d[4], &d[5], &d[6], &d[7], &d[8], &d[9], &d[10],
                    &d[11], &d[12]);
    Link::fsEngines34(&d[0], &d[1], &d[2], &d[3], &d[4], &d[5], &d[6], &d[7]);
    Link::fsFuelEx(&d[0], &d[1], &d[2], &d[3], &d[4], &d[5]);
    Link::fsOils(&d[0], &d[1], &d[2], &d[3], &d[4], &d[5], &d[6], &d[7]);
    Link::fsOilsExtra(&d[0], &d[1], &d[2], &d[3], &d[4], &d[5], &d[6], &d[7]);
    Link::fsEPR(&d[0], &d[1], &d[2], &d[3]);
    Link::fsEnginesFlags(&d[0], &d[1], &d[2]);
    Link::fsStarterFlags(&s[0], &s[1], &s[2]);
    Link::fsControls(&d[0], &d[1], &d[2], &d[3], &d[4], &d[5], &d[6], &d[7], &d[8], &d[9], &d[10],
                     &d[11]);
    Link::fsControlsIn(&d[0], &d[1], &d[2], &d[3], &d[4], &d[5], &d[6], &d[7], &d[8], &d[9], &d[10],
                       &d[11]);
    Link::fsTrimEx(&d[0], &d[1], &d[2], &d[3]);
    Link::fsRudderEx(&d[0], &d[1], &d[2], &d[3]);
    Link::fsAxis(&d[0], &d[1], &d[2], &d[3], &d[4]);
    Link::AirbusExtraEx(&n[0], &n[1], &n[2], &n[3], &n[4]);
    Link::ExtThrottle(&d[0], &d[1], &d[2], &d[3], &d[4], &d[5], &d[6], &d[7], &d[8]);
    Link::fsComXpdr(&d[0], &d[1]);
    Link::fsNavs(&d[0], &d[1], &n[0], &n[1], &d[4], &d[5], &d[6], &d[7], &d[8], &d[9], &n[2], &n[3],
                 &d[12], &d[13], &d[14], &d[15], &d[16], &d[17]);
    Link::fsLoc2(&d[0], &d[1], &d[2], &d[3]);
    Link::fsNavIDs(&d[0], &d[1], &d[2]);
    Link::fsILS(&d[0], &d[1], &d[2], &d[3], &d[4]);
    Link::fsILSEx(&d[0], &d[1], &d[2], &d[3], &d[4], &d[5], &d[6]);
    Link::Vor0Sim(&d[0], &d[1], &d[2], &d[3], &d[4], &d[5]);
    Link::fsAutoPilotRead(&d[0], &d[1], &d[2], &d[3], &d[4], &d[5], &d[6], &d[7]);
    Link::qoVersions(&d[0], &d[1], &d[2]);
    Link::qoKeyIn(&d[0], &d[1], &d[2]);
    Link::fsMCPFlips(&n[0], &n[1], &n[2], &n[3]);
    Link::fsMCPModes(&d[0], &d[1], &d[2], &d[3], &d[4]);
    Link::fsThrust(&n[0], &n[1], &n[2]);
    Link::fsAPModesRead(&d[0], &d[1], &d[2]);
    Link::fsPanelRead(&d[0], &d[1], &d[2], &d[3], &d[4], &d[5], &d[6], &d[7]);
    Link::fsPanelReadEx(&d[0], &d[1], &d[2], &d[3], &d[4], &d[5], &d[6], &d[7]);
    Link::fsModesRead(&d[0], &d[1], &d[2]);
    Link::fsCheck(&n[0], &count, &n[1]);
    Link::fsCDUData(&n[0], &n[1]);
    Link::fsCDUExtras(&n[0], &n[1], &n[2], &n[3]);
    Link::fsCDUPath(&n[0]);
    Link::fsCDUModes(&n[0], &n[1], &n[2], &n[3], &n[4], &n[5]);
    Link::fsMCPFlags(&n[0]);
    Link::qoSystemsData(&d[0], &d[1], &d[2]);
    Link::qoInstData(&d[0], &d[1], &d[2]);
    Link::qoDimmer(&n[0], &n[1], &n[2], &n[3], &n[4], &n[5]);
    Link::qoDimmer2(&n[0], &n[1], &n[2], &n[3], &n[4], &n[5]);
    Link::qoBrakes(&d[0], &d[1], &d[2], &d[3], &d[4], &d[5], &d[6]);
    Link::fsQOSpeeds(&n[0], &n[1], &n[2], &n[3], &n[4], &n[5]);
    Link::qoCDUValues(&n[0], &n[1], &n[2], &n[3], &n[4], &n[5]);
    Link::fsStbyGauges(&d[0], &d[1]);
    Link::fsStandAlone(&d[0], &d[1], &d[2], &d[3]);
    Link::qoFBW(&d[0]);
    Link::getTEVRWaypoint(&d[0], &d[1], &d[2], &d[3]);
    // Fills the 256-byte page buffer starting from pageOff.
    Link::fsRead256(&pageOff, &n[0], page);
    Link::getTCASHeader(&n[0], &n[1]);
    // Both TCAS readers are asked for the same slot, 0.
    Link::getTCAS(&slot, &n[0], &d[0], &d[1], &d[2], &n[1], &n[2], &n[3]);
    Link::getTCASclose(&slot, &n[0], &d[0], &d[1], &d[2], &n[1], &n[2], &n[3]);
    Link::getTCASLabel(label);
}

// One timed iteration mirrors one frame of the display program: the mask is set, every cached
// reader is asked, and then fsReadData runs. Samples are kept per iteration for the median and
// p90.
void BM_LinkFullPoll(benchmark::State& state) {
    setenv("LUMVEX_POLL_PAUSE_MS", "0", 1);  // read once when the library loads
    TempDir dir;
    SimhostProcess simhost;
    std::string error;
    if (!simhost.start(LUMENFOLD_BIN_DIR, dir.path().string(), {}, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The runtime folder is set to the one simhost was started with, and this happens before the
    // library loads at the next step, so both environment variables are in place at load time.
    setenv("LUMENFOLD_RUNTIME_DIR", dir.path().c_str(), 1);
    Link::UseLibrary(std::string(LUMENFOLD_BIN_DIR) + "/liblumvex.so");
    // fsInitialize takes 1.0 to open the link here and 0.0 to close it after the loop; mask and
    // its two companions are passed to fsProgSet on every poll.
    double open = 1.0, mask = 1.0, flags = 0, gs = 0;
    // A nonzero return means the link did not open, so no poll is attempted.
    if (Link::fsInitialize(&open) != 0) {
        state.SkipWithError("no connection to simhost");
        return;
    }
    double fd[13];
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Link::fsProgSet(&mask, &flags, &gs);
        AskEveryReader();
        // A nonzero result ends the run, keeping the samples gathered before the failure.
        if (Link::fsReadData(&fd[0], &fd[1], &fd[2], &fd[3], &fd[4], &fd[5], &fd[6], &fd[7], &fd[8],
                             &fd[9], &fd[10], &fd[11], &fd[12]) != 0) {
            state.SkipWithError("poll failed");
            break;
        }
        // Keeps the fsReadData outputs alive so the call is not optimised away.
        benchmark::DoNotOptimize(fd);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    // The link is closed whether the loop ended normally or after a failed poll, and the folder
    // variable is cleared so later benchmarks do not inherit it.
    double close = 0.0;
    Link::fsInitialize(&close);
    unsetenv("LUMENFOLD_RUNTIME_DIR");
    // With no samples there is nothing to sort, and indexing an empty vector would be out of
    // range.
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    // Median at index n/2 and p90 at n*9/10 of the sorted samples; for 200 polls these are indexes
    // 100 and 180.
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p90_us"] = micros[micros.size() * 9 / 10];
}

// Real time is used because the poll waits on simhost in another process, which CPU time would
// leave out.
BENCHMARK(BM_LinkFullPoll)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

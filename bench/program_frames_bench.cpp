// Frames a second of the whole program: the built lmfd in a process of its own, connected to
// the simulator on a thread, on the ND page in ARC at range 40 among the shipped route's
// points, with the shipped route or a plan of each source crowded at the point bound over a
// box of 1 degree around the aircraft. The program cycles freely and each cycle makes one
// exchange with the simulator, so the simulator's requests a second are the frame rate.
// Every case runs in the same process one after the other; "of shipped" is the case's frame
// rate over the shipped route's of this run, and "peak MB" the program's peak memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "support/route_program.h"
#include "support/temp_dir.h"

namespace {

constexpr int kLimitMs = 120000;  // only ends a run that hangs

struct FrameRate {
    double fps = 0;  // 0: the program did not get to draw the plan
    long peakKb = 0;
};

FrameRate MeasureFrames(RouteSource plan) {
    TempDir dir;
    const RouteProgram program(dir.path(), plan);
    HostOnThread sim(program.copy.runtime);
    SimHost& host = sim.host;
    FrameRate rate;
    if (!host.start()) return rate;
    program.setSimulator(host);
    const pid_t lmfd = program.copy.start();
    if (lmfd > 0 && program.waitForPlan(lmfd, host, kLimitMs)) {
        const auto start = std::chrono::steady_clock::now();
        const uint64_t first = host.requestCount();
        std::this_thread::sleep_for(std::chrono::seconds(5));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rate.fps = static_cast<double>(host.requestCount() - first) / seconds;
    }
    sim.quit(lmfd, &rate.peakKb);
    return rate;
}

void BM_ProgramFramesPerSecond(benchmark::State& state) {
    static double shipped = 0;
    const auto plan = static_cast<RouteSource>(state.range(0));
    FrameRate rate;
    for (auto _ : state) rate = MeasureFrames(plan);
    if (rate.fps == 0) {
        state.SkipWithError("the program did not draw the plan against the simulator");
        return;
    }
    if (plan == RouteSource::Shipped) shipped = rate.fps;
    state.counters["fps"] = rate.fps;
    if (shipped > 0) state.counters["of shipped"] = rate.fps / shipped;
    state.counters["peak MB"] = static_cast<double>(rate.peakKb) / 1024;
    state.SetLabel(RoutePlanName(plan));
}
BENCHMARK(BM_ProgramFramesPerSecond)->DenseRange(0, 5)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

// Cost of reading named system variables from the offset mirror, as the displays do several
// hundred times a frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/state/sys_var_state.h"
#include "core/sysvar_access.h"
#include "support/temp_dir.h"

namespace {

// Loads the shipped map once, from a temporary folder that stays current so that the log
// of the unknown name goes there too.
void LoadShippedMap() {
    static bool loaded = false;
    if (loaded) return;
    static TempDir dir;
    std::filesystem::copy_file(
        std::filesystem::path(LUMENFOLD_SOURCE_DIR) / "data" / "sysvarbase.txt",
        dir.path() / "sysvar.txt");
    std::filesystem::current_path(dir.path());
    GetSysVar("APUn");
    loaded = true;
}

void BM_GetVarKnownName(benchmark::State& state) {
    LoadShippedMap();
    for (auto _ : state) benchmark::DoNotOptimize(GetVar("HydPress2"));
}
BENCHMARK(BM_GetVarKnownName);

void BM_GetVarBitName(benchmark::State& state) {
    LoadShippedMap();
    for (auto _ : state) benchmark::DoNotOptimize(GetVar("eng2bleedfault"));
}
BENCHMARK(BM_GetVarBitName);

void BM_GetVarUnknownName(benchmark::State& state) {
    LoadShippedMap();
    for (auto _ : state) benchmark::DoNotOptimize(GetVar("NotInTheMap"));
}
BENCHMARK(BM_GetVarUnknownName);

void BM_ReadOffsetWord(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ReadOffset(0x5974, 2));
}
BENCHMARK(BM_ReadOffsetWord);

}  // namespace

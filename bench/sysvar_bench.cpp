// Cost of reading named system variables from the offset mirror, as the displays do several
// hundred times a frame, and of looking up names: known and unknown names seen for the first
// time in a map of 25,000 entries, and lookups while "sysvar.txt" is missing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/state/settings.h"
#include "core/state/sys_var_state.h"
#include "core/sysvar_access.h"
#include "core/sysvar_map.h"
#include "support/temp_dir.h"

namespace {

constexpr int kLargeMap = 25000;

std::string NameOf(int i) {
    return "Var" + std::to_string(i);
}

// Folders that stay for the run: the shipped map, a map of kLargeMap entries, no map.
struct MapFolders {
    TempDir shipped, large, none;
    MapFolders() {
        std::filesystem::copy_file(
            std::filesystem::path(LUMENFOLD_SOURCE_DIR) / "data" / "sysvarbase.txt",
            shipped.path() / "sysvar.txt");
        std::string text;
        for (int i = 0; i < kLargeMap; ++i) text += "5600 2 " + NameOf(i) + "\n";
        large.write("sysvar.txt", text);
    }
};

MapFolders& Folders() {
    static MapFolders folders;
    return folders;
}

// Starts afresh in the folder (it stays current, so log lines go there too) and loads its map.
void UseMap(const TempDir& dir) {
    std::filesystem::current_path(dir.path());
    SysVars = {};
    GetSysVar("APUn");
}

void BM_GetVarKnownName(benchmark::State& state) {
    UseMap(Folders().shipped);
    for (auto _ : state) benchmark::DoNotOptimize(GetVar("HydPress2"));
}
BENCHMARK(BM_GetVarKnownName);

void BM_GetVarBitName(benchmark::State& state) {
    UseMap(Folders().shipped);
    for (auto _ : state) benchmark::DoNotOptimize(GetVar("eng2bleedfault"));
}
BENCHMARK(BM_GetVarBitName);

void BM_GetVarUnknownName(benchmark::State& state) {
    UseMap(Folders().shipped);
    for (auto _ : state) benchmark::DoNotOptimize(GetVar("NotInTheMap"));
}
BENCHMARK(BM_GetVarUnknownName);

// Each iteration looks up a name not looked up before (the caches are emptied after every
// pass over the names): argument 1 names defined in the map, 0 names it does not define.
// The log stays off: the line about an unknown name is a file write, not the lookup.
void BM_FirstLookupInLargeMap(benchmark::State& state) {
    UseMap(Folders().large);
    Settings.Log = false;
    const bool known = state.range(0) != 0;
    std::vector<std::string> names;
    for (int i = 0; i < kLargeMap; ++i) names.push_back(known ? NameOf(i) : "Other" + NameOf(i));
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LookupSysVar(names[next]));
        if (++next == names.size()) {
            next = 0;
            SysVars.SysVarNames.clear();
            SysVars.SysVarUnknown.clear();
        }
    }
    Settings.Log = true;
    state.SetLabel(known ? "known" : "unknown");
}
BENCHMARK(BM_FirstLookupInLargeMap)->Arg(1)->Arg(0);

void BM_LookupWithoutMapFile(benchmark::State& state) {
    UseMap(Folders().none);
    for (auto _ : state) benchmark::DoNotOptimize(LookupSysVar("HydPress2"));
}
BENCHMARK(BM_LookupWithoutMapFile);

void BM_ReadOffsetWord(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ReadOffset(0x5974, 2));
}
BENCHMARK(BM_ReadOffsetWord);

}  // namespace

// Cost of one run of the STATUS list builder in test mode, as the SD starts it every 3 s: the
// test section of a status script of 4,000 and of 20,000 INOP SYS items (each listed twice,
// so half of them give way to a later copy, and a conditional row) interpreted on the shipped
// system-variable map.
#include <benchmark/benchmark.h>

#include "core/state/ecam_state.h"
#include "core/state/program_state.h"
#include "core/state/sys_var_state.h"
#include "ecam/warnings/status_list.h"
#include "ecam/warnings/status_script.h"
#include "shipped_map.h"

namespace {

std::string TestSection(int items) {
    std::string section = "[test]\r\nstatus\r\ngTEST ROW\r\nif crossbleed > 0 then\r\n|aSHUT\r\n";
    section += "endif\r\ninop\r\n";
    for (int copy = 0; copy < 2; ++copy)
        for (int i = 0; i < items / 2; ++i) section += "ITEM " + std::to_string(10000 + i) + "|";
    section.back() = '\r';  // the last item's "|"
    section += "\nend\r\n";
    return section;
}

void BM_StatusScriptTestSection(benchmark::State& state) {
    static TempDir dir;
    EnterFolderWithShippedMap(dir);
    SysVars = {};
    Ecam = {};
    Program = {};
    Ecam.StatusScript = ParseStatusScript(TestSection(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        Ecam.StatusLastRun = {};
        Ecam.StatusTestSection = 1;
        StatusPrep();
        benchmark::DoNotOptimize(Ecam.InopItems.data());
    }
    state.SetLabel(std::to_string(state.range(0)) + " items");
}
BENCHMARK(BM_StatusScriptTestSection)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

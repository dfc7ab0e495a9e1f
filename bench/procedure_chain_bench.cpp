// Cost of one call of the failure-procedure chain, as the E/WD makes it every frame: with no
// failure (the condition checks only), with a failure whose block sets the text early in the
// chain, and with an engine fire drill, the longest text, on the shipped system-variable map.
#include <benchmark/benchmark.h>

#include "core/failure_codes.h"
#include "core/state/ecam_state.h"
#include "core/state/engine_data.h"
#include "core/state/sim_data.h"
#include "core/state/sys_var_state.h"
#include "core/state/systems_state.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/procedure_generator.h"
#include "shipped_map.h"

namespace {

struct Situation {
    int32_t code;
    int16_t fire;
};
const Situation kSituations[] = {{0, 0}, {kFailGen1Fault, 0}, {0, 51}};
const char* const kNames[] = {"no failure", "GEN 1 FAULT", "ENG 1 FIRE"};

void BM_ProcedureChain(benchmark::State& state) {
    static TempDir dir;
    EnterFolderWithShippedMap(dir);
    SysVars = {};
    Ecam = {};
    Sim = {};
    Sim.FuelLeft = Sim.FuelRight = 10000;
    Engines.Eng1N1 = Engines.Eng2N1 = 85;
    Engines.Eng1N2 = Engines.Eng2N2 = 95;
    Systems.Eng1OilQty = Systems.Eng2OilQty = 15;
    const Situation& s = kSituations[state.range(0)];
    Ecam.AtaCode = s.code;
    Ecam.FireStatus = s.fire;
    for (auto _ : state) {
        Ecam.EcamMsgText.clear();
        Ecam.CurWarningKey.clear();
        Ecam.CurAlertKey.clear();
        AtaHandle();
        benchmark::DoNotOptimize(Ecam.EcamMsgText.data());
    }
    Ecam.SoundQueue.clear();
    state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_ProcedureChain)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

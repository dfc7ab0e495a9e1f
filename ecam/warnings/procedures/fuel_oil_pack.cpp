// Wing tanks and fuel imbalance, the checks made while no failure is active (oil pressure,
// packs, tank pumps), the engine checks made while one is (oil, N1), and the engine fire
// tests.
#include <cmath>
#include <string>
#include <vector>

#include "core/failure_codes.h"
#include "core/state/ecam_state.h"
#include "core/state/engine_data.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/markup.h"
#include "ecam/warnings/procedures/procedure_conditions.h"
#include "ecam/warnings/procedures/procedure_stretches.h"

namespace {

using proc::BlueLineSpaced;
using proc::Flag;
using proc::VarOff;
using proc::VarOn;

using K = ProcEffect::Kind;
using T = ProcTrigger::Kind;

// Serves two limits: a tank below it counts as low, and with both tanks at or above it, a
// difference above it counts as an imbalance. For example, left 5000 and right 3000 differ by
// 2000, above 1650, so Imbalance holds; left 3000 and right 1200 make the right tank low instead.
constexpr double kTankLow = 1650.0;

bool NoCode() {
    return Ecam.AtaCode == 0;
}
// Any nonzero peer value counts as the companion running.
bool CompanionRuns() {
    return SimFlags.SystemsPeerValue != 0;
}
// The checks made while no failure is active and the systems companion runs.
bool QuietCheck() {
    // The quiet checks (oil pressure, packs, tank pumps) all go through here, so none of them
    // fires while a failure code is set or the companion is absent.
    return NoCode() && CompanionRuns();
}

bool LeftLow() {
    return Sim.FuelLeft < kTankLow;
}
bool RightLow() {
    return Sim.FuelRight < kTankLow;
}
// True when neither tank is below kTankLow. It gates both the imbalance check and the clearing of
// the low-level alert.
bool BothTanksFull() {
    return !LeftLow() && !RightLow();
}
// Needs both tanks at or above kTankLow, so a low tank shows its low-level block instead of an
// imbalance.
bool Imbalance() {
    return BothTanksFull() && std::fabs(Sim.FuelLeft - Sim.FuelRight) > kTankLow;
}

// Captures the value by copy, so each block writes its own number: 1 for left low, 2 for right low
// and -1 for imbalance.
ProcEffect LowLevelAlert(int32_t value) {
    return {.kind = K::Run, .run = [value] { Ecam.FuelLowLevelAlert = value; }};
}

// The text of the pumps of one tank that are off: "1", "2" or "1+2".
std::string PumpText(const char* pump1, const char* pump2) {
    // A pump variable reading zero counts as off.
    const bool off1 = GetVar(pump1) == 0;
    const bool off2 = GetVar(pump2) == 0;
    // The result is "1" when pump 1 is off, "2" when only pump 2 is off and "1+2" when both are.
    // The TankPumps trigger requires at least one of them off.
    if (off1 && off2) return "1+2";
    return off1 ? "1" : "2";
}

// Both engines above 12 % N1 and above 1500 radio altitude, on top of the quiet-check conditions.
bool PacksCheck() {
    return QuietCheck() && Engines.Eng1N1 > 12.0 && Engines.Eng2N1 > 12.0 &&
           Sim.RadioAltSmooth > 1500.0;
}
bool PackOff(const char* name) {
    return GetVar(name) == 0;
}

// The three action lines show only while the crossfeed variable reads off. The two caption lines
// above them always show.
std::vector<ProcLine> WingTankLines(const char* pump1, const char* pump2) {
    return {{.text = "w .IF NO FUEL LEAK AND|"},
            {.text = "w  FUEL IMBALANCE|"},
            {.condition = VarOff("fuelcrossfeed"),
             .text = " b" + DotText(" -FUEL X FEED", "ON", 30),
             .then = "|"},
            {.condition = VarOff("fuelcrossfeed"),
             .text = " b" + DotText(pump1, "OFF", 30),
             .then = "|"},
            {.condition = VarOff("fuelcrossfeed"),
             .text = " b" + DotText(pump2, "OFF", 30),
             .then = "|"}};
}

// A tank's pump caution: the pump numbers end the title; the key carries them too.
ProcBlock TankPumps(bool left) {
    // The left tank uses the fwd pump variables and the right tank the aft ones, so each side's
    // key and text name its own pair.
    const char* pump1 = left ? "fwd1pump" : "aft1pump";
    const char* pump2 = left ? "fwd2pump" : "aft2pump";
    const std::string side = left ? "L" : "R";
    // The key is completed with the pump text, for example "pumpl" plus "1+2" gives "pumpl1+2".
    const std::string key = left ? "pumpl" : "pumpr";
    return {.trigger = {.kind = T::Condition,
                        .extra =
                            [left, pump1, pump2] {
                                // Each side is gated by its own engine: the left tank by engine 1
                                // N1, the right by engine 2 N1.
                                const double n1 = left ? Engines.Eng1N1 : Engines.Eng2N1;
                                return Flag(QuietCheck() && n1 > 12.0 &&
                                            (GetVar(pump1) == 0 || GetVar(pump2) == 0));
                            }},
            .title = "auFUELn " + side + " TK PUMP ",
            .text = left ? ProcBlock::Text::Set : ProcBlock::Text::Append,
            .lines = {{.make = [pump1, pump2] { return PumpText(pump1, pump2) + " LO PR|"; }},
                      {.condition = [] { return Flag(GetVar("startselect") != 2); },
                       .text = "b" + DotText(" -ENG MODE SEL", "IGN|", 24)},
                      {.text = "w  .WHEN " + side + " TK FUEL RQRD :|"},
                      {.text = "b -" + side + " TK FEED...GRVTY ONLY|"},
                      {.text = "b PROC:GRVTY FUEL FEEDING|"},
                      {.text = "b AVOID NEGATIVE G FACTOR|"}},
            .effects = {
                {.kind = K::Run,
                 .run = [key, pump1, pump2] { Ecam.CurAlertKey = key + PumpText(pump1, pump2); }},
                {.kind = K::Run, .run = [] {
                     // Moves the failure SD page to 6 only while the procedure is not yet
                     // acknowledged. After acknowledgement the page is left as other blocks set
                     // it.
                     if (!Ecam.ProcedureAcknowledged) Ecam.FailureSdPage = 6;
                 }}}};
}

// The engine fire test: the drill as a test, leaving the paging at its start.
ProcBlock FireTest(int engine) {
    // The test for each side is started by its own test variable, and it reads that engine's N1,
    // throttle, cutoff and fire-handle variables.
    const bool one = engine == 1;
    const std::string n = one ? "1" : "2";
    const char* throttle = one ? "throttle1" : "throttle2";
    return {.trigger = {.kind = T::Condition, .extra = VarOn(one ? "TestExtL" : "TestExtR")},
            .title = "ruENG " + n + " FIREnb",
            .lines = {{.condition =
                           [one, throttle] {
                               const double n1 = one ? Engines.Eng1N1 : Engines.Eng2N1;
                               // The IDLE line shows when N1 is at or below 12 % or the throttle
                               // variable is above 500.
                               return Flag(n1 <= 12.0 || GetVar(throttle) > 500);
                           },
                       .text = BlueLineSpaced("-THR LEVER " + n, "IDLE", 30)},
                      {.condition = VarOn(one ? "cutoffl" : "cutoffr"),
                       .text = "| " + DotText("-ENG MASTER " + n, "OFF", 30)},
                      {.condition = VarOff(one ? "ENG1FireHandlePull" : "ENG2FireHandlePull"),
                       .text = "| " + DotText("-ENG " + n + " FIRE P/B", "PUSH", 30)},
                      {.text = "| b" + DotText("-AGENT 1+2", "DISCH", 30)},
                      {.text = "| b" + DotText("-EMER EVAC PROC", "APPLY", 30)},
                      {.text = "|auENG " + n + "n sSHUT DOWNt|"}},
            .effects = {{.kind = K::WarningKey, .text = "eng" + n + "firetest"},
                        {.kind = K::Run,
                         .run =
                             [] {
                                 // Zeroing the page limit and step on each run keeps a test at its
                                 // first page. FailureSdPage is then also set to 0.
                                 Ecam.EcamPageLimit = 0;
                                 Ecam.EcamPageStep = 0;
                             }},
                        {.kind = K::FailureSdPage, .value = 0}}};
}

// One engine check while a failure is active: a title, the key and the ENG page.
ProcBlock EngineCheck(std::function<bool()> holds, std::string title, K keyKind, std::string key) {
    // The opposite of the quiet checks: these blocks hold only while a failure code is set.
    std::vector<ProcEffect> effects;
    // An empty key adds no key effect, as for the oil filter clog. The ENG page effect is always
    // added.
    if (!key.empty()) effects.push_back({.kind = keyKind, .text = std::move(key)});
    effects.push_back({.kind = K::FailureSdPage, .value = 1});
    return {
        .trigger = {.kind = T::Condition, .extra = [holds] { return Flag(!NoCode() && holds()); }},
        .title = std::move(title),
        .effects = std::move(effects)};
}

// Fires only with no code set, the companion running, the start select at 1, oil pressure below 13
// and N2 above 50.
ProcBlock OilLowPressure(int engine) {
    const bool one = engine == 1;
    return {.trigger = {.kind = T::Condition,
                        .extra =
                            [one] {
                                const double press =
                                    one ? Systems.Eng1OilPress : Systems.Eng2OilPress;
                                const double n2 = one ? Engines.Eng1N2 : Engines.Eng2N2;
                                return Flag(QuietCheck() && GetVar("startselect") == 1 &&
                                            press < 13.0 && n2 > 50.0);
                            }},
            .title = one ? "ruENG 1n OIL LO PR" : "ruENG 2n OIL LO PR",
            .effects = {{.kind = K::WarningKey, .text = one ? "oil1lopr" : "oil2lopr"},
                        {.kind = K::FailureSdPage, .value = 1}}};
}

// Built once, on the first call. The conditions inside are lambdas that read the live state each
// time they are evaluated.
const std::vector<ProcBlock>& Blocks() {
    static const std::vector<ProcBlock> blocks{
        {.trigger = {.kind = T::Condition, .extra = [] { return Flag(LeftLow()); }},
         .title = "auFUELn L WING TK LO LVL|",
         .text = ProcBlock::Text::Append,
         .lines = WingTankLines(" -L TK PUMP 1", " -L TK PUMP 2"),
         .effects = {LowLevelAlert(1), {.kind = K::AlertKey, .text = "fuelloleft"}}},
        {.trigger = {.kind = T::Condition, .extra = [] { return Flag(RightLow()); }},
         .title = "auFUELn R WING TK LO LVL|",
         .text = ProcBlock::Text::Append,
         .lines = WingTankLines(" -R TK PUMP 1", " -R TK PUMP 2"),
         .effects = {LowLevelAlert(2), {.kind = K::AlertKey, .text = "fuellorght"}}},
        {.trigger = {.kind = T::Condition, .extra = [] { return Flag(Imbalance()); }},
         .title = "auFUELn IMBALANCE",
         .lines = {{.condition = VarOff("fuelcrossfeed"),
                    .text = "| b" + DotText(" -FUEL X FEED", "ON", 30),
                    .then = "|"}},
         .effects = {LowLevelAlert(-1), {.kind = K::AlertKey, .text = "fuelimbalance"}},
         .otherwise = {{.kind = K::Run,
                        .run =
                            [] {
                                // Clears the low-level alert only when neither tank is low, so a
                                // value set by a wing-tank low block is not wiped here.
                                if (BothTanksFull()) Ecam.FuelLowLevelAlert = 0;
                            }}}},
        // Without the systems companion every flight-control computer counts as working.
        {.trigger = {.kind = T::Condition,
                     .extra = [] { return Flag(NoCode() && !CompanionRuns()); }},
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::Run,
                      .run =
                          [] {
                              // Only indices from 1 are written: SEC 1–3, FAC 1–2 and ELAC 1–2.
                              for (int i = 1; i <= 3; ++i) Systems.SecState[i] = 1;
                              for (int i = 1; i <= 2; ++i) Systems.FacState[i] = 1;
                              for (int i = 1; i <= 2; ++i) Systems.ElacState[i] = 1;
                          }}}},
        OilLowPressure(1),
        OilLowPressure(2),
        {.trigger = {.kind = T::Condition,
                     .extra =
                         [] { return Flag(PacksCheck() && PackOff("pack1") && PackOff("pack2")); }},
         .title = "auAIRn PACK 1+2 OFF|",
         .effects = {{.kind = K::AlertKey, .text = "bleedn12"}}},
        {.trigger =
             {.kind = T::Condition,
              .extra = [] { return Flag(PacksCheck() && PackOff("pack1") && !PackOff("pack2")); }},
         .title = "auAIRn PACK 1 OFF|",
         .effects = {{.kind = K::AlertKey, .text = "bleedn1"}}},
        {.trigger =
             {.kind = T::Condition,
              .extra = [] { return Flag(PacksCheck() && !PackOff("pack1") && PackOff("pack2")); }},
         .title = "auAIRn PACK 2 OFF|",
         .effects = {{.kind = K::AlertKey, .text = "bleedn2"}}},
        TankPumps(true),
        TankPumps(false),
        {.trigger = {.kind = T::Condition,
                     .extra = [] { return Flag(NoCode() && Ecam.ProcedureAcknowledged != 0); }},
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::FailureSdPage, .value = 0}}},
        EngineCheck([] { return Systems.Eng1OilTemp >= 155.0; }, "auENG 1n OIL HI TEMP",
                    K::AlertKey, "oil1hitemp"),
        EngineCheck([] { return Systems.Eng2OilTemp >= 155.0; }, "auENG 2n OIL HI TEMP",
                    K::AlertKey, "oil2hitemp"),
        EngineCheck([] { return Ecam.AtaCode == kFailEng1OilFilterClog; },
                    "auENG 1n OIL FILTER CLOG", K::AlertKey, ""),
        EngineCheck([] { return Systems.Eng1OilQty < 4.0 && Engines.Eng1N2 > 20.0; },
                    "auENG 1n OIL LO QTY", K::AlertKey, "oil1loq"),
        EngineCheck([] { return Systems.Eng2OilQty < 4.0 && Engines.Eng2N2 > 20.0; },
                    "auENG 2n OIL LO QTY", K::AlertKey, "oil2loq"),
        EngineCheck([] { return Engines.Eng1N1 > Ecam.N1Limit; }, "ruENG 1n N1 OVERLIMIT",
                    K::WarningKey, "n1overl1"),
        EngineCheck([] { return Engines.Eng2N1 > Ecam.N1Limit; }, "ruENG 2n N1 OVERLIMIT",
                    K::WarningKey, "n1overl2"),
        FireTest(1),
        FireTest(2),
    };
    return blocks;
}

}  // namespace

// Returns the block list built once in Blocks.
ProcStretch FuelOilPackProcedures() {
    return Blocks();
}

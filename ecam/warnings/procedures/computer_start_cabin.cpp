// The last stretch of the chain: warning and display computers, engine start and start
// valve faults, cabin pressure controllers and the combined slats and flaps fault.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "core/failure_codes.h"
#include "core/state/engine_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/type_data.h"
#include "ecam/warnings/procedures/procedure_conditions.h"
#include "ecam/warnings/procedures/procedure_stretches.h"

namespace {

using namespace proc;
using K = ProcEffect::Kind;
using T = ProcTrigger::Kind;

constexpr double kStartN2 = 22.0;         // below it a stalled start shows nothing
constexpr double kNewStartSec = 30.0;     // a new start runs this long before ENG MASTER OFF
constexpr double kHotStartEgt = 640.0;    // EGT that starts the overlimit procedure
constexpr double kCoolEgt = 300.0;        // below it the engine has cooled: step 3
constexpr double kEng1CooledEgt = 300.0;  // step 3 moves on at or below it
constexpr double kEng2CooledEgt = 560.0;

// One engine's inputs of the start procedures.
struct StartEngine {
    int32_t stallNumber;
    int32_t stallCode;
    const char* lever;  // the engine master's cut-off variable
    double (*n2)();
    double (*egt)();
    double cooledEgt;
};
const StartEngine kEngine1{kFailNumEng1Stall,
                           kFailEng1StartStall,
                           "cutoffl",
                           [] { return Engines.Eng1N2; },
                           [] { return Engines.Eng1EGT; },
                           kEng1CooledEgt};
const StartEngine kEngine2{kFailNumEng2Stall,
                           kFailEng2StartStall,
                           "cutoffr",
                           [] { return Engines.Eng2N2; },
                           [] { return Engines.Eng2EGT; },
                           kEng2CooledEgt};

double Now() {
    return MonotonicSeconds();
}

// The failure step clock: started once, read by the 30-second choice of a new start.
void StartStepClock() {
    if (Ecam.FailureStepStart == 0) Ecam.FailureStepStart = Now();
}
bool StepClockPast(double seconds) {
    return std::fabs(Now() - Ecam.FailureStepStart) > seconds;
}

ProcCondition StallActive(const StartEngine& e) {
    return [p = &e] {
        return Flag(Ecam.FailureCode == p->stallNumber || Ecam.AtaCode == p->stallCode);
    };
}
ProcCondition StallShown(const StartEngine& e) {
    return [p = &e, active = StallActive(e)] { return Flag(active() != 0 && p->n2() > kStartN2); };
}
ProcCondition N2Above(const StartEngine& e) {
    return [p = &e] { return Flag(p->n2() > kStartN2); };
}

// The second title line of a stall: a hung start on engines that report one.
std::string StallKind() {
    return TypeData.IsPW ? "|  aHUNG START" : "|  aENG STALL";
}

// The engine master lines after a failed start: a new start runs first, then the master off.
std::vector<ProcLine> NewStartLines(const StartEngine& e, const std::string& prefix,
                                    const std::string& item) {
    const char* lever = e.lever;
    return {
        {.condition = [lever] { return Flag(GetVar(lever) != 0 && StepClockPast(kNewStartSec)); },
         .text = prefix + DotText(item, "OFF", 30)},
        {.condition = [lever] { return Flag(GetVar(lever) != 0 && !StepClockPast(kNewStartSec)); },
         .text = prefix + "*NEW START IN PROGRESS"}};
}
// The same choice made by the companion's failure mode instead of time (hot starts).
std::vector<ProcLine> ModeStartLines(const StartEngine& e, const std::string& item) {
    const char* lever = e.lever;
    return {{.condition = [lever] { return Flag(GetVar(lever) != 0 && Ecam.AtaMode == 4); },
             .text = "| b" + DotText(item, "OFF", 30)},
            {.condition = [lever] { return Flag(GetVar(lever) != 0 && Ecam.AtaMode != 4); },
             .text = "| b*NEW START IN PROGRESS"}};
}

std::vector<ProcLine> WithFirst(ProcLine first, std::vector<ProcLine> rest) {
    rest.insert(rest.begin(), std::move(first));
    return rest;
}

// The steps of a hot start: the procedure starts above 640 degrees, waits for the engine
// to cool on step 2 and moves on to step 4 once it has.
void HotStartSteps(const StartEngine& e) {
    const double egt = e.egt();
    if (egt <= kHotStartEgt && Ecam.EcamPageStep <= 1) return;
    if (egt < kCoolEgt) {
        if (Ecam.EcamPageStep < 3) {
            Ecam.EcamPageStep = 3;
            Ecam.FailureStepStart = Now();
        }
    } else if (Ecam.EcamPageStep < 2) {
        Ecam.EcamPageStep = 2;
    }
    if (Ecam.EcamPageStep == 3 && egt <= e.cooledEgt) Ecam.EcamPageStep = 4;
    StartStepClock();
}

// Start valve: whether the valve failed to open (lever still off at onset) or to close.
bool LeverOn(const StartEngine& e) {
    return GetVar(e.lever) != 0;
}
void StartValveTag(const StartEngine& e) {
    if (Ecam.SysStateTag.empty()) Ecam.SysStateTag = LeverOn(e) ? "after" : "before";
    if (Ecam.EcamPageStep < 2) Ecam.FailureStepStart = 0;
}
ProcCondition ValveNotOpenStarts(const StartEngine& e) {
    return [p = &e] { return Flag(Ecam.SysStateTag == "before" && LeverOn(*p)); };
}
ProcCondition ValveNotOpenShown(const StartEngine& e) {
    return [p = &e] {
        return Flag(Ecam.SysStateTag == "before" && (LeverOn(*p) || Ecam.EcamPageStep == 2));
    };
}
ProcCondition ValveNotClosed() {
    return [] {
        return Flag(Ecam.SysStateTag != "before" &&
                    (Ecam.SysStateTag == "notclose" || Ecam.EcamPageStep == 2));
    };
}
// A valve procedure that starts its action page: step 2, the step clock and the ENGINE page.
std::vector<ProcEffect> ValveActionPage(const char* key) {
    return {{.kind = K::Run,
             .run =
                 [] {
                     Ecam.EcamPageStep = 2;
                     StartStepClock();
                 }},
            {.kind = K::FailureSdPage, .value = 1},
            {.kind = K::AlertKey, .text = key}};
}
std::vector<ProcLine> ValveLines(const char* lever, const char* master) {
    return {{.condition = VarIsNot("apubleed", 0),
             .text = "b" + DotText(" -APU BLEED", "OFF", 24) + "|"},
            {.condition = VarIsNot("crossbleed", 0),
             .text = "b" + DotText(" -X BLEED", "SHUT", 24) + "|"},
            {.condition = VarIsNot(lever, 0), .text = "b" + DotText(master, "OFF", 24) + "|"}};
}

ProcCondition CodeAndStepAbove(int32_t code, int32_t step) {
    return [code, step] { return Flag(Ecam.AtaCode == code && Ecam.EcamPageStep > step); };
}

const std::vector<ProcLine> kSdac12Lines{{.text = "| b-MONITOR OVERHEAD PANEL"},
                                         {.text = "| b-ECAM ENG FUEL F/CTL"},
                                         {.text = "| b WHEEL SYS PAGES AVAIL"}};

std::vector<ProcBlock> Blocks() {
    std::vector<ProcBlock> b{
        // Raised by the failure number alone these set the limit but leave the step where it
        // is, so no CLR press moves past them.
        {.trigger = {.kind = T::FailureCode, .value = kFailNumFwc1Fault},
         .title = "auFWCn FWC 1 FAULT",
         .effects = {PageLimit(1)}},
        {.trigger = {.kind = T::FailureCode, .value = kFailNumFwc2Fault},
         .title = "auFWCn FWC 2 FAULT",
         .effects = {PageLimit(1)}},
        {.trigger = {.kind = T::AtaCode, .value = kFailFwc12Fault},
         .title = "auFWCn FWC 1+2 FAULT",
         .lines = {{.text = "| b-MONITOR SYS"}, {.text = "| b-MONITOR OVERHEAD PANEL"}},
         .right = {"%wuNOT AVAILn", "%aECAM WRNNG", "%aALTS ALERT", "%STATUS", "%A/CALL OUT",
                   "%MEMO"},
         .pages = 1},
        {.trigger = {.kind = T::AtaCode, .value = kFailSdac1Fault},
         .title = "auFWSn SDAC 1 FAULT",
         .effects = {{.kind = K::AlertKey, .text = CodeKey(kFailSdac1Fault)}}},
        {.trigger = {.kind = T::AtaCode, .value = kFailSdac2Fault},
         .title = "auFWSn SDAC 2 FAULT",
         .effects = {{.kind = K::AlertKey, .text = CodeKey(kFailSdac2Fault)}}},
        // The SD pages show their values again once SDAC 1+2 is over.
        {.trigger = {.kind = T::Condition},
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::Run, .run = [] { SimFlags.DataInvalid1 = 0; }}}},
        {.trigger = {.kind = T::AtaCode, .value = kFailSdac12Fault},
         .title = "auFWSn SDAC 1+2 FAULT",
         .lines = kSdac12Lines,
         .effects = {{.kind = K::Run, .run = [] { SimFlags.DataInvalid1 = 1; }},
                     {.kind = K::AlertKey, .text = CodeKey(kFailSdac12Fault)}}},
        {.trigger = {.kind = T::AtaCode, .value = kFailDmc1Fault},
         .title = "auEISn DMC 1 FAULT",
         .lines = {{.condition = VarIs("EISDMCSwitch", 0),
                    .text = BlueLine(" -EIS DMC SWITCH", "CAPT 3", 30)}},
         .pages = 1,
         .effects = {{.kind = K::AlertKey, .text = CodeKey(kFailDmc1Fault)}}},
        {.trigger = {.kind = T::AtaCode, .value = kFailDmc2Fault},
         .title = "auEISn DMC 2 FAULT",
         .lines = {{.condition = VarIs("EISDMCSwitch", 0),
                    .text = BlueLine(" -EIS DMC SWITCH", "F/O 3", 30)}},
         .pages = 1,
         .effects = {{.kind = K::AlertKey, .text = CodeKey(kFailDmc2Fault)}}},
        {.trigger = {.kind = T::AtaCode, .value = kFailDmc3Fault},
         .title = "auEISn DMC 3 FAULT",
         .pages = 1,
         .effects = {{.kind = K::AlertKey, .text = CodeKey(kFailDmc3Fault)}}},

        // Engine 1 stall or hung start: nothing at all until N2 passes 22 %.
        {.trigger = {.kind = T::Condition, .extra = StallShown(kEngine1)},
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::Run, .run = StartStepClock}}},
        {.trigger = {.kind = T::Condition, .extra = StallShown(kEngine1)},
         .title = "auENG 1n START FAULT",
         .lines = WithFirst({.make = StallKind}, NewStartLines(kEngine1, "|  b", "-ENG MASTER 1")),
         .effects = {{.kind = K::AlertKey, .text = "eng1stall"}}},
        // Engine 2: the key stands even while N2 is too low for the text.
        {.trigger = {.kind = T::Condition, .extra = StallShown(kEngine2)},
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::Run, .run = StartStepClock}}},
        {.trigger = {.kind = T::Condition, .extra = StallShown(kEngine2)},
         .title = "auENG 2n START FAULT",
         .lines = WithFirst({.make = StallKind}, NewStartLines(kEngine2, "|  b", "-ENG MASTER 2"))},
        {.trigger = {.kind = T::Condition, .extra = StallActive(kEngine2)},
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::AlertKey, .text = "eng2stall"}}},

        // Hot starts: the steps move with the EGT; the text once the procedure has started.
        {.trigger = {.kind = T::AtaCode, .value = kFailEng1StartEgtOverlimit},
         .text = ProcBlock::Text::None,
         .pages = 4,
         .effects = {{.kind = K::Run, .run = [] { HotStartSteps(kEngine1); }}}},
        {.trigger = {.kind = T::Condition,
                     .extra = CodeAndStepAbove(kFailEng1StartEgtOverlimit, 1)},
         .title = "auENG 1n START FAULT|  aEGT OVERLIMIT",
         .lines = ModeStartLines(kEngine1, "-ENG MASTER 1"),
         .pages = 4,
         .effects = {{.kind = K::AlertKey, .text = "eng1hotst"}}},
        {.trigger = {.kind = T::AtaCode, .value = kFailEng2StartEgtOverlimit},
         .text = ProcBlock::Text::None,
         .pages = 4,
         .effects = {{.kind = K::Run, .run = [] { HotStartSteps(kEngine2); }}}},
        {.trigger = {.kind = T::Condition,
                     .extra = CodeAndStepAbove(kFailEng2StartEgtOverlimit, 1)},
         .title = "auENG 2n START FAULT| aEGT OVERLIMIT",
         .lines = ModeStartLines(kEngine2, "-ENG MASTER 2"),
         .pages = 4,
         .effects = {{.kind = K::AlertKey, .text = "eng2hotst"}}},

        // Engine 2 ignition fault.
        {.trigger = {.kind = T::AtaCode,
                     .value = kFailEng2StartIgnitionFault,
                     .extra = N2Above(kEngine2)},
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::Run, .run = StartStepClock}}},
        {.trigger = {.kind = T::AtaCode,
                     .value = kFailEng2StartIgnitionFault,
                     .extra = N2Above(kEngine2)},
         .title = "auENG 2n START FAULT|  aENG 2 IGNITION FAULT",
         .lines = NewStartLines(kEngine2, "| b", "-ENG MASTER 2"),
         .effects = {{.kind = K::AlertKey, .text = "eng2ign"}}},
    };

    // Start valve faults: the tag says at onset whether the valve failed to open or to close.
    struct Valve {
        int32_t code;
        const StartEngine* engine;
        const char* title;
        const char* master;
        const char* notOpenKey;
        const char* notClosedKey;
    };
    static const Valve kValves[] = {
        {kFailEng1StartValve, &kEngine1, "auENG 1n START VALVE FAULT", " -ENG MASTER 1", "eng1svno",
         "eng1svnc"},
        {kFailEng2StartValve, &kEngine2, "auENG 2n START VALVE FAULT", " -ENG MASTER 2", "eng2svno",
         "eng2svnc"},
    };
    for (const Valve& v : kValves) {
        const StartEngine& e = *v.engine;
        const int32_t code = v.code;
        const std::string title = v.title;
        b.push_back({.trigger = {.kind = T::AtaCode, .value = code},
                     .text = ProcBlock::Text::None,
                     .effects = {{.kind = K::Run, .run = [p = &e] { StartValveTag(*p); }}}});
        b.push_back({.trigger = {.kind = T::AtaCode, .value = code, .extra = ValveNotOpenStarts(e)},
                     .text = ProcBlock::Text::None,
                     .effects = ValveActionPage(v.notOpenKey)});
        b.push_back({.trigger = {.kind = T::AtaCode, .value = code, .extra = ValveNotOpenShown(e)},
                     .title = title + "|  aSTART VALVE NOT OPEN|"});
        b.push_back({.trigger = {.kind = T::AtaCode, .value = code, .extra = ValveNotClosed()},
                     .title = title + "|  aSTART VALVE NOT CLOSED|",
                     .effects = ValveActionPage(v.notClosedKey)});
        b.push_back({.trigger = {.kind = T::AtaCode, .value = code, .extra = StepAbove(1)},
                     .text = ProcBlock::Text::Append,
                     .lines = ValveLines(e.lever, v.master)});
        b.push_back({.trigger = {.kind = T::AtaCode, .value = code},
                     .text = ProcBlock::Text::None,
                     .pages = 2});
    }

    // Cabin pressure controllers: the PRESS page on the first call, no master caution.
    const std::vector<ProcEffect> cabPrEffects{
        {.kind = K::FailureSdPage, .value = 3, .first_call = true},
        {.kind = K::AlertKey, .text = ""}};
    b.push_back({.trigger = {.kind = T::FailureCode, .value = kFailNumCabPrSys1Fault},
                 .title = "auCAB PRn SYS 1 FAULT",
                 .pages = 1,
                 .effects = cabPrEffects});
    b.push_back({.trigger = {.kind = T::FailureCode, .value = kFailNumCabPrSys2Fault},
                 .title = "auCAB PRn SYS 2 FAULT",
                 .pages = 1,
                 .effects = cabPrEffects});
    b.push_back(
        {.trigger = {.kind = T::FailureCode, .value = kFailNumCabPrSys12Fault},
         .title = "auCAB PRn SYS 1+2 FAULT",
         .lines = {{.condition = VarIs("compmode", 0), .text = BlueLine(" -MODE SEL", "MAN", 30)},
                   {.text = BlueLine(" -MAN V/S CTL", "AS RQRD", 30)}},
         .pages = 1,
         .effects = {{.kind = K::FailureSdPage, .value = 3, .first_call = true},
                     {.kind = K::AlertKey, .text = "cabsys1+2"}}});
    b.push_back({.trigger = {.kind = T::AtaCode, .value = kFailFlapsSlatsFault},
                 .title = "auF/CTLn SLATS FAULT|auF/CTLn FLAPS FAULT|",
                 .effects = {{.kind = K::AlertKey, .text = "flphinop"}}});
    return b;
}

}  // namespace

ProcStretch ComputerStartCabinProcedures() {
    static const std::vector<ProcBlock> blocks = Blocks();
    return blocks;
}

// The FAC, FCU and SEC fault procedures. A single computer is reset OFF THEN ON and, if that
// does not help, switched OFF; the lines go as the crew cycles its push-button, which the
// procedures see as changes of the computer states the systems logic publishes.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/failure_codes.h"
#include "core/state/sim_data_flags.h"
#include "ecam/warnings/procedures/elec_fctl_conditions.h"
#include "ecam/warnings/procedures/procedure_stretches.h"

namespace {

using namespace elec_fctl;

// The flap position last seen above 0 by the SEC 1+2+3 procedure; kept for the whole run.
int32_t flapLastPos = 0;

// An AtaCode trigger for the given code; the extra condition stays empty unless one is passed.
ProcTrigger Code(int32_t code, ProcCondition extra = nullptr) {
    return {.kind = ProcTrigger::Kind::AtaCode, .value = code, .extra = extra};
}
ProcEffect Run(std::function<void()> step) {
    return {.kind = ProcEffect::Kind::Run, .run = std::move(step)};
}
ProcEffect AlertKey(const std::string& key) {
    return {.kind = ProcEffect::Kind::AlertKey, .text = key};
}
ProcEffect WarningKey(const std::string& key) {
    return {.kind = ProcEffect::Kind::WarningKey, .text = key};
}
ProcEffect KeepText() {
    return {.kind = ProcEffect::Kind::KeepProcText};
}
ProcEffect MsgMode3(int32_t value) {
    return {.kind = ProcEffect::Kind::MsgMode3, .value = value};
}

// Reads the count when evaluated, not when built: with n = 3, the line shows while the computer's
// CompCycleCount entry is 0, 1 or 2.
ProcCondition CyclesBelow(size_t computer, int16_t n) {
    return [computer, n] { return Flag(Ecam.CompCycleCount[computer] < n); };
}
ProcCondition FacOn(size_t fac) {
    return [fac] { return Flag(Systems.FacState[fac] != 0); };
}
// Bitwise OR of the two FAC states, so the result is on if either reads non-zero. Entries are
// indexed from 1.
double AnyFacOn() {
    return Flag((Systems.FacState[1] | Systems.FacState[2]) != 0);
}
double ApWasEngaged() {
    return Flag(SimFlags.FmaModeCLatch != 0);
}
double AthrWasActive() {
    return Flag(SimFlags.FmaModeALatch != 0);
}
double ApOffNotShown() {
    return Flag(Ecam.ApOffWarnShown == 0);
}
// A bit variable: any non-zero reading is on.
double GpwsFlap3On() {
    return Flag(GetVar("gpwsflap3on") != 0);
}
double AutobrakeSelected() {
    return Flag(Sim.qoBrakesOut1 != 0);
}

// Records a change in this SEC's state into the shared CompCycleCount/CompLastState arrays at
// index sec; CyclesBelow reads the same arrays.
void CountSecCycles(size_t sec) {
    CountChange(Ecam.CompCycleCount, Ecam.CompLastState, sec, Systems.SecState[sec]);
}

// FAC 1 or FAC 2 fault: OFF THEN ON, then OFF while the computer still reads on.
std::vector<ProcBlock> FacBlocks(int32_t code, size_t fac, const std::string& title,
                                 const std::string& item) {
    // One block that ends after page 1. The unconditional "#" line follows the conditional lines,
    // and the alert key is built from the code.
    return {
        {.trigger = Code(code),
         .title = "",
         .lines = {{.condition = StepBelow(5), .text = title},
                   {.condition = Both(StepBelow(5), CyclesBelow(fac, 3)),
                    .text = Dotted("b", item, "OFF THEN ON", "|")},
                   {.condition = Both(StepBelow(5), FacOn(fac)), .text = "w .IF UNSUCCESSFUL:|"},
                   {.condition = Both(StepBelow(5), FacOn(fac)),
                    .text = Dotted("b", item, "OFF", "|")},
                   {.text = "#"}},
         .effects = {KeepText(), Run(CountFacCycles), PageLimit(1), AlertKey(CodeKey(code))}}};
}

// A single-FCU fault shows only its title and the BARO REF check, for one page.
std::vector<ProcBlock> FcuBlocks(int32_t code, const std::string& title) {
    return {{.trigger = Code(code),
             .title = "",
             .lines = {{.condition = StepBelow(5), .text = title},
                       {.condition = StepBelow(5), .text = Dotted("b", " -BARO REF", "CHECK", "|")},
                       {.text = "#"}},
             .effects = {KeepText(), AlertKey(CodeKey(code)), PageLimit(1)}}};
}

// Four blocks on the FCU 1+2 code: the appended text, then the warning and alert keys, each set
// only if its latch is on, then the command write.
std::vector<ProcBlock> Fcu12Blocks() {
    // THR LEVERS MOVE shows before step 5 only if autothrust had been active and the levers have
    // not been moved.
    const ProcCondition thrLevers = [] {
        return Flag(Step() < 5 && AthrWasActive() != 0 && ThrustLeversNotMoved() != 0);
    };
    // One key, shared by the warning and the alert blocks.
    const std::string key = CodeKey(kFailFcu12Fault);
    return {
        {.trigger = Code(kFailFcu12Fault),
         .title = "",
         .text = ProcBlock::Text::Append,
         .lines = {{.condition = Both(StepBelow(2), ApWasEngaged), .text = "ruAUTO FLTn AP OFF|"},
                   {.condition = StepBelow(5), .text = "auAUTO FLTn FCU 1+2 FAULT|"},
                   {.condition = StepBelow(5), .text = "b -PFD BARO REF: STD ONLY|"},
                   {.condition = Both(StepBelow(5), AthrWasActive),
                    .text = "auAUTO FLTn A/THR OFF|"},
                   {.condition = thrLevers, .text = "b -THR LEVERS........MOVE|"},
                   {.text = "#"}},
         .effects = {KeepText()}},
        {.trigger = Code(kFailFcu12Fault, ApWasEngaged),
         .text = ProcBlock::Text::None,
         .effects = {WarningKey(key)}},
        {.trigger = Code(kFailFcu12Fault, AthrWasActive),
         .text = ProcBlock::Text::None,
         .effects = {AlertKey(key)}},
        // Past the last page the companion is told once a frame; the write is only queued.
        {.trigger = Code(kFailFcu12Fault),
         .text = ProcBlock::Text::None,
         .effects = {{.kind = ProcEffect::Kind::SimWrite,
                      .value = 152,
                      .offset = kApCommandOffset,
                      .page = 4},
                     PageLimit(3)}},
    };
}

// FAC 1+2: the red AP OFF line once the autopilot is off, and the raised keys while on the
// law pages with the gear down; the same keys as the AP OFF line.
void RaiseFac12Keys() {
    // True on the first page once the autopilot master reads off.
    const bool apOffLine = Step() < 2 && Sim.ApMaster == 0;
    const bool directLaw = Step() < 3 && GearDown() != 0;
    // The AP OFF case always sets the keys; the direct-law case sets them only if no warning key
    // is set yet, so it never overwrites another procedure's warning.
    if (apOffLine || (directLaw && Ecam.CurWarningKey.empty())) {
        Ecam.CurWarningKey = "FAC";
        Ecam.CurAlertKey = "FacCaution";
    }
}

// The disconnect blocks come first, then the text block, then the alert key, which is raised only
// while ApOffWarnShown still reads 0.
std::vector<ProcBlock> Fac12Blocks() {
    // Shared by the IF UNSUCCESSFUL pair, which shows before step 5 while either FAC still reads
    // on.
    const ProcCondition ifUnsuccessful = Both(StepBelow(5), AnyFacOn);
    return {
        {.trigger = Code(kFailFac12Fault, ApEngaged),
         .text = ProcBlock::Text::None,
         .effects = {ApOffShown(), CommandWrite(kApDisconnect, true)}},
        {.trigger = Code(kFailFac12Fault, AthrActive),
         .text = ProcBlock::Text::None,
         .effects = {CommandWrite(kAthrDisconnect, true)}},
        {.trigger = Code(kFailFac12Fault),
         .title = "",
         .lines = {{.condition = Both(StepBelow(2), ApDisengaged), .text = "ruAUTO FLTn AP OFF|"},
                   {.condition = Both(StepBelow(3), GearDown), .text = "auF/CTLn DIRECT LAW|"},
                   {.condition = Both(StepBelow(3), GearNotDown), .text = "auF/CTLn ALTN LAW|"},
                   {.condition = StepBelow(3), .text = "a      (PROT LOST)|"},
                   {.condition = StepBelow(3), .text = "b-MAX SPEED ......320 KT|"},
                   {.condition = StepBelow(4), .text = "auAUTO FLTn A/THR OFF|"},
                   {.condition = Both(StepBelow(4), ThrustLeversNotMoved),
                    .text = "b-THR LEVERS ......MOVE|"},
                   {.condition = StepBelow(5), .text = "auAUTO FLTn FAC 1+2 FAULT|"},
                   {.condition = StepBelow(5), .text = "bRUD WITH CARE ABV 160KT|"},
                   {.condition = Both(StepBelow(5), CyclesBelow(1, 2)),
                    .text = Dotted("b", " -FAC 1", "OFF THEN ON", "|")},
                   {.condition = Both(StepBelow(5), CyclesBelow(2, 2)),
                    .text = Dotted("b", " -FAC 2", "OFF THEN ON", "|")},
                   {.condition = ifUnsuccessful, .text = "w .IF UNSUCCESSFUL:|"},
                   {.condition = ifUnsuccessful, .text = Dotted("b", " -FAC 1+2", "OFF", "|")},
                   {.text = "#"}},
         .effects = {KeepText(), Run(RaiseFac12Keys), LawByGear(3), Run(CountFacCycles),
                     PageLimit(4), MsgMode3(-1)}},
        {.trigger = Code(kFailFac12Fault, ApOffNotShown),
         .text = ProcBlock::Text::None,
         .effects = {AlertKey(CodeKey(kFailFac12Fault))}},
    };
}

// The lines of one SEC: its title and OFF THEN ON, then the IF UNSUCCESSFUL pair until the
// push-button is switched off again; SEC 1 adds the speed-brake line.
std::vector<ProcLine> SecLines(size_t sec, int32_t beforePage, bool speedBrake) {
    // beforePage sets the step at which this SEC's lines stop.
    const std::string n = std::to_string(sec);
    // Allows one more counted change than OFF THEN ON: at counts 0 to 2 both show, at 3 only this
    // pair (and SPD BRK) remains, and at 4 nothing.
    const ProcCondition ifUnsuccessful = Both(StepBelow(beforePage), CyclesBelow(sec, 4));
    std::vector<ProcLine> lines{
        {.condition = StepBelow(beforePage), .text = "auF/CTLn SEC " + n + " FAULT|"},
        {.condition = Both(StepBelow(beforePage), CyclesBelow(sec, 3)),
         .text = Dotted("b", " -SEC " + n, "OFF THEN ON", "|")},
        {.condition = ifUnsuccessful, .text = "w .IF UNSUCCESSFUL:|"},
        {.condition = ifUnsuccessful, .text = Dotted("b", " -SEC " + n, "OFF", "|")}};
    // Only SEC 1 gets the speed-brake line, and it follows the same gate as the IF UNSUCCESSFUL
    // pair.
    if (speedBrake)
        lines.push_back(
            {.condition = ifUnsuccessful, .text = Dotted("b", " -SPD BRK", "DO NOT USE", "|")});
    return lines;
}

// Each move of the flaps calls the STATUS page up again; flaps up request nothing.
void WatchFlaps() {
    const double flaps = Sim.fsControlsOut1;
    // Flaps at or below 0 leave flapLastPos untouched, so raising the flaps requests nothing and
    // the last extended position is kept.
    if (flaps <= 0) return;
    // A reading that differs from the stored position asks for the STATUS page again.
    if (flapLastPos != flaps) Ecam.StatusPageRequested = -1;
    // Stored rounded half to even and saturated into int32.
    flapLastPos = SaturateToInt32(RoundHalfEven(flaps));
}

std::vector<ProcBlock> Sec123Blocks() {
    std::vector<ProcLine> lines;
    // SEC n stops before step n+1: SEC 1 on page 1, SEC 2 through step 2, SEC 3 through step 3.
    for (size_t sec = 1; sec <= 3; ++sec) {
        const std::vector<ProcLine> more = SecLines(sec, static_cast<int32_t>(sec) + 1, sec == 1);
        lines.insert(lines.end(), more.begin(), more.end());
    }
    // The law lines last through step 4. The GPWS FLAP 3 line depends only on the flag, not on the
    // step.
    const std::vector<ProcLine> law{
        {.condition = Both(StepBelow(5), GearDown), .text = "auF/CTLn DIRECT LAW|"},
        {.condition = Both(StepBelow(5), GearNotDown), .text = "auF/CTLn ALTN LAW|"},
        {.condition = StepBelow(5), .text = "a      (PROT LOST)|"},
        {.condition = StepBelow(5), .text = Dotted("b", " MAX SPEED", "320/.77", "|")},
        {.text = "#"},
        {.condition = GpwsFlap3On, .text = "#%gGPWS FLAP 3"}};
    lines.insert(lines.end(), law.begin(), law.end());
    return {
        {.trigger = Code(kFailSec123Fault, AutobrakeSelected),
         .text = ProcBlock::Text::None,
         .effects = {{.kind = ProcEffect::Kind::SetVar, .value = 0, .text = "autobrake"}}},
        {.trigger = Code(kFailSec123Fault, StepBelow(5)),
         .text = ProcBlock::Text::None,
         .effects = {{.kind = ProcEffect::Kind::FailureSdPage, .value = 11}}},
        {.trigger = Code(kFailSec123Fault),
         .title = "",
         .lines = lines,
         .effects = {KeepText(), LawByGear(5), Run([] {
                         // All three SECs are counted in every pass, whichever one the crew is
                         // cycling.
                         for (size_t sec = 1; sec <= 3; ++sec) CountSecCycles(sec);
                     }),
                     PageLimit(5), MsgMode3(0), AlertKey("sec123"), Run(WatchFlaps)}},
        {.trigger = Code(kFailSec123Fault, StepIs(4)),
         .text = ProcBlock::Text::None,
         .effects = {AlertKey("sec123dl")}},
    };
}

// A single SEC fault: its lines end after page 1, and the "#" line follows them.
std::vector<ProcBlock> SecBlocks(int32_t code, size_t sec) {
    std::vector<ProcLine> lines = SecLines(sec, 2, sec == 1);
    lines.push_back({.text = "#"});
    return {
        {.trigger = Code(code, StepBelow(5)),
         .text = ProcBlock::Text::None,
         .effects = {{.kind = ProcEffect::Kind::FailureSdPage, .value = 11}}},
        {.trigger = Code(code),
         .title = "",
         .lines = lines,
         .effects = {KeepText(), Run([sec] { CountSecCycles(sec); }), PageLimit(1), MsgMode3(0),
                     AlertKey(CodeKey(code))}},
    };
}

// Procedures are concatenated in this order: FAC 1, FAC 2, FCU 1, FCU 2, FCU 1+2, FAC 1+2, SEC
// 1+2+3, then SEC 1, 2 and 3.
std::vector<ProcBlock> Stretch() {
    std::vector<ProcBlock> blocks;
    for (auto&& group : {FacBlocks(kFailFac1Fault, 1, "auAUTO FLTn FAC 1 FAULT|", " -FAC 1"),
                         FacBlocks(kFailFac2Fault, 2, "auAUTO FLTn FAC 2 FAULT|", " -FAC 2"),
                         FcuBlocks(kFailFcu1Fault, "auAUTO FLTn FCU 1 FAULT|"),
                         FcuBlocks(kFailFcu2Fault, "auAUTO FLTn FCU 2 FAULT|"), Fcu12Blocks(),
                         Fac12Blocks(), Sec123Blocks(), SecBlocks(kFailSec1Fault, 1),
                         SecBlocks(kFailSec2Fault, 2), SecBlocks(kFailSec3Fault, 3)})
        blocks.insert(blocks.end(), group.begin(), group.end());
    return blocks;
}

}  // namespace

ProcStretch FacFcuSecProcedures() {
    // Built on the first call only; later calls reuse the same blocks.
    static const std::vector<ProcBlock> blocks = Stretch();
    return blocks;
}

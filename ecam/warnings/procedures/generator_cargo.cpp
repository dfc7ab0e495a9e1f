// Generator faults and cargo smoke. The generator procedures follow the crew's reset of the
// generator push-button page by page; the cargo procedures light the smoke indication at
// the start and report the agent discharged 30 s after the crew fires it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/failure_codes.h"
#include "core/number_format.h"
#include "core/state/ecam_state.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/markup.h"
#include "ecam/warnings/procedures/procedure_conditions.h"
#include "ecam/warnings/procedures/procedure_stretches.h"
#include "ecam/warnings/warn_timer.h"

namespace {

using proc::ActionLine31Tight;
using proc::BlueLine;
using proc::Flag;
using proc::VarOff;
using proc::VarOn;

constexpr int32_t kElecSdPage = 4;
constexpr int32_t kCondSdPage = 8;
constexpr double kSmokeIndicationSeconds = 3;  // the smoke indication is lit this long
constexpr double kDischReportSeconds = 30;     // agent discharged reported after this

// The page step is compared itself: a line of page 1 must not show on the first call.
ProcCondition OnStep(int16_t step) {
    return [step] { return Flag(Ecam.EcamPageStep == step); };
}
ProcCondition OnStepWith(int16_t step, const char* name) {
    return [step, name] { return Flag(Ecam.EcamPageStep == step && GetVar(name) != 0); };
}

ProcTrigger Code(int32_t code) {
    return {.kind = ProcTrigger::Kind::AtaCode, .value = code};
}
ProcEffect SdPage(int32_t page) {
    return {.kind = ProcEffect::Kind::FailureSdPage, .value = page};
}
ProcEffect Run(std::function<void()> step) {
    return {.kind = ProcEffect::Kind::Run, .run = std::move(step)};
}

// The generator push-button found off on page 1 moves the procedure to page 2; found on
// again on page 2 it moves to page 3.
std::function<void()> OffMovesToPage2(const char* button) {
    return [button] {
        if (GetVar(button) == 0 && Ecam.EcamPageStep == 1) Ecam.EcamPageStep = 2;
    };
}
std::function<void()> OnMovesToPage3(const char* button) {
    return [button] {
        if (Ecam.EcamPageStep == 2 && GetVar(button) == 1) Ecam.EcamPageStep = 3;
    };
}

ProcEffect AmberKey(int32_t code) {
    return {.kind = ProcEffect::Kind::AlertKey, .text = NumberText(code)};
}

// A generator fault in three blocks of one code, so that the page moves fall between its
// lines: the move to page 2; the title with pages 1 and 2, then the move to page 3; page 3.
void AddGenFault(std::vector<ProcBlock>& blocks, int32_t code, const char* title,
                 const char* button, const char* item) {
    const std::string off = BlueLine(item, "OFF");
    blocks.push_back({.trigger = Code(code),
                      .text = ProcBlock::Text::None,
                      .effects = {Run(OffMovesToPage2(button))}});
    blocks.push_back({.trigger = Code(code),
                      .title = title,
                      .lines = {{.condition = OnStep(1), .text = BlueLine(item, "OFF THEN ON")},
                                {.condition = OnStep(1), .text = "|w    IF UNSUCCESSFUL"},
                                {.condition = OnStepWith(1, button), .text = off},
                                {.condition = OnStep(2), .text = "|w    IF UNSUCCESSFUL"},
                                {.condition = OnStep(2), .text = off}},
                      .effects = {Run(OnMovesToPage3(button))}});
    blocks.push_back(
        {.trigger = Code(code),
         .text = ProcBlock::Text::Append,
         .lines = {{.condition = OnStepWith(3, button), .text = "|w    IF UNSUCCESSFUL"},
                   {.condition = OnStepWith(3, button), .text = off}},
         .pages = 3,
         .effects = {SdPage(kElecSdPage), AmberKey(code)}});
}

// The simulated aircraft's aft cargo smoke indication, lit in the failure's first seconds.
void LightAftSmokeAtStart() {
    if (Ecam.FailureElapsed < kSmokeIndicationSeconds) SetVar("cargoaftsmoke", 1);
}

// What sets a cargo procedure apart: its agent's discharge switches, the report it writes
// once the agent is out and the timer that waits for it.
struct CargoAgent {
    const char* disch;
    const char* pushed;
    const char* report;
    WarnTimer* since;
};

double AgentDischarged(const CargoAgent& a) {
    return Flag(GetVar(a.disch) != 0 || GetVar(a.pushed) != 0);
}

// The first frame that sees the agent out starts the wait; 30 s later the discharge is
// reported in every frame.
void WatchAgent(const CargoAgent& a) {
    if (AgentDischarged(a) != 0 && !a.since->Running) TimerStart(*a.since);
    if (a.since->Running && TimerElapsed(*a.since) > kDischReportSeconds)
        SetVar(a.report, 1);  // the simulated aircraft's agent-discharged state
}

ProcBlock CargoSmoke(int32_t code, const char* title, const CargoAgent& agent,
                     std::vector<ProcLine> first, std::vector<ProcEffect> atStart) {
    std::vector<ProcLine> lines = std::move(first);
    lines.push_back(
        {.condition = VarOff("cabfans"), .text = ActionLine31Tight(" -CAB FANS", "OFF")});
    // Left out from the frame in which the agent is first seen out, as the wait starts then.
    lines.push_back(
        {.condition = [agent] { return Flag(!agent.since->Running && !AgentDischarged(agent)); },
         .text = ActionLine31Tight(" -AGENT", "DISCH")});
    lines.push_back({.text = "w    .WHEN ON GROUND|"});
    lines.push_back({.text = "BEFORE OPEN CRG DOORS:|"});
    lines.push_back({.text = ActionLine31Tight(" -PAX", "DISEMBARK")});
    std::vector<ProcEffect> effects{SdPage(kElecSdPage)};
    for (ProcEffect& e : atStart) effects.push_back(std::move(e));
    effects.push_back(Run([agent] { WatchAgent(agent); }));
    effects.push_back(SdPage(kCondSdPage));
    effects.push_back({.kind = ProcEffect::Kind::WarningKey, .text = NumberText(code)});
    return {.trigger = Code(code),
            .title = title,
            .lines = std::move(lines),
            .right = {"%rLAND ASAP"},
            .pages = 2,
            .effects = std::move(effects),
            .otherwise = {Run([agent] { TimerStop(*agent.since); })}};
}

std::vector<ProcBlock> Blocks() {
    std::vector<ProcBlock> blocks;
    AddGenFault(blocks, kFailGen1Fault, "auELECn GEN 1 FAULT", "gen1", " -GEN 1");
    AddGenFault(blocks, kFailGen2Fault, "auELECn GEN 2 FAULT", "gen2", " -GEN 2");
    blocks.push_back(
        {.trigger = Code(kFailApuGenFault),
         .title = "auELECn APU GEN FAULT",
         .lines = {{.condition = VarOn("apugen"), .text = BlueLine(" -APU GEN", "OFF")}},
         .pages = 2,
         .effects = {SdPage(kElecSdPage), AmberKey(kFailApuGenFault)}});
    blocks.push_back(
        CargoSmoke(kFailAftCargoSmoke, "ruSMOKEn AFT CARGO SMOKE|",
                   {"cargodisch2", "lcargodisch2", "cargoaftdisch", &Ecam.AftCargoDischTime},
                   {{.condition = VarOn("aftisolvalve"),
                     .text = ActionLine31Tight(" -AFT ISOL VALVE", "OFF")}},
                   {Run(LightAftSmokeAtStart)}));
    blocks.push_back(CargoSmoke(
        kFailFwdCargoSmoke, "ruSMOKEn FWD CARGO SMOKE|",
        {"cargodisch1", "lcargodisch1", "cargofwddisch", &Ecam.FwdCargoDischTime}, {}, {}));
    return blocks;
}

}  // namespace

ProcStretch GeneratorCargoProcedures() {
    static const std::vector<ProcBlock> blocks = Blocks();
    return blocks;
}

// Engine 1 and engine 2 fire: the fire drill with its agent timers, then the shut-down
// actions once the engine has run down, LAND ASAP and the lost systems in the right-hand
// column, paged with the SD pages of those systems.
#include <cmath>
#include <string>
#include <vector>

#include "core/aural_queue.h"
#include "core/clock.h"
#include "core/convert.h"
#include "core/number_format.h"
#include "core/state/auto_flight.h"
#include "core/state/ecam_state.h"
#include "core/state/engine_data.h"
#include "core/state/sim_data.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/markup.h"
#include "ecam/warnings/procedure_generator.h"
#include "ecam/warnings/procedures/procedure_conditions.h"
#include "ecam/warnings/procedures/procedure_stretches.h"

namespace {

using proc::BlueLine;
using proc::BlueLineSpaced;
using proc::Flag;

using K = ProcEffect::Kind;
using T = ProcTrigger::Kind;

constexpr float kAgent1Delay = 10.5f;  // from pulling the push-button to the first agent
constexpr float kAgent2Delay = 20.5f;  // from the first agent to the second

bool On(const char* name) {
    return GetVar(name) != 0;
}
bool Airborne() {
    return Sim.OnGround == 0;
}
bool FireOut() {
    return On("fireextinguished") || On("fireout");
}

// The system variables and values in which the two engines' procedures differ.
struct Engine {
    int16_t fireStatus;
    const char* n;            // "1" or "2"
    const char* throttle;     // the engine's thrust lever
    const char* cutoff;       // the engine's master switch
    const char* otherCutoff;  // the other engine's master switch
    const char* otherN;       // the other engine's number
    const char* handle;       // the fire push-button
    const char* agent1;       // the engine's two bottles
    const char* agent2;
    const char* key;
    double (*n1)();
    int16_t (*leverDetent)();
    double (*out)();
};

const Engine kEngine1{51,
                      "1",
                      "throttle1",
                      "cutoffl",
                      "cutoffr",
                      "2",
                      "ENG1FireHandlePull",
                      "LBotDischarged",
                      "RBotDischarged",
                      "eng1fire",
                      [] { return Engines.Eng1N1; },
                      [] { return AutoFlight.AirbusExtra5Low; },
                      Engine1Out};
const Engine kEngine2{52,
                      "2",
                      "throttle2",
                      "cutoffr",
                      "cutoffl",
                      "1",
                      "ENG2FireHandlePull",
                      "LBotDischarged2",
                      "RBotDischarged2",
                      "eng2fire",
                      [] { return Engines.Eng2N1; },
                      [] { return AutoFlight.AirbusExtra5High; },
                      Engine2Out};

// Seconds left of a countdown of `delay` started at `start`, as a single.
float Remaining(float delay, double start) {
    return static_cast<float>(delay - std::fabs(start - MonotonicSeconds()));
}
// A countdown as the lines show it: whole seconds with a leading blank.
std::string Seconds(float left) {
    return NumberText(RoundHalfEven(left));
}

bool RunDown(const Engine& e) {
    return e.n1() < 12.0;
}

// The title and the fire drill up to the ATC and cabin crew lines, gone once the fire is out.
std::vector<ProcLine> DrillLines(const Engine& e) {
    const auto drill = [](std::function<bool()> holds) -> ProcCondition {
        return [holds] { return Flag(!FireOut() && holds()); };
    };
    const auto handlePulled = [&e] { return On(e.handle); };
    // In flight the first agent waits 10.5 s from the pull of the push-button.
    const auto agent1Due = [&e] { return Airborne() && On(e.handle) && !On(e.agent1); };
    const std::string n = e.n;
    return {
        {.condition = drill([] { return true; }), .text = "ruENG " + n + " FIREnb"},
        {.condition = drill([&e] {
             const int16_t detent = e.leverDetent();
             return detent != 0 ? detent != 3 : GetVar(e.throttle) > 500;
         }),
         .text = BlueLineSpaced("-THR LEVER " + n, "IDLE", 30)},
        {.condition = drill([&e] { return On(e.cutoff); }),
         .text = "| " + DotText("-ENG MASTER " + n, "OFF", 30)},
        {.condition = drill([handlePulled] { return !handlePulled(); }),
         .text = "| " + DotText("-ENG " + n + " FIRE P/B", "PUSH", 30)},
        {.condition = drill([&e] { return !Airborne() && !On(e.agent1); }),
         .text = "| b" + DotText("-AGENT 1", "DISCH", 30)},
        {.condition = drill([&e] { return !Airborne() && !On(e.agent2); }),
         .text = "| b" + DotText("-AGENT 2", "DISCH", 30)},
        {.condition = drill([&e] { return !Airborne() && On(e.otherCutoff); }),
         .text = "| " + DotText("-ENG MASTER " + std::string(e.otherN), "OFF", 30)},
        {.condition = drill(agent1Due),
         .make =
             [] {
                 const float left = Remaining(kAgent1Delay, Ecam.FireHandleTime);
                 if (left > 0)
                     return "| w" + DotText("-AGENT 1 AFTER " + Seconds(left) + "S", "DISCH", 30);
                 return "| w" + DotText("-AGENT 1", "DISCH", 30);
             }},
        {.condition = drill([] { return true; }), .text = "| b" + DotText("-ATC", "NOTIFY", 30)},
        {.condition = drill([] { return !Airborne(); }),
         .text = "| b" + DotText("-CABIN CREW", "ALERT", 30)},
    };
}

// The push-button time follows the clock until the button is pulled; the first agent's
// time is taken once when it is found discharged.
std::vector<ProcEffect> DrillTimers(const Engine& e) {
    return {{.kind = K::Run, .run = [&e] {
                 if (FireOut()) return;
                 const double now = MonotonicSeconds();
                 if (!On(e.handle)) Ecam.FireHandleTime = now;
                 if (!On(e.agent1)) {
                     Ecam.Agent1DischTime = 0;
                 } else if (Ecam.Agent1DischTime == 0) {
                     Ecam.Agent1DischTime = now;
                 }
             }}};
}

// The second agent after the first, the end of the drill and the shut-down part.
std::vector<ProcLine> SecondAgentAndShutDownLines(const Engine& e) {
    // Push-button pulled and first bottle discharged, tested as a logical And: the two bits
    // lie at different places of their bytes, so their bitwise And would never hold.
    const auto agent2Due = [&e] { return !FireOut() && On(e.handle) && On(e.agent1); };
    const auto waiting = [agent2Due] {
        return agent2Due() && Remaining(kAgent2Delay, Ecam.Agent1DischTime) > 0;
    };
    const auto shutDown = [&e](std::function<bool()> holds) -> ProcCondition {
        return [&e, holds] { return Flag(RunDown(e) && holds()); };
    };
    const auto always = [] { return true; };
    const std::string n = e.n;
    return {
        {.condition = [waiting] { return Flag(waiting()); },
         .make =
             [] {
                 return "| w .IF FIRE AFTER " +
                        Seconds(Remaining(kAgent2Delay, Ecam.Agent1DischTime)) + "S:";
             }},
        {.condition = [waiting] { return Flag(waiting()); },
         .text = "| b" + DotText("-AGENT 2", "DISCH", 30)},
        {.condition = [&e, agent2Due,
                       waiting] { return Flag(agent2Due() && !waiting() && !On(e.agent2)); },
         .text = BlueLineSpaced("-AGENT 2", "DISCH", 30)},
        {.condition = [] { return Flag(!FireOut()); }, .text = "|"},
        {.condition = shutDown(always), .text = "auENG " + n + "n sSHUT DOWNt"},
        {.condition = shutDown([] { return GetVar("StartSelect") != 2; }),
         .text = BlueLine(" -ENG MOD SEL", "IGN")},
        {.condition = shutDown(always), .text = "|w  .IF NO FUEL LEAK:"},
        {.condition = shutDown(always), .text = BlueLine(" -IMBALANCE", "MONITOR")},
        {.condition = shutDown([] { return On("CrossBleed"); }),
         .text = BlueLine(" -X BLEED", "SHUT")},
        {.condition = shutDown([] { return On("antiicewing"); }),
         .text = BlueLine(" -WING ANTI ICE", "OFF")},
        {.condition = shutDown(always), .text = "|b AVOID ICING CONDITIONS"},
        {.text = "#"},
        {.condition = [] { return Flag(Airborne()); },
         .make = [] { return FireOut() ? "%aLAND ASAP" : "%rLAND ASAP"; }},
        {.condition =
             [&e] {
                 return Flag(AutoFlight.AirbusExtra5 != 0 && e.n1() > 12.0 &&
                             AutoFlight.AirbusExtra5Low != AutoFlight.AirbusExtra5High);
             },
         .text = "%aAUTO FLT"},
        {.condition = [&e] { return Flag(Ecam.EcamPageStep <= 2 && e.out() != 0); },
         .text = "%a*AIR BLEED"},
        {.condition = [&e] { return Flag(Ecam.EcamPageStep <= 3 && e.out() != 0); },
         .text = "%a*ELEC"},
        {.condition = [&e] { return Flag(Ecam.EcamPageStep <= 4 && e.out() != 0); },
         .text = "%a*HYD"},
    };
}

// The keys, LAND ASAP, the chime of a new failure and the SD page of each step.
std::vector<ProcEffect> FireEffects(const Engine& e) {
    return {
        {.kind = K::Run,
         .run =
             [&e] {
                 if (RunDown(e)) Ecam.CurAlertKey = e.key;
             }},
        {.kind = K::LandAsapLevel2},
        {.kind = K::WarningKey, .text = e.key},
        {.kind = K::Run,
         .run =
             [] {
                 if (On("masterwarning")) Ecam.FailureSdPage = 1;
             }},
        {.kind = K::Run,
         .first_call = true,
         .run =
             [] {
                 if (Ecam.AtaCode != 0) AddSound(5003);
             }},
        {.kind = K::Run, .page = 1, .run = [] { Ecam.SdPage = Ecam.FailureSdPage; }},
        {.kind = K::FailureSdPage, .value = 2, .page = 2},
        {.kind = K::FailureSdPage, .value = 4, .page = 3},
        {.kind = K::FailureSdPage, .value = 5, .page = 4},
        {.kind = K::FailureSdPage, .value = 1, .page = 5},
        {.kind = K::MsgMode3, .value = -1},
    };
}

// Each engine's procedure is two blocks: the title and the drill with its timers, then the
// second agent (which reads the timer just taken), the shut-down part and the pages.
std::vector<ProcBlock> FireBlocks(const Engine& e) {
    return {{.trigger = {.kind = T::FireStatus, .value = e.fireStatus},
             .title = "",
             .lines = DrillLines(e),
             .effects = DrillTimers(e)},
            {.trigger = {.kind = T::FireStatus, .value = e.fireStatus},
             .title = "",
             .text = ProcBlock::Text::Append,
             .lines = SecondAgentAndShutDownLines(e),
             .pages = 4,
             .effects = FireEffects(e)}};
}

const std::vector<ProcBlock>& Blocks() {
    static const std::vector<ProcBlock> blocks = [] {
        std::vector<ProcBlock> all = FireBlocks(kEngine1);
        for (ProcBlock& b : FireBlocks(kEngine2)) all.push_back(std::move(b));
        return all;
    }();
    return blocks;
}

}  // namespace

ProcStretch EngineFireProcedures() {
    return Blocks();
}

// The ENG page during an engine fire test, the APU fire with its automatic extinguishing on
// the ground and the APU shut-down once the fire is out, and, with no APU fire, the ground
// configuration alerts.
#include <cmath>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/convert.h"
#include "core/failure_codes.h"
#include "core/number_format.h"
#include "core/state/ecam_state.h"
#include "core/state/engine_data.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/markup.h"
#include "ecam/warnings/procedures/procedure_conditions.h"
#include "ecam/warnings/procedures/procedure_stretches.h"

namespace {

using proc::BlueLine;
using proc::Flag;

using K = ProcEffect::Kind;
using T = ProcTrigger::Kind;

constexpr float kAgentDelay = 10.5f;  // from pushing the APU fire push-button to the agent

bool On(const char* name) {
    return GetVar(name) != 0;
}
bool OnGround() {
    return Sim.OnGround != 0;
}

// An APU fire, its test, or an APU fire failure code.
bool ApuFireActive() {
    return Ecam.FireStatus == 55 || On("TestExtAPU") || Ecam.AtaCode == kFailApuFireA ||
           Ecam.AtaCode == kFailApuFireB;
}
bool FireOut() {
    return On("fireextinguished") || On("fireout");
}
bool Burning() {
    return ApuFireActive() && !FireOut();
}
bool PushButtonPushed() {
    return On("APUFireHandlePull");
}

ProcTrigger When(std::function<bool()> holds) {
    return {.kind = T::Condition, .extra = [holds] { return Flag(holds()); }};
}

// Calls up the ENG page during an engine fire test unless a page is already called.
ProcBlock FireTestPage(const char* test) {
    return {.trigger = When([test] { return On(test) && Ecam.FailureSdPage == 0; }),
            .text = ProcBlock::Text::None,
            .effects = {{.kind = K::FailureSdPage, .value = 1}}};
}

// On the ground the APU is shut down, its push-button pushed and its agent discharged,
// each at its time after the failure code arrived; each writes until the simulator
// reports the new state.
void AutomaticExtinguishing() {
    if (!OnGround() || On("TestExtAPU") || Ecam.ApuFailureTime == 0) return;
    const auto elapsed = [] {
        return static_cast<float>(std::fabs(Ecam.ApuFailureTime - MonotonicSeconds()));
    };
    if (elapsed() > 13) {
        if (GetVar("apun") > 50) {
            SetVar("apumode", 4);  // the simulated APU shuts down
        } else if (On("apustarton")) {
            SetVar("apustarton", 0);
        }
    }
    if (elapsed() > 4 && !On("apufirehandlepull")) SetVar("apufirehandlepull", 1);
    if (elapsed() > 6 && !On("apubotdischarge")) SetVar("apubotdischarge", 1);
}

std::string AgentLine() {
    const float left =
        static_cast<float>(kAgentDelay - std::fabs(Ecam.FireHandleTime - MonotonicSeconds()));
    if (left > 0)
        return "| b" + DotText("-AGENT AFT " + NumberText(RoundHalfEven(left)) + "S", "DISCH", 30);
    return "| w" + DotText("-AGENT", "DISCH", 30);
}

bool GroundAlertsApply() {
    return !ApuFireActive() && SimFlags.SystemsData1 != 0 && OnGround() && Engines.Eng1N1 > 0 &&
           Engines.Eng2N1 > 0;
}

const std::vector<ProcBlock>& Blocks() {
    static const std::vector<ProcBlock> blocks{
        FireTestPage("testextl"),
        FireTestPage("testextr"),
        // The APU page and the automatic extinguishing, before any text of the APU fire.
        {.trigger = When(ApuFireActive),
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::Run,
                      .run =
                          [] {
                              if (FireOut()) return;
                              if (Ecam.FailureSdPage == 0) Ecam.FailureSdPage = 7;
                              AutomaticExtinguishing();
                          }}}},
        // Fire out: the shut-down title once the agent is discharged, then the master switch.
        {.trigger = When(
             [] { return ApuFireActive() && FireOut() && On("APUBotDischarged") && OnGround(); }),
         .title = "auAPUn AUTO SHUT DOWN"},
        {.trigger = When(
             [] { return ApuFireActive() && FireOut() && On("APUBotDischarged") && !OnGround(); }),
         .title = "auAPUn EMER SHUT DOWN"},
        {.trigger = When([] { return ApuFireActive() && FireOut(); }),
         .text = ProcBlock::Text::Append,
         .lines = {{.condition = [] { return Flag(On("apumasteron")); },
                    .text = BlueLine(" -MASTER SW", "OFF", 30)}},
         .effects = {{.kind = K::AlertKey, .text = "apuemer"}}},
        // The fire: push the push-button, then in flight wait for the agent.
        {.trigger = When(Burning),
         .title = "ruAPU FIREn",
         .lines = {{.condition = [] { return Flag(!PushButtonPushed()); },
                    .text = BlueLine(" -APU FIRE P/B", "PUSH")},
                   {.condition =
                        [] {
                            return Flag(PushButtonPushed() && !OnGround() &&
                                        !On("APUBotDischarged"));
                        },
                    .make = AgentLine},
                   {.condition = [] { return Flag(PushButtonPushed() && On("apumasteron")); },
                    .text = BlueLine(" -MASTER SW", "OFF")},
                   {.text = BlueLine(" -ATC", "NOTIFY")}},
         .effects = {{.kind = K::Run,
                      .run =
                          [] {
                              if (!PushButtonPushed()) Ecam.FireHandleTime = MonotonicSeconds();
                          }},
                     {.kind = K::WarningKey, .text = "apufire"}}},
        {.trigger = When([] { return Burning() && On("TestExtAPU"); }),
         .text = ProcBlock::Text::None,
         .lines = {{.text = "|"}},
         .effects = {{.kind = K::WarningKey, .text = "apufiretest"}}},
        // No APU fire: the ground configuration alerts.
        {.trigger = When([] {
             return GroundAlertsApply() && Sim.ParkBrakeSet != 0 && Ecam.TakeoffThrust != 0;
         }),
         .title = "ruCONFIG:n PARK BRK ON|",
         .text = ProcBlock::Text::Append,
         .effects = {{.kind = K::WarningKey, .text = "cnfprk"}}},
        {.trigger = When([] { return GroundAlertsApply() && GetVar("brakeaccupress") < 200; }),
         .title = "auBRAKES:n BRK ACCU LO PR|",
         .text = ProcBlock::Text::Append,
         .effects = {{.kind = K::AlertKey, .text = "brkaccu"}}},
    };
    return blocks;
}

}  // namespace

ProcStretch ApuFireGroundProcedures() {
    return Blocks();
}

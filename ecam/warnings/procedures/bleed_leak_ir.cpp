// Bleed leaks and inertial reference faults: one block per failure code, each setting its
// title and the actions still to do, with the amber key of its code.
#include <string>
#include <utility>
#include <vector>

#include "core/failure_codes.h"
#include "core/number_format.h"
#include "core/state/auto_flight.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/markup.h"
#include "ecam/warnings/procedures/procedure_conditions.h"
#include "ecam/warnings/procedures/procedure_stretches.h"

namespace {

using proc::ActionLine31Tight;
using proc::BlueLineSpaced;
using proc::Flag;
using proc::VarIs;
using proc::VarIsNot;
using proc::VarOn;

constexpr int16_t kBleedSdPage = 2;

ProcTrigger Code(int32_t code) {
    return {.kind = ProcTrigger::Kind::AtaCode, .value = code};
}

ProcEffect AmberKey(int32_t code) {
    return {.kind = ProcEffect::Kind::AlertKey, .text = NumberText(code)};
}
ProcEffect BleedPage() {
    return {.kind = ProcEffect::Kind::FailureSdPage, .value = kBleedSdPage};
}

// A dotted action of width 31 on a line of its own, left out with its action done.
ProcLine Action(ProcCondition shown, const std::string& item, const std::string& value) {
    return {.condition = std::move(shown), .text = ActionLine31Tight(item, value)};
}
// The same, starting its own line in front ("|b " then the dots).
ProcLine NewLineAction(ProcCondition shown, const std::string& item, const std::string& value) {
    return {.condition = std::move(shown), .text = BlueLineSpaced(item, value)};
}

ProcBlock EngineBleedLeak(int32_t code, const char* title, std::vector<ProcLine> actions) {
    std::vector<ProcLine> lines{{.text = "b AVOID ICING CONDITIONS|"}};
    for (ProcLine& l : actions) lines.push_back(std::move(l));
    return {.trigger = Code(code),
            .title = title,
            .lines = std::move(lines),
            .effects = {BleedPage(), AmberKey(code)}};
}

// "#" hides the message list for the frame; no right-hand item follows.
ProcBlock WingLeak(int32_t code, const char* title) {
    return {.trigger = Code(code),
            .title = title,
            .lines = {{.text = "b AVOID ICING CONDITIONS#"}},
            .effects = {AmberKey(code), BleedPage()}};
}

// The ATT HDG selector line shows until the selector stands where the IR's fault needs it.
ProcBlock IrFault(int32_t code, const char* title, double position, const char* value) {
    return {.trigger = Code(code),
            .title = title,
            .lines = {NewLineAction(VarIsNot("atthdgswitch", position), "-ATT HDG SWTG", value)},
            .effects = {AmberKey(code)}};
}

// The red AP OFF line of this title raises no warning key and no AP OFF aural.
ProcBlock Ir12Fault() {
    return {.trigger = Code(kFailIr12Fault),
            .title = "ruAUTO FLTn AP OFF|auNAVn IR 1+2 FAULT",
            .lines = {NewLineAction(VarIsNot("airdataswitch", 1), "-AIR DATA SWTG", "CAPT 3"),
                      NewLineAction(VarIs("adr1", 1), "-ADR 1 P/B", "OFF"),
                      NewLineAction(VarIs("adr2", 1), "-ADR 2 P/B", "OFF"),
                      {.text = "|a    TCAS STBY"},
                      {.text = "|auF/CTLn ALTN LAW"},
                      {.text = "|a      (PROT LOST)"},
                      NewLineAction(nullptr, " MAX SPEED", "320 KT"),
                      {.text = "|auAUTO FLTn A/THR OFF"}},
            .effects = {
                AmberKey(kFailIr12Fault),
                // read by the flight-control law shown on the PFD and STATUS
                {.kind = ProcEffect::Kind::Run, .run = [] { AutoFlight.ControlLaw = "ALTN"; }}}};
}

}  // namespace

ProcStretch BleedLeakIrProcedures() {
    static const std::vector<ProcBlock> blocks{
        EngineBleedLeak(kFailEng1BleedLeak, "auAIRn ENG 1 BLEED LEAK|",
                        {Action(VarOn("eng1bleed"), " -ENG 1 BLEED", "OFF"),
                         Action(VarOn("apubleed"), " -APU BLEED", "OFF"),
                         Action(VarIsNot("crossbleed", 0), " -X-BLEED", "SHUT"),
                         Action(VarOn("antiicewing"), " -WING ANTI-ICE", "OFF")}),
        EngineBleedLeak(kFailEng2BleedLeak, "auAIRn ENG 2 BLEED LEAK|",
                        {Action(VarOn("eng2bleed"), " -ENG 2 BLEED", "OFF"),
                         Action(VarIsNot("crossbleed", 0), " -X-BLEED", "SHUT"),
                         Action(VarOn("antiicewing"), " -WING ANTI-ICE", "OFF")}),
        WingLeak(kFailLeftWingLeak, "auAIRn L WING LEAK|"),
        WingLeak(kFailRightWingLeak, "auAIRn R WING LEAK|"),
        IrFault(kFailIr1Fault, "auNAVn IR 1 FAULT", 1, "CAPT 3"),
        IrFault(kFailIr2Fault, "auNAVn IR 2 FAULT", 2, "F/O 2"),
        IrFault(kFailIr3Fault, "auNAVn IR 3 FAULT", 0, "NORM"),
        Ir12Fault(),
    };
    return blocks;
}

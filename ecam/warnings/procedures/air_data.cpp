// Air data reference faults, attitude and heading discrepancies and radio altimeter faults.
#include <string>
#include <vector>

#include "core/autopilot_command.h"
#include "core/failure_codes.h"
#include "core/state/auto_flight.h"
#include "core/state/sim_data.h"
#include "ecam/warnings/procedures/procedure_conditions.h"
#include "ecam/warnings/procedures/procedure_stretches.h"

namespace {

using namespace proc;
using K = ProcEffect::Kind;
using T = ProcTrigger::Kind;

constexpr double kGearExtendedValue = 1000.0;  // gear position word above it: down or going down

// The radio altimeter 1+2 procedure restarts its paging once per gear extension.
struct AirDataState {
    // Zero until the gear-down restart has reset the page step, then -1. The gear-up block puts it
    // back to 0, so each new extension can restart once.
    int16_t RaRestartDone = 0;
};
AirDataState state;

// Writes the alternate law into the auto-flight state each time its block's effects run.
ProcEffect AlternateLaw() {
    return {.kind = K::Run, .run = [] { AutoFlight.ControlLaw = "ALTN"; }};
}
// Raises the alert keyed by CodeKey for the failure code; every ADR block, the discrepancy blocks
// and the single-RA blocks use it.
ProcEffect CodeAlert(int32_t code) {
    return {.kind = K::AlertKey, .text = CodeKey(code)};
}

// Attitude or heading discrepancy on either side: cross-check, then the switching.
ProcBlock Discrepancy(int32_t code, const std::string& title, const std::string& item) {
    // Both sides of the attitude and heading discrepancies share this; the switching line shows
    // only while 'atthdgswitch' reads 0.
    return {.trigger = {.kind = T::AtaCode, .value = code},
            .title = title,
            .lines = {{.text = BlueLineSpaced(item, "X-CHECK")},
                      {.condition = VarIs("atthdgswitch", 0),
                       .text = BlueLineSpaced("-ATT HDG SWTG", "AS RQRD")}},
            .effects = {CodeAlert(code)}};
}

// A gear word of exactly 1000 counts as up.
bool GearDown() {
    return Sim.fsControlsOut7 > kGearExtendedValue;
}
// The two conditions are exact complements, so exactly one of the RA 1+2 gear-down and gear-up
// blocks applies.
ProcCondition GearDownCond() {
    return [] { return Flag(GearDown()); };
}
ProcCondition GearUpCond() {
    return [] { return Flag(!GearDown()); };
}

// With the gear going down the procedure starts again from its first page, once.
void RestartOnceAfterGearDown() {
    // Example: the crew is on page 3 when the gear goes down, so the step returns to 1 and the
    // latch is set, and later frames leave the step alone. With the step at 1 or 2 nothing is
    // latched, so the restart still happens the first time the step passes 2 with the gear down.
    if (Ecam.EcamPageStep > 2 && state.RaRestartDone == 0) {
        state.RaRestartDone = -1;
        Ecam.EcamPageStep = 1;
    }
}
// The crew is held on page 2 until the autopilot is off; past it the warning counts as seen.
void HoldOnDirectLawPage() {
    // Below page 3 the step is forced to 2, even from page 1, while ApOffWarnShown reads 0; in
    // this file only the gear-down disconnect block sets it, to -1. From page 3 on, MasterAck is
    // set to -1 in every frame.
    if (Ecam.EcamPageStep < 3) {
        if (Ecam.ApOffWarnShown == 0) Ecam.EcamPageStep = 2;
    } else {
        Ecam.MasterAck = -1;
    }
}

const std::vector<ProcBlock>& Blocks() {
    // Built once, on the first call. ADR 1+3 splits its text over two blocks: the first gives the
    // red AP OFF title only while the step is at most 1, and the second appends lines that drop
    // out as the step passes their bounds, with A/THR OFF kept on every page. ADR 1+2 and 2+3
    // instead put AP OFF in a fixed title.
    static const std::vector<ProcBlock> blocks{
        {.trigger = {.kind = T::AtaCode, .value = kFailAdr1Fault},
         .title = "auNAVn ADR 1 FAULT",
         .lines = {{.condition = VarIsNot("airdataswitch", 1),
                    .text = BlueLineSpaced("-AIR DATA SWTG", "CAPT 3")},
                   {.condition = VarIs("adr1", 1), .text = BlueLineSpaced("-ADR 1 P/B", "OFF")}},
         .effects = {CodeAlert(kFailAdr1Fault)}},
        {.trigger = {.kind = T::AtaCode, .value = kFailAdr2Fault},
         .title = "auNAVn ADR 2 FAULT",
         .lines = {{.condition = VarIsNot("airdataswitch", 2),
                    .text = BlueLineSpaced("-AIR DATA SWTG", "F/O 3")},
                   {.condition = VarIs("adr2", 1), .text = BlueLineSpaced("-ADR 2 P/B", "OFF")},
                   {.text = BlueLineSpaced("-BARO REF", "X-CHECK")}},
         .effects = {CodeAlert(kFailAdr2Fault)}},
        {.trigger = {.kind = T::AtaCode, .value = kFailAdr3Fault},
         .title = "auNAVn ADR 3 FAULT",
         .lines = {{.condition = VarIs("adr3", 1), .text = BlueLineSpaced("-ADR 3 P/B", "OFF")}},
         .effects = {CodeAlert(kFailAdr3Fault)}},
        {.trigger = {.kind = T::AtaCode, .value = kFailAdr12Fault},
         .title = "ruAUTO FLTn AP OFF|auNAVn ADR 1+2 FAULT",
         .lines = {{.condition = VarIsNot("airdataswitch", 1),
                    .text = BlueLineSpaced("-AIR DATA SWTG", "CAPT 3")},
                   {.condition = VarIs("adr1", 1), .text = BlueLineSpaced("-ADR 1 P/B", "OFF")},
                   {.condition = VarIs("adr2", 1), .text = BlueLineSpaced("-ADR 2 P/B", "OFF")},
                   {.text = "|a    TCAS STBY"},
                   {.text = "|auF/CTLn ALTN LAW"},
                   {.text = "|a      (PROT LOST)"},
                   {.text = BlueLineSpaced(" MAX SPEED", "320 KT")},
                   {.text = "|auAUTO FLTn A/THR OFF"}},
         .effects = {CodeAlert(kFailAdr12Fault), AlternateLaw()}},

        // ADR 1+3: the red AP OFF line on page 1, the ADR actions on pages 1 and 2, the law on
        // pages 1 to 3 and A/THR OFF on every page; later pages add to the text.
        {.trigger = {.kind = T::AtaCode, .value = kFailAdr13Fault, .extra = StepAtMost(1)},
         .title = "ruAUTO FLTn AP OFF|"},
        {.trigger = {.kind = T::AtaCode, .value = kFailAdr13Fault},
         .text = ProcBlock::Text::Append,
         .lines = {{.condition = StepAtMost(2), .text = "auNAVn ADR 1+3 FAULT|"},
                   {.condition = Both(StepAtMost(2), VarIsNot("airdataswitch", 0)),
                    .text = ActionLine31("-AIR DATA SWTG", "NORM")},
                   {.condition = Both(StepAtMost(2), VarIs("AtcSys2", 0)),
                    .text = ActionLine31("-ATC/XPDR", "SYS 2")},
                   {.condition = Both(StepAtMost(2), VarIs("adr1", 1)),
                    .text = ActionLine31("-ADR 1 P/B", "OFF")},
                   {.condition = Both(StepAtMost(2), VarIs("adr3", 1)),
                    .text = ActionLine31("-ADR 3 P/B", "OFF")},
                   {.condition = StepAtMost(3),
                    .text = "auF/CTLn ALTN LAW|a      (PROT LOST)" +
                            BlueLineSpaced(" MAX SPEED", "320 KT") + "|"},
                   {.text = "auAUTO FLTn A/THR OFF|"}},
         .pages = 4,
         .effects = {{.kind = K::KeepProcText},
                     CodeAlert(kFailAdr13Fault),
                     {.kind = K::WarningKey, .text = CodeKey(kFailAdr13Fault)},
                     AlternateLaw(),
                     // The text is not cut at its right column while this failure lasts.
                     {.kind = K::Run, .run = [] { Ecam.ProcedureAcknowledged = 0; }}}},

        {.trigger = {.kind = T::AtaCode, .value = kFailAdr23Fault},
         .title = "ruAUTO FLTn AP OFF|auNAVn ADR 2+3 FAULT",
         .lines = {{.condition = VarIsNot("airdataswitch", 1),
                    .text = BlueLineSpaced("-ATC/XPDR", "SYS 2")},
                   {.condition = VarIs("adr2", 1), .text = BlueLineSpaced("-ADR 2 P/B", "OFF")},
                   {.condition = VarIs("adr3", 1), .text = BlueLineSpaced("-ADR 3 P/B", "OFF")},
                   {.text = "|auF/CTLn ALTN LAW"},
                   {.text = "|a      (PROT LOST)"},
                   {.text = BlueLineSpaced(" MAX SPEED", "320 KT")},
                   {.text = "|auAUTO FLTn A/THR OFF"}},
         .effects = {CodeAlert(kFailAdr23Fault), AlternateLaw()}},
        Discrepancy(kFailAttDiscrepancyCapt, "auNAVn ATT DISCREPANCY", "-ATT"),
        Discrepancy(kFailAttDiscrepancyFo, "auNAVn ATT DISCREPANCY", "-ATT"),
        Discrepancy(kFailHdgDiscrepancyCapt, "auNAVn HDG DISCREPANCY", "-HDG"),
        Discrepancy(kFailHdgDiscrepancyFo, "auNAVn HDG DISCREPANCY", "-HDG"),
        {.trigger = {.kind = T::AtaCode, .value = kFailRa1Fault},
         .title = "auNAVn RA 1 FAULT",
         .effects = {CodeAlert(kFailRa1Fault)}},
        {.trigger = {.kind = T::AtaCode, .value = kFailRa2Fault},
         .title = "auNAVn RA 2 FAULT",
         .effects = {CodeAlert(kFailRa2Fault)}},

        // Radio altimeter 1+2: the title while the gear is up; with the gear down the autopilot
        // is disconnected and the direct-law lines replace it, with the red AP OFF line once.
        {.trigger = {.kind = T::AtaCode, .value = kFailRa12Fault},
         .text = ProcBlock::Text::None,
         .pages = 2,
         .effects = {{.kind = K::KeepProcText}}},
        {.trigger = {.kind = T::AtaCode, .value = kFailRa12Fault, .extra = GearDownCond()},
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::Run, .run = RestartOnceAfterGearDown}}},
        {.trigger = {.kind = T::AtaCode,
                     .value = kFailRa12Fault,
                     .extra = Both(GearDownCond(), [] { return Flag(Sim.ApMaster != 0); })},
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::SimWrite,
                      .value = kApDisconnect,
                      .offset = kApCommandOffset,
                      .flush = true},
                     {.kind = K::WarningKey, .text = "rafault"},
                     {.kind = K::Run, .run = [] { Ecam.ApOffWarnShown = -1; }}}},
        {.trigger = {.kind = T::AtaCode, .value = kFailRa12Fault, .extra = GearDownCond()},
         .title = "ruAUTO FLTn AP OFF|",
         .lines = {{.text = "auF/CTLn DIRECT LAW|"},
                   {.text = "a      (PROT LOST)|"},
                   {.text = "bMAN PITCH TRIM.........USE|"},
                   {.text = "#"}},
         .effects = {{.kind = K::Run, .run = HoldOnDirectLawPage}}},
        {.trigger = {.kind = T::AtaCode, .value = kFailRa12Fault, .extra = GearUpCond()},
         .title = "auNAVn RA 1+2 FAULT|#",
         .effects = {{.kind = K::AlertKey, .text = CodeKey(kFailRa12Fault) + "start"},
                     {.kind = K::Run, .run = [] { state.RaRestartDone = 0; }}}},
        {.trigger = {.kind = T::AtaCode,
                     .value = kFailRa12Fault,
                     .extra = Both(StepAbove(1), [] { return Flag(Ecam.ApOffWarnShown == 0); })},
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::AlertKey, .text = CodeKey(kFailRa12Fault) + "cont"}}},
    };
    // In the RA 1+2 group the restart block comes before the disconnect block. The disconnect
    // block writes the autopilot command with a flush in every frame while the gear is down and
    // the master is on. It then sets ApOffWarnShown, which releases HoldOnDirectLawPage and stops
    // the 'cont' alert past page 1.
    return blocks;
}

}  // namespace

// Returns the list built by Blocks(); every evaluation of it shares the file's single state.
ProcStretch AirDataProcedures() {
    return Blocks();
}

// The AC bus 1 and AC bus 2 procedures: autopilot and auto-thrust disconnect commands with
// their latches, a step held back while an action is undone, and the SD pages of the
// affected systems called up page by page.
#include <vector>

#include "core/failure_codes.h"
#include "core/state/sim_data_flags.h"
#include "ecam/warnings/procedures/elec_fctl_conditions.h"
#include "ecam/warnings/procedures/procedure_stretches.h"

namespace {

using namespace elec_fctl;

// Kept while an AC bus failure lasts: the autopilot was seen off or commanded off once, the
// auto-thrust was seen off, and the AC bus 2 procedure has commanded the autopilot off.
struct AcBusLatches {
    int16_t ApOff = 0;
    int16_t AthrOff = 0;
    int16_t ApOffCommanded = 0;
};
// Both procedures share one set of latches. The first AC bus 1 block clears ApOff and AthrOff
// whenever neither AC bus code is active; ApOffCommanded is reset only by the otherwise effect of
// the AC bus 2 title block.
AcBusLatches latches;

ProcTrigger AcBus1(ProcCondition extra = nullptr) {
    return {.kind = ProcTrigger::Kind::AtaCode, .value = kFailAcBus1Fault, .extra = extra};
}
ProcTrigger AcBus2(ProcCondition extra = nullptr) {
    return {.kind = ProcTrigger::Kind::AtaCode, .value = kFailAcBus2Fault, .extra = extra};
}
ProcEffect Run(void (*step)()) {
    return {.kind = ProcEffect::Kind::Run, .run = step};
}

double NoAcBusFailure() {
    return Flag(Ecam.AtaCode != kFailAcBus1Fault && Ecam.AtaCode != kFailAcBus2Fault);
}
// AC ESS FEED not yet in alternate, as the data cycle's mirror has it.
double EssFeedNormalSeen() {
    return Flag(SimFlags.acessfeed == 0);
}
double BlowerNotOverridden() {
    return Flag(GetVar("blower") == 0);
}
// Holds while the autopilot master is on and no latch has marked it off, so a block keyed on it
// fires again each time until a latch is set.
double ApToDisconnect() {
    return Flag(Sim.ApMaster != 0 && latches.ApOff == 0);
}
// Holds while auto-thrust still shows an FMA mode and is not latched off; the disconnect command
// repeats until the AthrOff block latches, once the mode reads 0.
double AthrToDisconnect() {
    return Flag(AutoFlight.FmaModeA != 0 && latches.AthrOff == 0);
}
double AthrOff() {
    return Flag(AutoFlight.FmaModeA == 0);
}
// Index 1 of the generator cycle counts belongs to generator 1, and Gen2CycledBelow reads index 2.
double Gen1CycledBelow(int16_t n) {
    return Flag(Ecam.GenCycleCount[1] < n);
}
double Gen2CycledBelow(int16_t n) {
    return Flag(Ecam.GenCycleCount[2] < n);
}

void SetApOffLatch() {
    latches.ApOff = 1;
}
void SetAthrOffLatch() {
    latches.AthrOff = 1;
}
void ClearLatches() {
    latches.ApOff = 0;
    latches.AthrOff = 0;
}

// AC bus 1: the autopilot is commanded off in every frame while AC ESS FEED is normal, and
// once after it was switched, unless the autopilot engagement column shows mode 3.
double Ac1ApCommandEveryFrame() {
    // Its block sets no latch, so the disconnect is written in every frame while AC ESS FEED reads
    // 0 and the autopilot master stays on.
    return Flag(ApToDisconnect() != 0 && GetVar("acessfeed") == 0);
}
// Its block sets the ApOff latch along with the command, so this holds for a single evaluation.
double Ac1ApCommandOnce() {
    return Flag(ApToDisconnect() != 0 && GetVar("acessfeed") != 0 && AutoFlight.FmaModeC != 3);
}
// The red AP OFF title shows only on page 1, once the autopilot is off and before the master
// acknowledgement.
double Ac1ApOffLineDue() {
    return Flag(Step() < 2 && Sim.ApMaster == 0 && Ecam.MasterAck == 0);
}

// A CLR press past an undone action is undone: back to page 4 while the BLOWER is not in
// override, to page 3 while AC ESS FEED is not in alternate.
void HoldAcBus1Step() {
    int16_t& step = Ecam.EcamPageStep;
    // Example: a CLR to step 6 while BLOWER is not in override drops the step to 4, and if AC ESS
    // FEED also reads 0 the next check drops it further to 3. This reads the live 'acessfeed'
    // variable, while EssFeedNormalSeen reads the SimFlags mirror.
    if (step > 4 && GetVar("blower") == 0) step = 4;
    if (step > 3 && GetVar("acessfeed") == 0) step = 3;
}

void CallAcBus1SdPage() {
    const int32_t step = Step();
    // Page 4 is called for steps up to 4 only once the feed reads alternate; the later checks
    // override it for steps 5 to 8, which call pages 10, 5, 6 and 11. Steps up to 4 with the feed
    // still normal leave the page unchanged.
    if (SimFlags.acessfeed != 0 && step <= 4) Ecam.FailureSdPage = 4;
    if (step == 5) Ecam.FailureSdPage = 10;
    if (step == 6) Ecam.FailureSdPage = 5;
    if (step == 7) Ecam.FailureSdPage = 6;
    if (step == 8) Ecam.FailureSdPage = 11;
}

// The ApDisengaged latch block is listed before the command blocks that read the ApOff latch, and
// the GEN and right-column lines come last.
std::vector<ProcBlock> AcBus1Blocks() {
    // Take c as the generator 1 cycle count before step 6. With c from 0 to 2, OFF THEN ON and the
    // IF UNSUCCESSFUL pair all show; with c of 3, only the pair shows; with 4 or more, none of
    // them shows.
    const auto gen1Pair = [] { return Flag(Step() < 6 && Gen1CycledBelow(4) != 0); };
    // Inclusive at both ends: stepWithin(4, 6) holds on steps 4, 5 and 6.
    const auto stepWithin = [](int32_t from, int32_t to) {
        return [from, to] { return Flag(Step() >= from && Step() <= to); };
    };
    // In these texts lowercase letters are drawing codes, so 'auELECn' is amber, underlined ELEC,
    // and s...t frames AC ESS BUS FAULT. That framed line has no closing '|', so the AC ESS FEED
    // and ATC lines each open their own row with a leading '|'. The unconditional '#' line sends
    // the drawing back to row 0, so the right-hand column starts from its top whichever of its
    // items show.
    return {
        {.trigger = {.kind = ProcTrigger::Kind::Condition, .extra = NoAcBusFailure},
         .text = ProcBlock::Text::None,
         .effects = {Run(ClearLatches)}},
        {.trigger = AcBus1(), .title = "", .effects = {{.kind = ProcEffect::Kind::KeepProcText}}},
        {.trigger = AcBus1(ApDisengaged),
         .text = ProcBlock::Text::None,
         .effects = {Run(SetApOffLatch)}},
        {.trigger = AcBus1(Ac1ApCommandEveryFrame),
         .text = ProcBlock::Text::None,
         .effects = {CommandWrite(kApDisconnect, true)}},
        {.trigger = AcBus1(Ac1ApCommandOnce),
         .text = ProcBlock::Text::None,
         .effects = {Run(SetApOffLatch), CommandWrite(kApDisconnect, true)}},
        {.trigger = AcBus1(AthrToDisconnect),
         .text = ProcBlock::Text::None,
         .effects = {CommandWrite(kAthrDisconnect, true)}},
        {.trigger = AcBus1(AthrOff),
         .text = ProcBlock::Text::None,
         .effects = {Run(SetAthrOffLatch)}},
        {.trigger = AcBus1(), .text = ProcBlock::Text::None, .effects = {Run(HoldAcBus1Step)}},
        {.trigger = AcBus1(Ac1ApOffLineDue),
         .title = "ruAUTO FLTn AP OFF|",
         .text = ProcBlock::Text::Append,
         .effects = {{.kind = ProcEffect::Kind::AlertKey, .text = "busfail54"}, ApOffShown()}},
        {.trigger = AcBus1(),
         .title = "",
         .text = ProcBlock::Text::Append,
         .lines = {{.condition = StepBelow(3), .text = "auENG 2n EIU FAULT|"},
                   {.condition = StepBelow(4), .text = "auELECn sAC ESS BUS FAULTt"},
                   {.condition = EssFeedNormalSeen,
                    .text = Dotted("|b", " -AC ESS FEED", "ALTN", "")},
                   {.condition = StepBelow(4), .text = Dotted("|b", " -ATC", "SYS 2", "|")},
                   {.condition = [] { return Flag(Gen1CycledBelow(4) != 0 && Step() < 5); },
                    .text = "auELECn sAC BUS 1 FAULTt|"},
                   {.condition = BlowerNotOverridden, .text = Dotted("b", " -BLOWER", "OVRD", "|")},
                   {.condition = BlowerNotOverridden, .text = "auELECn sDC ESS BUS FAULTt|"},
                   {.condition = BlowerNotOverridden,
                    .text = Dotted("b", " -VHF 2 OR 3", "USE", "|")}},
         .effects = {Run(CallAcBus1SdPage), Run(CountGeneratorCycles)}},
        {.trigger = AcBus1(),
         .title = "",
         .text = ProcBlock::Text::Append,
         .lines = {{.condition = StepBelow(6), .text = "auELECn GEN 1 FAULT|"},
                   {.condition = [] { return Flag(Step() < 6 && Gen1CycledBelow(3) != 0); },
                    .text = Dotted("b", " -GEN 1", "OFF THEN ON", "|")},
                   {.condition = gen1Pair, .text = "w .IF UNSUCCESSFUL|"},
                   {.condition = gen1Pair, .text = Dotted("b", " -GEN 1", "OFF", "|")},
                   {.condition = StepBelow(7), .text = "auAUTO FLTn A/THR OFF|"},
                   {.condition = StepBelow(8), .text = "auWHEELn N/W STRG FAULT|"},
                   {.text = "#"},
                   // The right-hand column: the affected systems, then those left to check.
                   {.condition = EssFeedNormalSeen, .text = "#%aELEC"},
                   {.condition = StepBelow(4),
                    .text = "%aNAV%aF/CTL%aAUTO FLT%aWHEEL%a*CAB PRESS%a*HYD"},
                   {.condition = stepWithin(4, 5), .text = "%a*WHEEL"},
                   {.condition = stepWithin(4, 6), .text = "%a*HYD"},
                   {.condition = stepWithin(4, 7), .text = "%a*FUEL"},
                   {.condition = stepWithin(4, 8), .text = "%a*F/CTL"}},
         .effects = {PageLimit(8),
                     {.kind = ProcEffect::Kind::MsgMode3, .value = 0},
                     {.kind = ProcEffect::Kind::WarningKey, .text = "acbus1"}}},
    };
}

// AC bus 2: the autopilot is commanded off while it is engaged in mode 1, in every frame
// until AC ESS FEED is in alternate; engaged in another mode it only skips the AP OFF page.
double Ac2ApSeenOff() {
    // The ApOffCommanded check keeps the procedure's own disconnect from counting as an autopilot
    // seen off: the 'elec21' alert and the ApOff latch come only when the autopilot went off
    // without the AC bus 2 command.
    return Flag(Sim.ApMaster == 0 && latches.ApOffCommanded == 0);
}
// Its block sets only ApOffCommanded and not ApOff, so the disconnect is written again in every
// frame while AC ESS FEED reads 0.
double Ac2ApCommandUnfed() {
    return Flag(Sim.ApMaster != 0 && AutoFlight.FmaModeC == 1 && latches.ApOff == 0 &&
                GetVar("acessfeed") == 0);
}
// Its block also latches ApOff, so this fires once after the feed is switched.
double Ac2ApCommandFed() {
    return Flag(Sim.ApMaster != 0 && AutoFlight.FmaModeC == 1 && latches.ApOff == 0 &&
                GetVar("acessfeed") != 0);
}
double Ac2ApOtherMode() {
    return Flag(Sim.ApMaster != 0 && AutoFlight.FmaModeC != 1);
}
// Raises the 'elec2' alert while the autopilot stays engaged outside mode 1 and the procedure has
// not commanded it off.
double Ac2ApOtherModeUncommanded() {
    return Flag(Ac2ApOtherMode() != 0 && latches.ApOffCommanded == 0);
}
double Ac2ApOffAfter3s() {
    return Flag(Ecam.FailureElapsed > 3 && Sim.ApMaster == 0);
}
// The added MasterAck check keeps the red AP OFF title only until the acknowledgement, while the
// 'acbus1' warning key depends only on the elapsed time and the autopilot.
double Ac2ApOffLineDue() {
    return Flag(Ac2ApOffAfter3s() != 0 && Ecam.MasterAck == 0);
}

void ResetApOffCommanded() {
    latches.ApOffCommanded = 0;
}
void NoteApOffCommanded() {
    latches.ApOffCommanded = 1;
}
void NoteApOffCommandedAndLatch() {
    latches.ApOff = 1;
    latches.ApOffCommanded = 1;
}
void SkipApOffPage() {
    // Raises a step below 2 to 2 and leaves any later step alone.
    if (Ecam.EcamPageStep < 2) Ecam.EcamPageStep = 2;
}

void CallAcBus2SdPage() {
    const int32_t step = Step();
    // Step 2 calls page 4 whatever the feed reads. Step 6 sets the page to 0, and steps 7 to 11
    // call 10, 10, 5, 6 and 11. Example: step 3 with the feed normal leaves the page as it was.
    if (SimFlags.acessfeed != 0 && step <= 4) Ecam.FailureSdPage = 4;
    if (step == 2) Ecam.FailureSdPage = 4;
    if (step == 6) Ecam.FailureSdPage = 0;
    if (step == 7 || step == 8) Ecam.FailureSdPage = 10;
    if (step == 9) Ecam.FailureSdPage = 5;
    if (step == 10) Ecam.FailureSdPage = 6;
    if (step == 11) Ecam.FailureSdPage = 11;
}

std::vector<ProcBlock> AcBus2Blocks() {
    // Unlike gen1Pair, this also holds while the 'gen2' variable reads 1, whatever the cycle
    // count, and only before step 5.
    const auto gen2Pair = [] {
        return Flag(Step() < 5 && (Gen2CycledBelow(4) != 0 || GetVar("gen2") == 1));
    };
    // Inclusive, unlike StepBelow: stepUpTo(7) holds through step 7.
    const auto stepUpTo = [](int32_t last) { return [last] { return Flag(Step() <= last); }; };
    // The right-hand column has no ELEC line. Each '%' item stays until the page step passes its
    // bound, except AVNCS VENT, which stays while BLOWER is not in override.
    return {
        {.trigger = AcBus2(),
         .title = "",
         .effects = {{.kind = ProcEffect::Kind::KeepProcText}},
         .otherwise = {Run(ResetApOffCommanded)}},
        {.trigger = AcBus2(Ac2ApSeenOff),
         .text = ProcBlock::Text::None,
         .effects = {{.kind = ProcEffect::Kind::AlertKey, .text = "elec21"}, Run(SetApOffLatch)}},
        {.trigger = AcBus2(Ac2ApCommandUnfed),
         .text = ProcBlock::Text::None,
         .effects = {Run(NoteApOffCommanded), CommandWrite(kApDisconnect, true)}},
        {.trigger = AcBus2(Ac2ApCommandFed),
         .text = ProcBlock::Text::None,
         .effects = {Run(NoteApOffCommandedAndLatch), CommandWrite(kApDisconnect, true)}},
        {.trigger = AcBus2(Ac2ApOtherMode),
         .text = ProcBlock::Text::None,
         .effects = {Run(SkipApOffPage)}},
        {.trigger = AcBus2(Ac2ApOtherModeUncommanded),
         .text = ProcBlock::Text::None,
         .effects = {{.kind = ProcEffect::Kind::AlertKey, .text = "elec2"}}},
        {.trigger = AcBus2(AthrToDisconnect),
         .text = ProcBlock::Text::None,
         .effects = {CommandWrite(kAthrDisconnect, true)}},
        {.trigger = AcBus2(AthrOff),
         .text = ProcBlock::Text::None,
         .effects = {Run(SetAthrOffLatch)}},
        {.trigger = AcBus2(Ac2ApOffAfter3s),
         .text = ProcBlock::Text::None,
         .effects = {{.kind = ProcEffect::Kind::WarningKey, .text = "acbus1"}}},
        {.trigger = AcBus2(Ac2ApOffLineDue),
         .title = "ruAUTO FLTn AP OFF|",
         .text = ProcBlock::Text::Append,
         .effects = {{.kind = ProcEffect::Kind::AlertKey, .text = "busfail54"}, ApOffShown()}},
        {.trigger = AcBus2(),
         .title = "",
         .text = ProcBlock::Text::Append,
         .lines = {{.condition = StepBelow(4), .text = "auELECn sAC BUS 2 FAULTt|"},
                   {.condition = [] { return Flag(Step() < 4 && GetVar("extract") == 0); },
                    .text = Dotted("b", " -EXTRACT", "OVRD", "|")}},
         .effects = {Run(CallAcBus2SdPage), Run(CountGeneratorCycles)}},
        {.trigger = AcBus2(),
         .title = "",
         .text = ProcBlock::Text::Append,
         .lines = {{.condition = StepBelow(5), .text = "auELECn GEN 2 FAULT|"},
                   {.condition = [] { return Flag(Step() < 5 && Gen2CycledBelow(3) != 0); },
                    .text = Dotted("b", " -GEN 2", "OFF THEN ON", "|")},
                   {.condition = gen2Pair, .text = "w .IF UNSUCCESSFUL|"},
                   {.condition = gen2Pair, .text = Dotted("b", " -GEN 2", "OFF", "|")},
                   {.condition = [] { return Flag(Step() < 6 && AutoFlight.FmaModeA == 0); },
                    .text = "auAUTO FLTn A/THR OFF|"},
                   {.condition = StepBelow(7), .text = "auL/Gn LGICU 2 FAULT|"},
                   {.condition = StepBelow(8), .text = "auWHEELn N/W STRG FAULT|"},
                   {.text = "#"},
                   // The right-hand column: the affected systems while they are to check.
                   {.condition = StepBelow(3), .text = "%aAUTO FLT"},
                   {.condition = stepUpTo(7), .text = "%aWHEEL"},
                   {.condition = BlowerNotOverridden, .text = "%a*AVNCS VENT"},
                   {.condition = stepUpTo(9), .text = "%a*HYD"},
                   {.condition = stepUpTo(10), .text = "%a*FUEL"},
                   {.condition = stepUpTo(11), .text = "%a*F/CTL"}},
         .effects = {PageLimit(11), {.kind = ProcEffect::Kind::MsgMode3, .value = -1}}},
    };
}

// AC bus 1 blocks first, then AC bus 2, in one list.
std::vector<ProcBlock> Stretch() {
    std::vector<ProcBlock> blocks = AcBus1Blocks();
    const std::vector<ProcBlock> bus2 = AcBus2Blocks();
    blocks.insert(blocks.end(), bus2.begin(), bus2.end());
    return blocks;
}

}  // namespace

ProcStretch AcBusProcedures() {
    // Built once, on the first call. The conditions and effects read and write the live state and
    // the file's latches each time they are evaluated, so the list itself never needs rebuilding.
    static const std::vector<ProcBlock> blocks = Stretch();
    return blocks;
}

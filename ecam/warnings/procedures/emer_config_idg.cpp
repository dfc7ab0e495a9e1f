// The emergency electrical configuration, which follows the crew's actions page by page, and
// the IDG overheat procedures, which hold their page until the IDG is disconnected.
#include <vector>

#include "core/failure_codes.h"
#include "ecam/warnings/procedures/elec_fctl_conditions.h"
#include "ecam/warnings/procedures/procedure_stretches.h"

namespace {

using namespace elec_fctl;
using proc::BlueLine;

// Builds a trigger on the emergency configuration failure code; with the default nullptr the code
// alone selects the block, and a given condition narrows the block to frames where that condition
// also holds.
ProcTrigger EmerConfig(ProcCondition extra = nullptr) {
    return {.kind = ProcTrigger::Kind::AtaCode, .value = kFailElecEmerConfig, .extra = extra};
}

// The red AP OFF line is due only on page 0 or 1, with the autopilot already off and master
// warning not yet acknowledged; the block it guards sets ApOffWarnShown to -1.
double ApOffLineDue() {
    return Flag(Step() < 2 && Sim.ApMaster == 0 && Ecam.MasterAck == 0);
}
double Fac1Off() {
    return Flag(GetVar("fac1") == 0);
}
double BusTieAuto() {
    return Flag(GetVar("bustie") == 1);
}
double BusTieOff() {
    return Flag(GetVar("bustie") == 0);
}
double ModeSelNotIgn() {
    return Flag(GetVar("startselect") != 2);
}
// The four gravity-feed lines appear from page 6 on, or earlier as soon as FAC 1's state reads
// non-zero.
double FuelFeedLinesDue() {
    return Flag(Step() >= 6 || Systems.FacState[1] != 0);
}
// CompCycleCount[1] is raised by CountFacCycles on each change of FAC 1's state; the OFF THEN ON
// line stays until it reaches 3, the same count that moves page 5 to page 6.
double Fac1NotCycled() {
    return Flag(Ecam.CompCycleCount[1] < 3);
}
// Shown before page 8 while blower or extract, or both, still read 0.
double VentilationNotOverridden() {
    return Flag(Step() < 8 && (GetVar("blower") == 0 || GetVar("extract") == 0));
}

// Moves the page on by one when the action of the current page is done, tested from the
// last page down so that one frame advances at most once.
void AdvanceEmerConfigPage() {
    // A reference, so each assignment below changes the shared page step at once.
    int16_t& step = Ecam.EcamPageStep;
    const auto& gen = Ecam.GenCycleCount;
    // Page 2 waits for BUS TIE at 0 and page 6 for it back at non-zero, so the bus tie must be
    // switched off and later on again.
    if (step == 6 && GetVar("bustie") != 0) step = 7;
    if (step == 5 && Ecam.CompCycleCount[1] >= 3) step = 6;
    if (step == 4 && GetVar("startselect") == 2) step = 5;
    // The second GEN 1+2 cycle needs five changes of each generator, against three for the first;
    // for example, counts of 3 and 4 move page 1 to 2, and only 5 and 5 move page 3 to 4.
    if (step == 3 && gen[1] >= 5 && gen[2] >= 5) step = 4;
    if (step == 2 && GetVar("bustie") == 0) step = 3;
    if (step == 1 && gen[1] >= 3 && gen[2] >= 3) step = 2;
}

std::vector<ProcBlock> EmerConfigBlocks() {
    // One key string serves as both the warning key and the alert key of the checklist block.
    const std::string emerKey = CodeKey(kFailElecEmerConfig);
    // The page advance runs before the two counters in the same effect list, so a page moves on
    // counts left by the previous frame.
    return {
        {.trigger = EmerConfig(ApEngaged),
         .text = ProcBlock::Text::None,
         .effects = {CommandWrite(kApDisconnect, true)}},
        {.trigger = EmerConfig(AthrActive),
         .text = ProcBlock::Text::None,
         .effects = {CommandWrite(kAthrDisconnect, true)}},
        {.trigger = EmerConfig(), .title = ""},
        {.trigger = EmerConfig(ApOffLineDue),
         .title = "ruAUTO FLTn AP OFF|",
         .text = ProcBlock::Text::Append,
         .effects = {ApOffShown()}},
        {.trigger = EmerConfig(),
         .text = ProcBlock::Text::None,
         .effects = {{.kind = ProcEffect::Kind::Run, .run = AdvanceEmerConfigPage},
                     {.kind = ProcEffect::Kind::Run, .run = CountGeneratorCycles},
                     {.kind = ProcEffect::Kind::Run, .run = CountFacCycles}}},
        // Switching FAC 1 off resets its fault.
        {.trigger = EmerConfig(Fac1Off),
         .text = ProcBlock::Text::None,
         .effects = {{.kind = ProcEffect::Kind::SetVar, .value = 0, .text = "fac1fault"}}},
        {.trigger = EmerConfig(),
         .title = "",
         .text = ProcBlock::Text::Append,
         .lines = {{.condition = StepBelow(8), .text = "ruELECn sEMER CONFIGt|"},
                   {.condition = StepBelow(8), .text = DotText(" bMIN RAT SPEED", "140KT|", 31)},
                   {.condition = StepBelow(2), .text = DotText(" b-GEN 1+2", "OFF THEN ON|", 31)},
                   {.condition = StepBelow(3), .text = " w.IF UNSUCCESSFUL|"},
                   {.condition = BusTieAuto, .text = DotText(" b-BUS TIE OFF", "OFF|", 31)},
                   {.condition = StepBelow(4), .text = DotText(" b-GEN 1+2", "OFF THEN ON|", 31)},
                   {.condition = ModeSelNotIgn, .text = DotText(" b-ENG MODE SEL", "IGN|", 31)},
                   {.condition = StepBelow(6), .text = DotText(" b-VHF1/ATC1", "USE|", 31)},
                   {.condition = FuelFeedLinesDue, .text = " bFUEL GRAVITY FEED|"},
                   {.condition = FuelFeedLinesDue, .text = " bPROC: GRVTY FUEL FEEDING|"},
                   {.condition = FuelFeedLinesDue, .text = " bFUEL CONSUMPT INCRSD|"},
                   {.condition = FuelFeedLinesDue, .text = " bFMS PRED UNRELIABLE|"},
                   {.condition = Fac1NotCycled, .text = DotText(" b-FAC 1", "OFF THEN ON|", 31)},
                   {.condition = BusTieOff, .text = DotText(" b-BUS TIE", "AUTO|", 31)},
                   {.condition = StepBelow(7), .text = DotText(" b-APU (IF AVAIL)", "START|", 31)},
                   {.condition = VentilationNotOverridden,
                    .text = DotText(" b-BLOWER+EXTRACT", "OVRD|", 31)},
                   {.condition = Both(StepBelow(9), GearDown), .text = "auF/CTLn DIRECT LAW|"},
                   {.condition = Both(StepBelow(9), GearNotDown), .text = "auF/CTLn ALTN LAW|"},
                   {.condition = StepBelow(9), .text = "a      (PROT LOST)|"},
                   {.condition = StepBelow(9), .text = "b-MAX SPEED ......320 KT|"}},
         .right = {"%rLAND ASAP", "%aF/CTL", "%aAUTO FLT"},
         .effects = {LawByGear(9),
                     {.kind = ProcEffect::Kind::Run, .run = [] { Ecam.LandAsapLevel0 = -1; }},
                     PageLimit(8),
                     {.kind = ProcEffect::Kind::WarningKey, .text = emerKey},
                     {.kind = ProcEffect::Kind::AlertKey, .text = emerKey},
                     {.kind = ProcEffect::Kind::KeepProcText}}},
        {.trigger = EmerConfig(StepBelow(9)),
         .text = ProcBlock::Text::None,
         .effects = {{.kind = ProcEffect::Kind::FailureSdPage, .value = 11}}},
    };
}

// Holds the IDG procedure on its action page while the IDG is connected; once it reads
// disconnected on that page the step moves on to the title-only page.
void HoldIdgPage(const char* disconnect) {
    int16_t& step = Ecam.EcamPageStep;
    // A non-zero disconnect variable moves only page 1 on; pages 0 and 2 or above are left as they
    // are.
    if (GetVar(disconnect) != 0) {
        if (step == 1) step = 2;
    } else if (step > 1) {
        // An IDG reading connected again sends any later page back to 1, so its OFF line can
        // return.
        step = 1;
    }
}

std::vector<ProcBlock> IdgOverheatBlocks(int32_t code, const char* title, const char* item,
                                         const char* disconnect) {
    const ProcTrigger trigger{.kind = ProcTrigger::Kind::AtaCode, .value = code};
    // The OFF line shows only on page 1 and only while the IDG still reads connected.
    const ProcCondition lineDue = [disconnect] {
        return Flag(Step() == 1 && GetVar(disconnect) == 0);
    };
    return {
        {.trigger = trigger,
         .text = ProcBlock::Text::None,
         .effects = {{.kind = ProcEffect::Kind::Run,
                      .run = [disconnect] { HoldIdgPage(disconnect); }}}},
        {.trigger = trigger,
         .title = title,
         .lines = {{.condition = lineDue, .text = BlueLine(item, "OFF")}},
         .effects = {{.kind = ProcEffect::Kind::FailureSdPage, .value = 4},
                     PageLimit(2),
                     {.kind = ProcEffect::Kind::AlertKey, .text = CodeKey(code)}}},
    };
}

// Both IDG overheat procedures differ only in code, title, item and disconnect variable, and are
// appended after the emergency configuration blocks.
std::vector<ProcBlock> Stretch() {
    std::vector<ProcBlock> blocks = EmerConfigBlocks();
    for (auto&& more :
         {IdgOverheatBlocks(kFailIdg1Overheat, "auELECn IDG 1 OVHT", " -IDG 1", "idg1disconnect"),
          IdgOverheatBlocks(kFailIdg2Overheat, "auELECn IDG 2 OVHT", " -IDG 2", "idg2disconnect")})
        blocks.insert(blocks.end(), more.begin(), more.end());
    return blocks;
}

}  // namespace

ProcStretch EmerConfigIdgProcedures() {
    // The vector is built once, on the first call; every later call returns a stretch made from
    // that same vector.
    static const std::vector<ProcBlock> blocks = Stretch();
    return blocks;
}

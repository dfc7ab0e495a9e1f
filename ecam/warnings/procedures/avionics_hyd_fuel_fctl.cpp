// Avionics smoke, hydraulic reservoir overheats, slat and flap systems, reversers, fuel tank
// pumps and the ELAC faults.
#include <string>
#include <utility>
#include <vector>

#include "core/autopilot_command.h"
#include "core/failure_codes.h"
#include "core/state/auto_flight.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "ecam/warnings/procedures/procedure_conditions.h"
#include "ecam/warnings/procedures/procedure_stretches.h"

namespace {

using namespace proc;
using K = ProcEffect::Kind;
using T = ProcTrigger::Kind;

constexpr double kYellowLoPressPsi = 1350;  // yellow system pressure below it is lost
constexpr int16_t kReverseDetent = 3;       // lever values below it: reverse selected

// A dotted line of 26 columns that carries its own end, so a hidden one leaves no gap.
std::string Ended(const std::string& item, const std::string& value) {
    // DotText lays out the item and value at width 31. The trailing "|" travels inside the same
    // text, so the line break appears only when the line's condition shows it. ElacResetLines
    // prefixes this with "b".
    return DotText(item, value, 31) + "|";
}

ProcEffect CodeAlert(int32_t code) {
    // The AlertKey effect carries CodeKey(code), so the alert key names the failure's own code.
    return {.kind = K::AlertKey, .text = CodeKey(code)};
}

bool YellowLow() {
    // Reads slot 2 of MessageAnalyzeVar1 against 1350. For example, 1200 gives true and 1400 gives
    // false.
    return Systems.MessageAnalyzeVar1[2] < kYellowLoPressPsi;
}
ProcCondition YellowLowCond() {
    // Returns a fresh lambda on each call. It re-reads the pressure whenever the line or trigger
    // is evaluated, so the low-pressure lines follow the system live and are not fixed at onset.
    return [] { return Flag(YellowLow()); };
}

// A procedure that only names the failure.
ProcBlock TitleOnly(int32_t code, const char* title, bool alert) {
    ProcBlock b{.trigger = {.kind = T::AtaCode, .value = code}, .title = title};
    // With alert false the block shows only its title. SLAT SYS 1 and 2 pass false; SLATS FAULT
    // and FLAPS FAULT pass true.
    if (alert) b.effects.push_back(CodeAlert(code));
    return b;
}

ProcBlock FlapSystem(int32_t code, const char* title) {
    // Has no effects, so a single flap system fault sets no alert key. The GPWS line stays while
    // gpwsflapoff reads 0.
    return {.trigger = {.kind = T::AtaCode, .value = code},
            .title = title,
            .lines = {{.condition = VarIs("gpwsflapoff", 0),
                       .text = BlueLine("-GPWS FLAP MODE", "OFF", 25)}}};
}

ProcBlock Reservoir(int32_t code, const char* title, const char* pump, const char* item) {
    // The pump line shows while the pump variable is nonzero and disappears once it is switched
    // off. Effects open SD page 5 and set the code as alert key.
    return {.trigger = {.kind = T::AtaCode, .value = code},
            .title = title,
            .lines = {{.condition = VarOn(pump), .text = BlueLine(item, "OFF")}},
            .effects = {{.kind = K::FailureSdPage, .value = 5}, CodeAlert(code)}};
}

ProcBlock TankPump(int32_t code, const char* title, const char* pump, const char* item) {
    // Like Reservoir but opens SD page 6 and sets no alert key.
    return {.trigger = {.kind = T::AtaCode, .value = code},
            .title = title,
            .lines = {{.condition = VarOn(pump), .text = BlueLine(item, "OFF")}},
            .effects = {{.kind = K::FailureSdPage, .value = 6}}};
}

// Reversers: whether the reverser was selected at onset decides if UNLOCKED stays.
int16_t LeverValue(int engine) {
    // Only engine 1 reads the low half; any other engine number reads the high half.
    return engine == 1 ? AutoFlight.AirbusExtra5Low : AutoFlight.AirbusExtra5High;
}
std::vector<ProcBlock> Reverser(int32_t code, int engine, const std::string& fault,
                                const std::string& unlocked) {
    // Three blocks for one code. The first records the lever at onset in SysStateTag. The second
    // shows the fault title and alert key while the lever is below the detent now. The third shows
    // the unlocked title while the tag says "rev". For example, lever 1 at onset gives "rev"; if
    // the lever then reads 5, the second block drops but the third still holds.
    return {
        {.trigger = {.kind = T::AtaCode, .value = code},
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::Run,
                      .run =
                          [engine] {
                              // The empty test latches the first value. Later frames with a
                              // different lever position leave the tag as it was. Both reversers
                              // write this same field.
                              if (Ecam.SysStateTag.empty())
                                  Ecam.SysStateTag =
                                      LeverValue(engine) < kReverseDetent ? "rev" : "idle";
                          }}}},
        {.trigger = {.kind = T::AtaCode,
                     .value = code,
                     .extra = [engine] { return Flag(LeverValue(engine) < kReverseDetent); }},
         .title = fault,
         .effects = {CodeAlert(code)}},
        {.trigger = {.kind = T::AtaCode,
                     .value = code,
                     .extra = [] { return Flag(Ecam.SysStateTag == "rev"); }},
         .title = fault + unlocked},
    };
}

double ElacOn(int n) {
    // The index is n itself, so ELAC 1 reads element 1. The result is -1 or 0 as a double, and
    // callers test it with != 0.
    return Flag(Systems.ElacState[static_cast<size_t>(n)] != 0);
}
// The three lines that reset an ELAC, shown while it is on and the condition holds.
std::vector<ProcLine> ElacResetLines(int n, ProcCondition also) {
    const std::string item = " -ELAC " + std::to_string(n);
    // All three lines share one condition, so they appear and vanish together. For example, once
    // ELAC n reads 0 after being switched off, the whole reset group goes.
    auto shown = [n, also] { return Flag(ElacOn(n) != 0 && also() != 0); };
    return {{.condition = shown, .text = "b" + Ended(item, "OFF THEN ON")},
            {.condition = shown, .text = "w .IF UNSUCCESSFUL :|"},
            {.condition = shown, .text = "b" + Ended(item, "OFF")}};
}

// The F/CTL page while the procedure is on its first pages.
ProcBlock FctlPageBefore(int32_t code, int32_t step) {
    // Has no text of its own. It asks for SD page 11 only while EcamPageStep is below step; with
    // step 5 that is steps 1 through 4.
    return {.trigger = {.kind = T::AtaCode,
                        .value = code,
                        .extra = [step] { return Flag(Ecam.EcamPageStep < step); }},
            .text = ProcBlock::Text::None,
            .effects = {{.kind = K::FailureSdPage, .value = 11}}};
}

std::vector<ProcBlock> SingleElac(int32_t code, int n) {
    const std::string title = "auF/CTLn ELAC " + std::to_string(n) + " FAULT|";
    // The title is a line limited to step 1, and the block title is empty, so after the first page
    // only what remains of the lines is shown.
    std::vector<ProcLine> lines{{.condition = StepAtMost(1), .text = title}};
    for (ProcLine& l : ElacResetLines(n, StepAtMost(1))) lines.push_back(std::move(l));
    lines.push_back({.text = "#"});
    // The F/CTL page block comes first; the text block keeps its procedure text, sets MsgMode3 to
    // 0 and raises the code's alert key.
    return {FctlPageBefore(code, 5),
            {.trigger = {.kind = T::AtaCode, .value = code},
             .title = "",
             .lines = lines,
             .pages = 1,
             .effects = {
                 {.kind = K::KeepProcText}, {.kind = K::MsgMode3, .value = 0}, CodeAlert(code)}}};
}

// ELAC 1+2: the procedure grows with the time since the failure began; after 1 s with a
// latched FMA mode the autopilot is disconnected and a third page is added.
bool ApOffDue() {
    // Strictly greater: at exactly 1.0 s this is still false, so the two-page variant applies.
    return Ecam.FailureElapsed > 1.0 && SimFlags.FmaModeCLatch != 0;
}
ProcCondition ElapsedAbove(double seconds) {
    return [seconds] { return Flag(Ecam.FailureElapsed > seconds); };
}

std::vector<ProcBlock> DoubleElac() {
    const int32_t code = kFailElac12Fault;
    // AP OFF shows only on step 1 or less, while disconnection is due and ApMaster still reads
    // nonzero, so it goes as soon as the autopilot drops.
    std::vector<ProcLine> lines{
        {.condition =
             [] { return Flag(ApOffDue() && Ecam.EcamPageStep <= 1 && Sim.ApMaster != 0); },
         .text = "ruAUTO FLTn AP OFF|"},
        {.text = "auF/CTLn ELAC 1 FAULT|"}};
    // ELAC 1's reset lines stay until step 3.
    for (ProcLine& l : ElacResetLines(1, [] { return Flag(Ecam.EcamPageStep < 3); }))
        lines.push_back(std::move(l));
    lines.push_back({.condition =
                         [] {
                             // This line and the next are exclusive after 1 s. The amber-only form
                             // shows while ELAC 1 is on or from step 4; the headed form shows when
                             // ELAC 1 is off before step 4. For example, 1.5 s, ELAC 1 off and
                             // step 2 gives the headed form.
                             return Flag(Ecam.FailureElapsed > 1.0 &&
                                         (ElacOn(1) != 0 || Ecam.EcamPageStep >= 4));
                         },
                     .text = "a      ELAC 2 FAULT|"});
    lines.push_back({.condition =
                         [] {
                             return Flag(Ecam.FailureElapsed > 1.0 && ElacOn(1) == 0 &&
                                         Ecam.EcamPageStep < 4);
                         },
                     .text = "auF/CTLn ELAC 2 FAULT|"});
    for (ProcLine& l :
         ElacResetLines(2, [] { return Flag(Ecam.FailureElapsed > 1.0 && Ecam.EcamPageStep < 4); }))
        lines.push_back(std::move(l));
    // After 2 s the alternate-law lines join, each dotted at width 25.
    lines.push_back({.condition = ElapsedAbove(2.0),
                     .text = "auF/CTLn ALTN LAW|a      (PROT LOST)|" +
                             DotText("bMAX SPEED", "320 KT/.77", 25) + "|" +
                             DotText("b-SPD BRK", "DO NOT USE", 25)});
    lines.push_back({.text = "#"});
    // Exactly one of the first two blocks applies, since their extras are opposite. With ApOffDue
    // there are three pages, the disconnect command is written at kApCommandOffset on page 1, and
    // the warning key is set; otherwise there are two pages.
    return {
        {.trigger = {.kind = T::AtaCode, .value = code, .extra = [] { return Flag(ApOffDue()); }},
         .text = ProcBlock::Text::None,
         .pages = 3,
         .effects =
             {{.kind = K::SimWrite, .value = kApDisconnect, .offset = kApCommandOffset, .page = 1},
              {.kind = K::WarningKey, .text = CodeKey(code)}}},
        {.trigger = {.kind = T::AtaCode, .value = code, .extra = [] { return Flag(!ApOffDue()); }},
         .text = ProcBlock::Text::None,
         .pages = 2},
        FctlPageBefore(code, 5),
        {.trigger = {.kind = T::AtaCode, .value = code, .extra = ElapsedAbove(2.0)},
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::Run, .run = [] { AutoFlight.ControlLaw = "ALTN"; }}}},
        {.trigger = {.kind = T::AtaCode, .value = code},
         .title = "",
         .lines = lines,
         .effects = {{.kind = K::KeepProcText},
                     {.kind = K::MsgMode3, .value = 0},
                     CodeAlert(code)}},
    };
}

void Add(std::vector<ProcBlock>& to, std::vector<ProcBlock> blocks) {
    // Moves the blocks in their given order onto the end of to.
    for (ProcBlock& b : blocks) to.push_back(std::move(b));
}

std::vector<ProcBlock> Blocks() {
    // The procedure list keeps exactly this order, followed by the reversers, reservoirs, tank
    // pumps and ELAC blocks appended below.
    std::vector<ProcBlock> b{
        {.trigger = {.kind = T::AtaCode, .value = kFailAvionicsSmoke},
         .title = "auAVIONICS SMOKEn|",
         .lines = {{.text = "w .IF PERCEPTIBLE SMOKE:|b"},
                   {.condition = VarIs("blower", 0), .text = Ended(" -BLOWER", "OVRD")},
                   {.condition = VarIs("extract", 0), .text = Ended(" -EXTRACT", "OVRD")},
                   {.condition = VarIs("cabfans", 0), .text = Ended(" -CAB FANS", "OFF")},
                   {.condition = VarOn("galley"), .text = Ended(" -GALY/CAB", "OFF")},
                   {.text = Ended(" -CREW OXY MASKS", "IF RQRD")},
                   {.text = " -CKPT/CAB COM...ESTABLISH|"},
                   {.text = Ended(" -FAULTY EQPT", "ISOLATE")},
                   {.text = Ended(" -DIVERSION", "INITIATE")},
                   {.text = Ended(" -DESCENT TO FL100 / MEA-MORA", "INITIATE")}},
         .effects = {CodeAlert(kFailAvionicsSmoke)}},

        // Yellow reservoir overheat: the actions on page 1; the F/CTL item while the yellow
        // system is low, on every page; later pages add to the text.
        {.trigger = {.kind = T::AtaCode, .value = kFailHydYellowRsvrOvht, .extra = StepAtMost(1)},
         .title = "auHYDn Y RSVR OVHT",
         .lines = {{.condition = VarOn("hydptu"), .text = BlueLine(" -PTU", "OFF")},
                   {.condition = VarOn("hydeng2"), .text = BlueLine(" -Y ENG 2 PUMP", "OFF")},
                   {.condition = VarOn("hydelec2"), .text = BlueLine(" -Y ELEC 2 PUMP", "OFF")},
                   {.condition = YellowLowCond(), .text = "|a    Y ENG 2 PUMP LO PR"},
                   {.condition = YellowLowCond(), .text = "|a    sY SYS LO PRt"},
                   {.text = "|bBRK Y ACCU PR MONITOR"}},
         .effects = {CodeAlert(kFailHydYellowRsvrOvht)}},
        {.trigger = {.kind = T::AtaCode, .value = kFailHydYellowRsvrOvht},
         .text = ProcBlock::Text::Append,
         .lines = {{.text = "#"}, {.condition = YellowLowCond(), .text = "%a*F/CTL"}},
         .pages = 3,
         .effects = {{.kind = K::FailureSdPage, .value = 5},
                     {.kind = K::KeepProcText},
                     {.kind = K::FailureSdPage, .value = 11, .page = 3}}},
        {.trigger = {.kind = T::AtaCode, .value = kFailHydYellowRsvrOvht, .extra = YellowLowCond()},
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::AlertKey, .text = CodeKey(kFailHydYellowRsvrOvht) + "off"}}},

        TitleOnly(kFailSlatSys1Fault, "auF/CTLn SLAT SYS 1 FAULT|", false),
        TitleOnly(kFailSlatSys2Fault, "auF/CTLn SLAT SYS 2 FAULT|", false),
        TitleOnly(kFailSlatsFault, "auF/CTLn SLATS FAULT|", true),
        FlapSystem(kFailFlapSys1Fault, "auF/CTLn FLAP SYS 1 FAULT|"),
        FlapSystem(kFailFlapSys2Fault, "auF/CTLn FLAP SYS 2 FAULT|"),
        TitleOnly(kFailFlapsFault, "auF/CTLn FLAPS FAULT|", true),
    };
    Add(b,
        Reverser(kFailEng1Reverser, 1, "auENG 1n REVERSER FAULT|", "auENG 1n REVERSER UNLOCKED|"));
    Add(b,
        Reverser(kFailEng2Reverser, 2, "auENG 2n REVERSER FAULT|", "auENG 2n REVERSER UNLOCKED|"));
    // Green and blue reservoirs open page 5 with an alert key; the four tank pumps open page 6
    // without one.
    Add(b, {Reservoir(kFailHydGreenRsvrOvht, "auHYDn G RSVR OVHT", "hydeng1", " -GREEN ENG 1 PUMP"),
            Reservoir(kFailHydBlueRsvrOvht, "auHYDn B RSVR OVHT", "hydelec1", " -BLUE ELEC 1 PUMP"),
            TankPump(kFailFuelLTk1LoPr, "auFUELn L TK 1 LO PR", "fwd1pump", " -L TK 1 PUMP"),
            TankPump(kFailFuelLTk2LoPr, "auFUELn L TK 2 LO PR", "fwd2pump", " -L TK 2 PUMP"),
            TankPump(kFailFuelRTk1LoPr, "auFUELn R TK 1 LO PR", "aft1pump", " -R TK 1 PUMP"),
            TankPump(kFailFuelRTk2LoPr, "auFUELn R TK 2 LO PR", "aft2pump", " -R TK 2 PUMP")});
    Add(b, SingleElac(kFailElac1Fault, 1));
    Add(b, SingleElac(kFailElac2Fault, 2));
    Add(b, DoubleElac());
    return b;
}

}  // namespace

ProcStretch AvionicsHydFuelFctlProcedures() {
    // Built once, on the first call; later calls reuse the same vector.
    static const std::vector<ProcBlock> blocks = Blocks();
    return blocks;
}

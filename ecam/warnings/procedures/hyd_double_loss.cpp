// Loss of two hydraulic systems, green with yellow or with blue, as a two-phase scenario run
// with the systems companion: the green reservoir procedure and its pages first; past the
// STATUS page a 20-second wait, then "atamode" 8 has the companion fail the second system,
// whose pressures choose the procedure shown.
#include <cmath>
#include <string>
#include <vector>

#include "core/autopilot_command.h"
#include "core/clock.h"
#include "core/failure_codes.h"
#include "core/log.h"
#include "core/state/auto_flight.h"
#include "core/state/ecam_state.h"
#include "core/state/sim_data.h"
#include "core/state/systems_state.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/markup.h"
#include "ecam/warnings/procedures/procedure_conditions.h"
#include "ecam/warnings/procedures/procedure_stretches.h"

namespace {

using namespace proc;
using K = ProcEffect::Kind;
using T = ProcTrigger::Kind;

// Steps below 8 belong to phase 1, the green reservoir. Step 7 is the STATUS page whose block
// moves the crew's step to 8, and every phase 2 test reads this value through Phase2().
constexpr int16_t kFirstPhase2Step = 8;
constexpr double kSecondFailureDelay = 20.0;  // seconds from phase 2 to "atamode" 8
constexpr int32_t kFailSecondSystem = 8;      // "atamode": the companion fails the second system

// A single instance serves both scenarios, whose blocks differ only by failure code, so they share
// seqTime and waiting.
struct HydSequence {
    double seqTime = 0;   // monotonic seconds at which phase 2 began; 0 not started
    int16_t waiting = 0;  // this call: phase 2 still waits, and no line was written
};
HydSequence gHyd;

// Systems.MessageAnalyzeVar1 holds the three pressures in the order green, blue, yellow, compared
// in psi by the thresholds below.
double Green() {
    return Systems.MessageAnalyzeVar1[0];
}
double Blue() {
    return Systems.MessageAnalyzeVar1[1];
}
double Yellow() {
    return Systems.MessageAnalyzeVar1[2];
}
// The AP OFF warning and LAND ASAP are shown only in flight.
bool Airborne() {
    return Sim.OnGround == 0;
}
bool Phase2() {
    return Ecam.EcamPageStep >= kFirstPhase2Step;
}
// True when the message text is exactly "#", the break that the phase 2 title block appends. The
// F/CTL and WHEEL lines, and the HYD page, need some other text.
bool TextIsOnlyBreak() {
    return Ecam.EcamMsgText == "#";
}
// fsControlsOut7 above 1000 counts as gear down and selects DIRECT law instead of ALTN.
bool GearDown() {
    return Sim.fsControlsOut7 > 1000;
}

// Each action line ends with its own "|" break, so a line hidden by its condition leaves no empty
// row.
std::string PtuOff() {
    return ActionLine31("-PTU", "OFF");
}
std::string GreenPumpOff() {
    return ActionLine31("-GREEN ENG 1 PUMP", "OFF");
}
std::string YellowPumpOff() {
    return ActionLine31("-YELLOW ENG 2 PUMP", "OFF");
}
std::string BlueElecPumpOff() {
    return ActionLine31("-BLUE ELEC PUMP", "OFF");
}

// What differs between the two scenarios.
struct HydScenario {
    // The failure code of this scenario; every trigger of the scenario matches it.
    int32_t code;
    double (*second)();  // pressure of the second system lost: yellow or blue
    bool blue;           // the G+B scenario
};

// An AtaCode trigger for code whose extra test is turned by When into the -1/0 flag the tables
// expect.
ProcTrigger On(int32_t code, std::function<bool()> extra) {
    return {.kind = T::AtaCode, .value = code, .extra = When(std::move(extra))};
}

// Phase 2: the double-loss procedure and the reservoir procedure of the second system.
std::vector<ProcBlock> SecondSystemProcedures(const HydScenario& s) {
    // Wraps a loss test so that its procedure shows only in phase 2 and before page 10.
    auto shown = [](std::function<bool()> loss) {
        return [loss = std::move(loss)] { return Phase2() && StepBelow(10) && loss(); };
    };
    // In G+Y the double loss needs green and yellow both below 500 psi. Failing that, yellow below
    // 1350 shows the yellow reservoir procedure, so the two titles never show together.
    if (!s.blue) {
        auto doubleLoss = [] { return Green() < 500 && Yellow() < 500; };
        auto reservoir = [doubleLoss] { return !doubleLoss() && Yellow() < 1350; };
        return {
            {.trigger = On(s.code, shown(doubleLoss)),
             .title = "ruHYDn sG+Y SYS LO PRt|",
             .text = ProcBlock::Text::Append,
             .lines = {{.condition = VarOn("hydeng1"), .text = GreenPumpOff()},
                       {.condition = VarOn("hydeng2"), .text = YellowPumpOff()},
                       {.text = "b MANEUVER WITH CARE|"},
                       {.text = "b FUEL CONSUMPT INCRSD|"}}},
            {.trigger = On(s.code, shown(reservoir)),
             .title = "auHYDn Y RSVR LO LVL|",
             .text = ProcBlock::Text::Append,
             .lines = {{.condition = VarOn("hydeng2"), .text = YellowPumpOff()},
                       {.text = "a    Y ENG 2 PUMP LO PR|"},
                       {.condition = VarOn("hydeng2"), .text = YellowPumpOff()}}},
        };
    }
    // G+B uses 1500 psi for both systems; the reservoir block shows when that test fails and green
    // alone reads below 1450. Example: green 1400 and blue 1600 give the B RSVR title, while green
    // 1400 and blue 1400 give the G+B title.
    auto doubleLoss = [] { return Green() < 1500 && Blue() < 1500; };
    auto reservoir = [doubleLoss] { return !doubleLoss() && Green() < 1450; };
    // Used for the B ELEC PUMP LO PR line.
    const ProcCondition blueLow = When([] { return Blue() < 1500; });
    return {
        {.trigger = On(s.code, shown(doubleLoss)),
         .title = "ruHYDn sG+B SYS LO PRt|",
         .text = ProcBlock::Text::Append,
         .lines = {{.condition = VarOn("hydelec1"), .text = BlueElecPumpOff()},
                   {.condition = VarOn("hydeng1"), .text = GreenPumpOff()},
                   {.text = "b MANEUVER WITH CARE|"},
                   {.condition = VarOn("hydptu"), .text = "auHYDn PTU FAULT|"},
                   {.condition = VarOn("hydptu"), .text = PtuOff()},
                   {.text = "b FUEL CONSUMPT INCRSD|"},
                   {.text = "b FMS PRED UNRELIABLE|"}}},
        {.trigger = On(s.code, shown(reservoir)),
         .title = "auHYDn B RSVR LO LVL|",
         .text = ProcBlock::Text::Append,
         .lines = {{.condition = VarOn("hydelec1"), .text = BlueElecPumpOff()},
                   {.condition = blueLow, .text = "a    B ELEC PUMP LO PR|"},
                   {.condition = When([] { return Blue() < 1500 && GetVar("hydeng2") != 0; }),
                    .text = BlueElecPumpOff()},
                   {.text = "g FMS PRED UNRELIABLE|"}}},
    };
}

// Builds one scenario's blocks in this order: the blocks of every frame (empty text, AP
// disconnect, AP OFF, phase 1 reset, phase switch), then phase 1, then phase 2 with the timed
// second failure and the law, LAND ASAP and SD page blocks.
std::vector<ProcBlock> Scenario(const HydScenario& s) {
    const int32_t code = s.code;
    double (*second)() = s.second;
    // bothLow(limit) holds when green and the scenario's second system are both below limit. It is
    // used at 1400 for the AP disconnect, 500 for the warning keys and 1500 for LAND ASAP.
    auto bothLow = [second](double limit) { return Green() < limit && second() < limit; };
    std::vector<ProcBlock> b{
        // Every frame: an empty text, kept after acknowledgement.
        {.trigger = {.kind = T::AtaCode, .value = code},
         .title = "",
         .effects = {{.kind = K::KeepProcText}}},
        // The autopilot is disconnected while both systems are low, in every frame.
        {.trigger = On(code, [bothLow] { return Sim.ApMaster != 0 && bothLow(1400); }),
         .text = ProcBlock::Text::None,
         .effects = {Do([blue = s.blue] {
             // G+B logs before the disconnect write and G+Y after it. Clearing MasterAck then lets
             // the AP OFF block below show while the AP stays off.
             if (blue) LogMsg("hyd press AP disconnect", true);
             SimWriteI(kApCommandOffset, kApDisconnect);  // read by the autopilot
             if (!blue) LogMsg("hyd press AP disconnect", true);
             Ecam.MasterAck = 0;
         })}},
        {.trigger = On(code,
                       [] {
                           // AP OFF shows only with the AP off, no master acknowledgement, the
                           // step at 8 or lower and the aircraft in flight. Its effect sets
                           // ApOffWarnShown to -1.
                           return Sim.ApMaster == 0 && Ecam.MasterAck == 0 &&
                                  Ecam.EcamPageStep <= 8 && Airborne();
                       }),
         .title = "ruAUTO FLTn AP OFF|",
         .effects = {Do([] { Ecam.ApOffWarnShown = -1; })}},
        {.trigger = On(code, [] { return !Phase2(); }),
         .text = ProcBlock::Text::None,
         .effects = {Do([] { gHyd.seqTime = 0; })}},
        // Past the STATUS page of phase 1: phase 2 begins.
        {.trigger = On(code, [] { return Ecam.EcamPageStep == 7; }),
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::StatusPage, .value = 0},
                     Do([] { Ecam.EcamPageStep = kFirstPhase2Step; })}},
    };
    // Moves each block of more onto the end of b, keeping their order.
    auto add = [&b](std::vector<ProcBlock> more) {
        for (ProcBlock& block : more) b.push_back(std::move(block));
    };

    // Phase 1: the green reservoir.
    auto reservoir = [] { return !Phase2() && Green() < 1500 && StepBelow(4); };
    // The PTU and green pump actions show only while their switches are on. WHEEL is always added,
    // and F/CTL only while green is below 1300 psi.
    std::vector<ProcLine> reservoirLines{{.condition = VarOn("hydptu"), .text = PtuOff()},
                                         {.condition = VarOn("hydeng1"), .text = GreenPumpOff()},
                                         {.text = "a    G ENG 1 PUMP LO PR|"},
                                         {.text = "a    sG SYS LO PRt|"}};
    // G+B adds the fuel and FMS notes to phase 1 as well.
    if (s.blue) {
        reservoirLines.push_back({.text = "b FUEL CONSUMPT INCRSD|"});
        reservoirLines.push_back({.text = "b FMS PRED UNRELIABLE|"});
    }
    reservoirLines.push_back({.text = "#%a*WHEEL"});
    reservoirLines.push_back(
        {.condition = When([] { return Green() < 1300; }), .text = "%a*F/CTL"});
    // Shared by the step 4 and step 5 blocks.
    const ProcCondition greenBelow1300 = When([] { return Green() < 1300; });
    // Phase 1 keeps atamode at 0. The G RSVR block shows while the step is below 4 and green is
    // below 1500, sets the step to 3 once the PTU and the green pump both read off, and opens the
    // HYD SD page. Steps 4, 5 and 6 then give WHEEL, F/CTL and the status page, and the step 7
    // block above moves to phase 2.
    add({
        {.trigger = On(code, [] { return !Phase2(); }),
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::SetVar, .value = 0, .text = "atamode"}}},
        {.trigger = On(code, reservoir),
         .title = "auHYDn G RSVR LO LVL|",
         .text = ProcBlock::Text::Append,
         .lines = reservoirLines,
         .pages = 15,
         .effects = {Do([] {
                         // Both switched off: the procedure is done.
                         if (GetVar("hydptu") == 0 && GetVar("hydeng1") == 0) Ecam.EcamPageStep = 3;
                     }),
                     {.kind = K::FailureSdPage, .value = 5},  // HYD
                     Do([] { Ecam.CurAlertKey = CodeText(); })}},
        {.trigger = On(code, [reservoir] { return !reservoir() && Ecam.EcamPageStep == 4; }),
         .text = ProcBlock::Text::Append,
         .lines = {{.condition = When([] { return Green() < 1500; }), .text = "#%a*WHEEL"},
                   {.condition = greenBelow1300, .text = "%a*F/CTL"}},
         .effects = {{.kind = K::FailureSdPage, .value = 10}}},  // WHEEL
        {.trigger = On(code, [reservoir] { return !reservoir() && Ecam.EcamPageStep == 5; }),
         .text = ProcBlock::Text::Append,
         .lines = {{.condition = greenBelow1300, .text = "#%a*F/CTL"}},
         .effects = {{.kind = K::FailureSdPage, .value = 11}}},  // F/CTL
        {.trigger = On(code, [reservoir] { return !reservoir() && Ecam.EcamPageStep == 6; }),
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::StatusPage, .value = -1}}},
    });

    // Phase 2: the wait, then the second system.
    add({
        {.trigger = On(code, Phase2), .text = ProcBlock::Text::None, .effects = {Do([] {
                                                                         // seqTime is stamped only on the first phase 2 call,
                                                                         // because the phase 1 block zeroes it whenever the
                                                                         // step is below 8. waiting is set again on every
                                                                         // phase 2 call and cleared below once the second
                                                                         // failure is sent or text is written.
                                                                         if (gHyd.seqTime == 0)
                                                                             gHyd.seqTime =
                                                                                 MonotonicSeconds();
                                                                         gHyd.waiting = 1;
                                                                     })}},
        {.trigger = On(code,
                       [] {
                           // Example: a phase 2 begun at 100.0 s sends atamode 8 on the first call
                           // after 120.0 s, provided the step is below 11.
                           return Phase2() &&
                                  std::fabs(MonotonicSeconds() - gHyd.seqTime) >
                                      kSecondFailureDelay &&
                                  StepBelow(11);
                       }),
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::SetVar, .value = kFailSecondSystem, .text = "atamode"},
                     Do([] { gHyd.waiting = 0; })}},
        {.trigger = On(code, [] { return Phase2() && StepBelow(10); }),
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::StatusPage, .value = 0}}},
        {.trigger = On(code, [bothLow] { return Phase2() && bothLow(500); }),
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::WarningKey, .text = s.blue ? "gbfail" : "gyfail"},
                     {.kind = K::AlertKey, .text = s.blue ? "gbfail" : "gyfail"}}},
    });
    // The scenario's two phase 2 procedure titles follow the wait and warning-key blocks.
    add(SecondSystemProcedures(s));
    // The law lines are added once the second system falls below 800 psi with the step below 12.
    // They give DIRECT with the gear down and ALTN otherwise, and AutoFlight.ControlLaw is set to
    // match.
    std::vector<ProcLine> lawLines{
        {.condition = When(GearDown), .text = "auF/CTLn DIRECT LAW|"},
        {.condition = When([] { return !GearDown(); }), .text = "auF/CTLn ALTN LAW|"},
        {.text = "a      (PROT LOST)|"},
        {.text = s.blue ? " bMAX SPEED.........320/.77|" : " bMAX SPEED.........320/.77"}};
    // Only G+B adds the speed-brake line, after a MAX SPEED line that carries its own break.
    if (s.blue) lawLines.push_back({.text = " b-SPD BRK...... DO NOT USE"});
    add({
        {.trigger = On(code,
                       [] {
                           // PTU FAULT shows in phase 2 before page 12 when the green pump is off
                           // and the PTU variable reads exactly 1.
                           return Phase2() && StepBelow(12) && GetVar("hydeng1") == 0 &&
                                  GetVar("hydptu") == 1;
                       }),
         .title = "auHYDn PTU FAULT|",
         .text = ProcBlock::Text::Append,
         .lines = {{.condition = VarOn("hydptu"), .text = PtuOff()}}},
        {.trigger = On(code, [second] { return Phase2() && StepBelow(12) && second() < 800; }),
         .text = ProcBlock::Text::Append,
         .lines = lawLines,
         .effects = {Do([] { AutoFlight.ControlLaw = GearDown() ? "DIRECT" : "ALTN"; })}},
        {.trigger = On(code, Phase2), .title = "#", .text = ProcBlock::Text::Append},
        {.trigger = On(code, [bothLow] { return Phase2() && Airborne() && bothLow(1500); }),
         .title = "%rLAND ASAP",
         .text = ProcBlock::Text::Append,
         .effects = {{.kind = K::LandAsapLevel2}, Do([blue = s.blue] {
                         // LAND ASAP shows in flight with both systems below 1500 psi. G+Y also
                         // sets ControlLaw to ALTN here, even with the gear down.
                         if (!blue) AutoFlight.ControlLaw = "ALTN";
                     })}},
        {.trigger = On(code, [] { return Phase2() && !TextIsOnlyBreak(); }),
         .text = ProcBlock::Text::Append,
         .lines = {{.condition = OnStepBelow(13), .text = "%a*F/CTL"},
                   {.condition = OnStepBelow(14), .text = "%a*WHEEL"}},
         .effects = {Do([] { gHyd.waiting = 0; })}},
        {.trigger = On(code, Phase2), .text = ProcBlock::Text::None, .pages = 13},
        {.trigger = On(code,
                       [second] {
                           // The HYD SD page opens in phase 2 before page 12 once the second
                           // system is below 2950, green is below 2500 and text other than "#"
                           // exists. Pages 12 and 13 then give F/CTL and WHEEL.
                           return Phase2() && second() < 2950 && Green() < 2500 &&
                                  !TextIsOnlyBreak() && StepBelow(12);
                       }),
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::FailureSdPage, .value = 5}}},  // HYD
        {.trigger = On(code, [] { return Phase2() && Ecam.EcamPageStep == 12; }),
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::FailureSdPage, .value = 11}}},  // F/CTL
        {.trigger = On(code, [] { return Phase2() && Ecam.EcamPageStep == 13; }),
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::FailureSdPage, .value = 10}}},  // WHEEL
        // During the wait nothing shows unless a line was written.
        {.trigger = On(code, [] { return Phase2() && gHyd.waiting == 1; }),
         .title = "",
         .effects = {{.kind = K::FailureSdPage, .value = 0}}},
        {.trigger = {.kind = T::AtaCode, .value = code},
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::MsgMode3, .value = 0}}},
    });
    // b holds the blocks of every frame, then phase 1, then phase 2, in that order.
    return b;
}

// Both scenarios' blocks are built once, on the first call, into one static vector: the G+Y set
// with yellow as the second system, then the G+B set with blue.
const std::vector<ProcBlock>& Blocks() {
    static const std::vector<ProcBlock> blocks = [] {
        std::vector<ProcBlock> b = Scenario({kFailHydGreenYellowLoPress, Yellow, false});
        for (ProcBlock& block : Scenario({kFailHydGreenBlueLoPress, Blue, true}))
            b.push_back(std::move(block));
        return b;
    }();
    return blocks;
}

}  // namespace

// Every call returns the same prebuilt blocks from Blocks().
ProcStretch HydDoubleLossProcedures() {
    return Blocks();
}

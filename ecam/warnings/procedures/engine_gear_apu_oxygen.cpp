// Engine failures and the all-engine flame-out, the gear not down or not downlocked, the APU
// failure clock and automatic shut-down, the end of a failure's SD page call, the crew oxygen
// pressure fall, and slats or flaps locked.
#include <cmath>
#include <string>
#include <vector>

#include "core/aural_queue.h"
#include "core/clock.h"
#include "core/convert.h"
#include "core/failure_codes.h"
#include "core/state/auto_flight.h"
#include "core/state/ecam_state.h"
#include "core/state/engine_data.h"
#include "core/state/sim_data.h"
#include "core/state/type_data.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/markup.h"
#include "ecam/warnings/procedure_generator.h"
#include "ecam/warnings/procedures/procedure_conditions.h"
#include "ecam/warnings/procedures/procedure_stretches.h"

namespace {

using namespace proc;
using K = ProcEffect::Kind;
using T = ProcTrigger::Kind;

constexpr int32_t kEngineFailChime = 5001;
constexpr int32_t kCautionChime = 1010;
// Measured from LastChimeTime, so the caution chime sounds at most once every 5 s while master
// caution stays lit.
constexpr double kChimeRepeat = 5.0;            // seconds between repeated caution chimes
// Measured from EngFailStartTime. A start failure in flight, or at 80 kt or more, gets STARTER
// TIME EXCEEDED once this much time has passed.
constexpr double kStarterTimeLimit = 10.0;      // seconds of a failed start
// EngWarmedUp becomes 1 only after the fuel lever has read 0 for more than this, measured from the
// last frame it read non-zero.
constexpr double kWarmUpTime = 240.0;           // seconds after the fuel lever for a warm engine
constexpr double kGearDownlockDelay = 10.0;     // seconds before the downlock supervision
// Taken per second of frame time; for example, a 0.1 s frame lowers the pressure by 25 psi.
constexpr double kOxygenFallPerSecond = 250.0;  // psi
constexpr double kCrewOxyFull = 1850.0;         // psi
constexpr double kFlapsLockedMaxSpeed = 215.0;  // kt
// A lever value of 0 at the failure is stored as 100000, leaving 0 free to mean that no reference
// has been taken.
constexpr int32_t kSurfaceRefBias = 100000;     // a taken reference is never 0

// The values of this stretch that live across frames and nothing else reads.
struct StretchState {
    double oxyLastTime = 0;  // previous frame of the oxygen pressure fall; 0 none
    int32_t slatRefPos = 0;  // flap lever value at the failure plus the bias; 0 none
    int32_t flapRefPos = 0;
};
// The single instance shared by the oxygen block and both surface blocks; each of those blocks'
// otherwise effects resets its own fields.
StretchState gState;

double Now() {
    return MonotonicSeconds();
}
// Uses the absolute difference, so a stored time ahead of the clock counts the same as one behind
// it.
double SecondsSince(double t) {
    return std::fabs(t - Now());
}

// What differs between the engine 1 and engine 2 failure procedures.
struct EngineSide {
    int n;                   // 1 or 2
    int32_t codeA, codeB;    // the two codes of the failure
    double (*n1)();          // the engine's N1
    const char* cutoff;      // its fuel lever
    const char* throttle;    // its thrust lever
    int16_t (*detent)();     // the lever detent of the autothrust companion
    const char* bottle;      // first fire bottle discharged
    const char* fireHandle;  // fire push-button pulled
    double (*out)();         // generator failed, run down or on fire
    const char* ifDamage;    // the two condition literals
    const char* ifNoDamage;
    const char* shortShutDown;  // the SHUT DOWN line under the title of page 1
};

double Eng1N1() {
    return Engines.Eng1N1;
}
double Eng2N1() {
    return Engines.Eng2N1;
}
int16_t Detent1() {
    return AutoFlight.AirbusExtra5Low;
}
int16_t Detent2() {
    return AutoFlight.AirbusExtra5High;
}

// Engine 1 uses the left fuel lever and left bottle. Its condition literals differ from engine 2's
// only in spacing.
const EngineSide kEngine1{1,
                          kFailEng1FailWindmill,
                          kFailEng1FailSeized,
                          Eng1N1,
                          "cutoffl",
                          "throttle1",
                          Detent1,
                          "lbotdischarge",
                          "eng1firehandlepull",
                          Engine1Out,
                          "|      w.IF DAMAGE:",
                          "|     w.IF NO DAMAGE:",
                          "     asSHUT DOWNt"};
const EngineSide kEngine2{2,
                          kFailEng2FailWindmill,
                          kFailEng2FailSeized,
                          Eng2N1,
                          "cutoffr",
                          "throttle2",
                          Detent2,
                          "lbotdischarge2",
                          "eng2firehandlepull",
                          Engine2Out,
                          "|     w.IF DAMAGE :",
                          "|    w.IF NO DAMAGE:",
                          "      asSHUT DOWNt"};

// True when CodeIn finds one of the four windmill or seized codes of either engine. The first
// block of the stretch uses it to clear EngWarmedUp when no engine failure is present.
bool EngineFailureCode() {
    return CodeIn(
        {kFailEng1FailWindmill, kFailEng1FailSeized, kFailEng2FailWindmill, kFailEng2FailSeized});
}

// The states of the first page: start or run, the procedure's start, the warm-up clock.
void EngineFailFirstPageState(const EngineSide& e) {
    // A non-zero fuel lever restarts the warm-up clock and clears warmed-up. At 0, the engine
    // counts as warm once more than 240 s have passed since that restart.
    if (GetVar(e.cutoff) != 0) {
        Ecam.EngLeverTime = Now();
        Ecam.EngWarmedUp = 0;
    } else {
        Ecam.EngWarmedUp = Flag(SecondsSince(Ecam.EngLeverTime) > kWarmUpTime);
    }
    // The tag is set only while it is empty. An engine above 16 % N1 at the first frame is a run
    // failure; otherwise it is a start failure, which selects the START FAULT lines.
    if (Ecam.SysStateTag.empty()) Ecam.SysStateTag = e.n1() > 16.0 ? "run" : "start";
    // Stamped on the first frame only, while it is still 0. The starter time limit counts from
    // this stamp.
    if (Ecam.EngFailStartTime == 0) Ecam.EngFailStartTime = Now();
}

// Below 80 kt on the ground, a start failure shows both START FAULT and IGNITION FAULT; anywhere
// else it shows START FAULT alone.
bool StartingOnGroundSlow() {
    return Sim.IAS < 80.0 && Sim.OnGround != 0;
}

// Each engine gets three blocks. A state block and the page-1 title with its actions both hold
// only while the step is at most 1. An appended block then carries the SHUT DOWN line, the
// right-hand column and the SD pages of pages 2 to 5.
std::vector<ProcBlock> EngineFailure(const EngineSide& e) {
    const int32_t a = e.codeA, b = e.codeB;
    // Either of the engine's two codes selects the procedure, so windmill and seized failures
    // share every line.
    auto code = [a, b] { return Ecam.AtaCode == a || Ecam.AtaCode == b; };
    auto firstPage = [code] { return code() && Ecam.EcamPageStep <= 1; };
    const std::string n = std::to_string(e.n);
    const char* cutoff = e.cutoff;
    const ProcCondition cutoffOn = VarOn(cutoff);
    const ProcCondition starting = When([] { return Ecam.SysStateTag == "start"; });
    return {
        {.trigger = {.kind = T::Condition, .extra = When(firstPage)},
         .text = ProcBlock::Text::None,
         .effects = {Do([&e] { EngineFailFirstPageState(e); })}},
        {.trigger = {.kind = T::Condition, .extra = When(firstPage)},
         .title = "auENG " + n + "n sFAILt",
         .lines = {{.condition =
                        When([] { return Ecam.SysStateTag == "start" && StartingOnGroundSlow(); }),
                    .text = "|auENG " + n + "n START FAULT|auENG " + n + "n IGNITION FAULT"},
                   {.condition =
                        When([] { return Ecam.SysStateTag == "start" && !StartingOnGroundSlow(); }),
                    .text = "|auENG " + n + "n START FAULT"},
                   {.condition = When([] {
                        // For example, a start failure stamped at 100 s, still shown in flight at
                        // 111 s, is 11 s old, past the 10 s limit, so the line appears.
                        return Ecam.SysStateTag == "start" && !StartingOnGroundSlow() &&
                               SecondsSince(Ecam.EngFailStartTime) > kStarterTimeLimit;
                    }),
                    .text = "|aSTARTER TIME EXCEEDED"},
                   {.condition = When([&e] { return e.n1() < 14.0 && GetVar("StartSelect") != 2; }),
                    .text = BlueLine("-ENG MOD SEL", "IGN")},
                   {.condition = When([&e] {
                        // When the companion reports a detent, any detent other than 3 asks for
                        // IDLE. With detent 0, a raw thrust lever value above 500 asks for it
                        // instead.
                        const int16_t detent = e.detent();
                        return detent != 0 ? detent != 3 : GetVar(e.throttle) > 500;
                    }),
                    .text = BlueLine("-THR LEVER " + n, "IDLE")},
                   {.condition = cutoffOn, .text = "|  w.IF NO RELIGHT:"},
                   {.condition = cutoffOn, .text = BlueLine("-ENG MASTER " + n, "OFF")},
                   {.condition = VarOff(e.bottle), .text = e.ifDamage},
                   {.condition = VarOff(e.fireHandle),
                    .text = BlueLine("-ENG FIRE P/B " + n, "PUSH")},
                   {.condition = VarOff(e.bottle), .text = BlueLine("-AGENT 1", "DISCH")},
                   {.text = e.ifNoDamage},
                   {.text = BlueLine("-ENG " + n + " RELIGHT", "CONSIDER")}}},
        {.trigger = {.kind = T::Condition, .extra = When(code)},
         .title = "",
         .text = ProcBlock::Text::Append,
         .lines = {{.condition = OnStepBelow(3),
                    // Page 2 with nothing above it starts with the line itself.
                    .make =
                        [n, cutoff, shortLine = std::string(e.shortShutDown)] {
                            // The separator goes in only when message text is already present, so
                            // page 2 with nothing above it starts with the line itself.
                            const std::string gap = Ecam.EcamMsgText.empty() ? "" : "|";
                            // A fuel lever reading exactly 1 gives the short SHUT DOWN line; any
                            // other value gives the full line with the engine number.
                            return gap + (GetVar(cutoff) == 1 ? shortLine
                                                              : "auENG " + n + "n asSHUT DOWNt");
                        }},
                   {.text = "#"},
                   {.condition = When([] { return Sim.OnGround == 0; }), .text = "%aLAND ASAP"},
                   {.condition = When([&e] { return e.n1() < 14.0 && StepBelow(4); }),
                    .text = "%a*AIR BLEED"},
                   {.condition = When([&e] { return e.out() != 0 && StepBelow(5); }),
                    .text = "%a*ELEC"},
                   {.condition = When([&e] { return e.n1() < 14.0 && StepBelow(6); }),
                    .text = "%a*HYD"}},
         .pages = 5,
         .effects = {{.kind = K::KeepProcText},
                     {.kind = K::LandAsapLevel2},
                     {.kind = K::Run,
                      .first_call = true,
                      .run =
                          [&e] {
                              // Runs on the first call only, and only above 5 % N1, so an engine
                              // already run down when the failure comes gives no chime.
                              if (e.n1() > 5.0) AddSound(kEngineFailChime);
                          }},
                     {.kind = K::Run,
                      .page = 2,
                      .run = [] { Ecam.SdPage = SaturateToInt16(Ecam.FailureSdPage); }},
                     {.kind = K::FailureSdPage, .value = 2, .page = 3},  // BLEED
                     {.kind = K::FailureSdPage, .value = 4, .page = 4},  // ELEC
                     {.kind = K::FailureSdPage, .value = 5, .page = 5},  // HYD
                     Do([] { Ecam.CurAlertKey = CodeText(); }),
                     {.kind = K::MsgMode3, .value = 0},
                     Do([] {
                         // The caution chime repeats while master caution stays lit.
                         if (GetVar("mastercaution") != 0 &&
                             SecondsSince(Ecam.LastChimeTime) > kChimeRepeat) {
                             // The stamp below restarts the 5 s wait, so holding master caution
                             // gives one chime per interval and not one per frame.
                             AddSound(kCautionChime);
                             Ecam.LastChimeTime = Now();
                         }
                     })}},
    };
}

// The downlock supervision of the gear: idle, then recycle once the gear has been out of its
// up position for 10 s, then travelling, then stuck.
void SuperviseGear() {
    auto& s = Ecam;
    const double gear = Sim.fsControlsOut7;
    // The first call only stamps the clock. After more than 10 s, a state below 2 is raised to 2;
    // a higher state is kept.
    if (s.GearAlertTime == 0) {
        s.GearAlertTime = Now();
    } else if (SecondsSince(s.GearAlertTime) > kGearDownlockDelay && s.GearAlertState < 2) {
        s.GearAlertState = 2;
    }
    // For example, a gear value of 8000 in state 2 becomes 3 and then 4 in the same frame. A value
    // of 500 stays at 3. A value of 16000 or more leaves the state unchanged.
    if (s.GearAlertState != 0) {
        if (gear < 16000.0) s.GearAlertState = 3;
        if (s.GearAlertState == 3 && gear > 1000.0) s.GearAlertState = 4;
    }
}

bool GearFamily() {
    // Integer division keeps the tens, so every code from ten times the family value up to nine
    // above it counts as a gear code.
    return Ecam.AtaCode / 10 == kFailGearCtlFamily;
}
// Below 750 ft radio altitude a gear code shows GEAR NOT DOWN, unless AtaMode is 123. At or above
// that height the doors and downlock blocks apply.
bool GearLow() {
    return Sim.RadioAlt < 750.0;
}
// A gear value at or below 1000 with no supervision state selects the block that clears the clock
// and sets page 1.
bool GearUpAndIdle() {
    return Sim.fsControlsOut7 <= 1000.0 && Ecam.GearAlertState <= 0;
}
// Downlock supervision runs only for a gear code, at or above 750 ft, with AtaMode 0.
bool GearSupervised() {
    return GearFamily() && !GearLow() && Ecam.AtaMode == 0;
}

std::vector<ProcBlock> Gear() {
    // The first block clears the supervision state whenever the code is outside the gear family,
    // so each new gear failure starts from idle.
    return {
        {.trigger = {.kind = T::Condition, .extra = When([] { return !GearFamily(); })},
         .text = ProcBlock::Text::None,
         .effects = {Do([] { Ecam.GearAlertState = 0; })}},
        {.trigger = {.kind = T::AtaFamily,
                     .value = kFailGearCtlFamily,
                     .extra = When([] { return GearLow() && Ecam.AtaMode != 123; })},
         .title = "ruL/Gn GEAR NOT DOWN|",
         .effects = {{.kind = K::WarningKey, .text = "notdown"}}},
        {.trigger = {.kind = T::AtaFamily,
                     .value = kFailGearCtlFamily,
                     .extra = When([] { return !GearLow() && Ecam.AtaMode != 0; })},
         .title = "auL/Gn DOORS NOT CLOSED|",
         .lines = {{.text = "b MAX SPEED........250/.60"}},
         .pages = 1,
         .effects = {{.kind = K::AlertKey, .text = "grvext"},
                     {.kind = K::StatusPage, .value = -1, .page = 2}}},
        {.trigger = {.kind = T::Condition,
                     .extra = When([] { return GearSupervised() && GearUpAndIdle(); })},
         .text = ProcBlock::Text::None,
         .pages = 1,
         .effects = {Do([] {
             // With the clock back at 0, SuperviseGear stamps a fresh time on its next call, so
             // the 10 s count starts again each time the gear leaves the up-and-idle state.
             Ecam.GearAlertTime = 0;
             Ecam.EcamPageStep = 1;
         })}},
        {.trigger = {.kind = T::Condition,
                     .extra = When([] { return GearSupervised() && !GearUpAndIdle(); })},
         .text = ProcBlock::Text::None,
         .effects = {Do(SuperviseGear)}},
        {.trigger = {.kind = T::Condition,
                     .extra = When([] { return GearSupervised() && Ecam.GearAlertState != 0; })},
         .title = "ruL/Gn GEAR NOT DOWNLOCKED",
         .lines = {{.condition = When([] { return Ecam.GearAlertState < 3; }),
                    .text = BlueLine(" -L/G", "RECYCLE", 30) + "|w   .IF UNSUCCESSFUL :"},
                   {.condition = When([] { return Ecam.AtaMode != 123; }),
                    .text = BlueLine(" -L/G", "GRVTY EXTN", 30)}},
         .pages = 1,
         .effects = {{.kind = K::FailureSdPage, .value = 10},  // WHEEL
                     Do([] { Ecam.CurWarningKey = CodeText(); }),
                     {.kind = K::StatusPage, .value = -1, .page = 2}}},
    };
}

// The crew oxygen bottle loses 250 psi a second down to a floor; below a lower mark the
// DOOR/OXY page is called.
void OxygenFall() {
    auto& s = gState;
    // The first frame of an occurrence only stamps the time, so that frame removes nothing.
    if (s.oxyLastTime == 0) s.oxyLastTime = Now();
    Ecam.CrewOxyPress -= SecondsSince(s.oxyLastTime) * kOxygenFallPerSecond;
    // Floor and page-call marks depend on the engine type. From 1850 psi, the non-PW marks are
    // reached after 4.2 s (800) and 5 s (600).
    const double floor = TypeData.IsPW ? 400.0 : 600.0;
    const double callPage = TypeData.IsPW ? 500.0 : 800.0;
    if (Ecam.CrewOxyPress < floor) Ecam.CrewOxyPress = floor;
    if (Ecam.CrewOxyPress < callPage) Ecam.FailureSdPage = 9;  // DOOR/OXY
    // Stamped after the subtraction, so the next frame removes only the time of its own interval.
    s.oxyLastTime = Now();
}

// A surface is locked once the flap lever value leaves the one it had when the failure came.
void LatchSurface(int32_t& ref, int16_t& locked) {
    if (ref == 0) {
        // For example, a lever value of 2 at the failure stores 100002. Any later value other than
        // 2 then sets locked to -1.
        ref = ToInt32(Sim.fsControlsOut1 + kSurfaceRefBias);
        return;
    }
    // Nothing here clears the lock; only the owning block's otherwise effect resets both the
    // reference and the lock.
    if (Sim.fsControlsOut1 != ref - kSurfaceRefBias) locked = -1;
}

// Flaps locked may come from either FailureCode or AtaCode, while slats locked comes from AtaCode
// only.
bool FlapsLockedFailure() {
    return Ecam.FailureCode == kFailNumFlapsLocked || Ecam.AtaCode == kFailFlapsLocked;
}
// Strictly above 215 kt; at exactly 215 kt the blue MAX SPEED line shows instead of the red one.
bool Overspeed() {
    return Sim.IAS > kFlapsLockedMaxSpeed;
}

const std::vector<ProcBlock>& Blocks() {
    // Built once on first use. The blocks keep the order in which they are added, and the
    // EngWarmedUp reset block comes first.
    static const std::vector<ProcBlock> blocks = [] {
        std::vector<ProcBlock> b{
            {.trigger = {.kind = T::Condition, .extra = When([] { return !EngineFailureCode(); })},
             .text = ProcBlock::Text::None,
             .effects = {Do([] { Ecam.EngWarmedUp = 0; })}},
        };
        // Moves each block onto the end, so blocks holding move-only members are not copied.
        auto add = [&b](std::vector<ProcBlock> more) {
            for (ProcBlock& block : more) b.push_back(std::move(block));
        };
        add(EngineFailure(kEngine1));
        add(EngineFailure(kEngine2));
        // The first page without a limit of its own: the epilogue gives one page, and a code
        // that follows another directly keeps the limit that one left.
        add({{.trigger = {.kind = T::AtaCode, .value = kFailAllEngFlameOut},
              .title = "ruENGn ALL ENG FLAME OUT",
              .effects = {{.kind = K::WarningKey, .text = "allengflame"},
                          {.kind = K::Run, .first_call = true, .run = [] {
                               // Runs on the first call only. It sets page 1, then sounds the
                               // engine-failure chime twice unless both N1 values are at or below
                               // 5.
                               Ecam.EcamPageStep = 1;
                               if (Engines.Eng1N1 <= 5.0 && Engines.Eng2N1 <= 5.0) return;
                               AddSound(kEngineFailChime);
                               AddSound(kEngineFailChime);
                           }}}}});
        add(Gear());
        add({
            // APU failure clock, read by the APU fire procedure.
            {.trigger = {.kind = T::AtaChapter, .value = 49},
             .text = ProcBlock::Text::None,
             .effects = {Do([] {
                 // Stamped once at the first frame of a chapter 49 failure. The otherwise effect
                 // returns it to 0, so the next failure stamps a new time.
                 if (Ecam.ApuFailureTime == 0) Ecam.ApuFailureTime = Now();
             })},
             .otherwise = {Do([] { Ecam.ApuFailureTime = 0; })}},
            // APU automatic shut-down.
            {.trigger = {.kind = T::AtaCode,
                         .value = kFailApuAutoShutdown,
                         .extra = VarOn("apumasterfault")},
             .title = "auAPUn AUTO SHUT DOWN",
             .lines = {{.condition = VarOn("apumasteron"),
                        .text = BlueLine("-MASTER SW", "OFF", 30)}},
             .effects = {{.kind = K::AlertKey, .text = "apufault"}}},
            {.trigger = {.kind = T::AtaCode,
                         .value = kFailApuAutoShutdown,
                         .extra = When([] { return Ecam.AtaMode == 2 || Ecam.AtaMode == 3; })},
             .text = ProcBlock::Text::None,
             .pages = 1,
             .effects = {{.kind = K::FailureSdPage, .value = 7, .first_call = true},  // APU
                         Do([] { Ecam.SdPage = SaturateToInt16(Ecam.FailureSdPage); })}},
            {.trigger = {.kind = T::AtaCode,
                         .value = kFailApuAutoShutdown,
                         .extra = When([] { return Ecam.AtaMode == 1; })},
             .text = ProcBlock::Text::None,
             .effects = {Do([] {
                 // In AtaMode 1 the page step, the page limit and the SD page call all go back to
                 // 0.
                 Ecam.EcamPageStep = 0;
                 Ecam.EcamPageLimit = 0;
                 Ecam.FailureSdPage = 0;
             })}},
            // Two pages past the last one the SD page call ends.
            {.trigger = {.kind = T::Condition, .extra = When([] {
                                                   // A limit of 0 never ends the call. For example, a
                                                   // limit of 3 ends the SD page call once the step
                                                   // reaches 5.
                                                   return Ecam.EcamPageLimit != 0 &&
                                                          Ecam.EcamPageStep >=
                                                              Ecam.EcamPageLimit + 2;
                                               })},
             .text = ProcBlock::Text::None,
             .effects = {{.kind = K::FailureSdPage, .value = 0}, {.kind = K::SdPage, .value = 0}}},
            {.trigger = {.kind = T::Condition,
                         .extra = When([] { return Ecam.FailureCode == 0 && Ecam.AtaCode == 0; })},
             .text = ProcBlock::Text::None,
             .effects = {Do([] { Ecam.FailureStepStart = 0; })}},
            // Crew oxygen; a new occurrence starts from a full bottle.
            {.trigger = {.kind = T::AtaCode, .value = kFailCrewOxyPressFall},
             .text = ProcBlock::Text::None,
             .effects = {Do(OxygenFall)},
             .otherwise = {Do([] {
                 // Both are reset together, so the next occurrence falls from 1850 psi, and its
                 // first frame only stamps the time.
                 Ecam.CrewOxyPress = kCrewOxyFull;
                 gState.oxyLastTime = 0;
             })}},
        });
        add({
            // Slats locked.
            {.trigger = {.kind = T::AtaCode, .value = kFailSlatsLocked},
             .text = ProcBlock::Text::None,
             .effects = {Do([] { LatchSurface(gState.slatRefPos, Ecam.SlatsLocked); })},
             .otherwise = {Do([] {
                 // Clearing the reference makes the next slats failure take the lever value
                 // afresh.
                 gState.slatRefPos = 0;
                 Ecam.SlatsLocked = 0;
             })}},
            {.trigger = {.kind = T::AtaCode,
                         .value = kFailSlatsLocked,
                         .extra = When([] { return Ecam.SlatsLocked != 0; })},
             .title = "auF/CTLn SLATS LOCKED|",
             .lines = {{.text = "a -WING TIP BRK ON|"}},
             .effects = {Do([] { Ecam.CurAlertKey = CodeText(); })}},
            // Flaps locked.
            {.trigger = {.kind = T::Condition, .extra = When(FlapsLockedFailure)},
             .text = ProcBlock::Text::None,
             .effects = {Do([] { LatchSurface(gState.flapRefPos, Ecam.FlapsLocked); })},
             .otherwise = {Do([] {
                 gState.flapRefPos = 0;
                 Ecam.FlapsLocked = 0;
             })}},
            {.trigger = {.kind = T::Condition, .extra = When([] {
                                                   // The title waits for the latch, so FLAPS LOCKED
                                                   // shows only after the lever has moved away from its
                                                   // value at the failure.
                                                   return FlapsLockedFailure() &&
                                                          Ecam.FlapsLocked != 0;
                                               })},
             .title = "auF/CTLn FLAPS LOCKED",
             .lines = {{.text = "|a -WING TIP BRK ON"},
                       {.condition = When(Overspeed),
                        .text = "|r " + DotText("MAX SPEED", "215 KT", 30)},
                       {.condition = When([] { return !Overspeed(); }),
                        .text = BlueLineSpaced("MAX SPEED", "215 KT", 30)}},
             .effects = {{.kind = K::AlertKey, .text = "flapslocked"}}},
            {.trigger = {.kind = T::Condition, .extra = When([] {
                                                   // Above 215 kt with flaps locked, a warning key is
                                                   // added on top of the alert key of the title block.
                                                   return FlapsLockedFailure() &&
                                                          Ecam.FlapsLocked != 0 && Overspeed();
                                               })},
             .text = ProcBlock::Text::None,
             .effects = {{.kind = K::WarningKey, .text = "overspeedlocked"}}},
        });
        return b;
    }();
    return blocks;
}

}  // namespace

// Each call returns a stretch made from the same static vector.
ProcStretch EngineGearApuOxygenProcedures() {
    return Blocks();
}

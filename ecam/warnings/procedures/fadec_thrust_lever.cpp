// Engine 1 FADEC fault, the thrust-lever supervision of the autothrust-related failures and
// the repeated AP OFF and A/THR aurals.
#include <cmath>
#include <vector>

#include "core/aural_queue.h"
#include "core/failure_codes.h"
#include "core/number_format.h"
#include "core/state/auto_flight.h"
#include "core/state/ecam_state.h"
#include "core/state/engine_data.h"
#include "core/state/sim_data.h"
#include "ecam/warnings/procedures/procedure_conditions.h"
#include "ecam/warnings/procedures/procedure_stretches.h"
#include "ecam/warnings/warn_timer.h"

namespace {

using proc::Flag;

constexpr double kLeverBandPercent = 5;  // the supervision compares lever 1 in 5 % bands
constexpr double kLeverHoldSeconds = 6;  // a new supervision holds "not moved" this long
constexpr double kChimeRepeatSeconds = 5;

double Eng1Running() {
    return Flag(Engines.Eng1N1 > 18);
}
double Eng1RunDown() {
    return Flag(Engines.Eng1N1 <= 18);
}

// The codes whose procedures ask the crew to move the thrust levers.
double LeverSupervisedCode() {
    const int32_t code = Ecam.AtaCode;
    if (code / 10 == kFailApAthrOffFamily) return -1;
    switch (code) {
        case kFailAthrOffThrustLocked1:
        case kFailAthrOffThrustLocked2:
        case kFailAthrOff:
        case kFailFcu12Fault:
        case kFailFac12Fault:
        case kFailElecEmerConfig:
        case kFailAcBus1Fault:
        case kFailAcBus2Fault:
            return -1;
        default:
            return 0;
    }
}

double LeverBand() {
    return std::floor(Sim.Throttle1 / kLeverBandPercent);
}

// A band change between two frames, or an active A/THR mode, counts as moved. Without a band
// of the previous frame nothing is compared, so a move out of the lowest band is not seen.
// The first seconds hold "not moved": a move in them is undone in its frame and, as its band
// is stored, is not seen afterwards either.
void SuperviseLevers() {
    const double band = LeverBand();
    if (Ecam.AthrLeverBand == 0) {
        if (Ecam.AthrLeverState == 0) {
            Ecam.AthrLeverState = 1;
            TimerStart(Ecam.AthrWatchStart);
        } else if (AutoFlight.FmaModeA != 0) {
            Ecam.AthrLeverState = 2;
        }
    } else if (AutoFlight.FmaModeA != 0 || band != Ecam.AthrLeverBand) {
        Ecam.AthrLeverState = 2;
    }
    if (TimerElapsed(Ecam.AthrWatchStart) < kLeverHoldSeconds) Ecam.AthrLeverState = 1;
    Ecam.AthrLeverBand = band;
}

void StopLeverSupervision() {
    Ecam.AthrLeverState = 0;
    Ecam.AthrLeverBand = 0;
}

// Sounds once the timer has run more than the repeat time and starts it again; an idle
// timer only starts.
void RepeatAfterInterval(WarnTimer& t, int32_t sound) {
    if (!t.Running) {
        TimerStart(t);
    } else if (TimerElapsed(t) > kChimeRepeatSeconds) {
        AddSound(sound);
        TimerStart(t);
    }
}

// The AP OFF aural repeats until the crew acknowledges and has priority over the A/THR
// aural, which repeats while the levers have not been moved.
void RepeatAurals() {
    if (Ecam.ApOffWarnShown != 0) {
        if (Ecam.MasterAck != 0) Ecam.ApOffWarnShown = 0;
        RepeatAfterInterval(Ecam.ApOffChimeTime, Ecam.AthrLeverState != 0 ? 1022 : 1020);
        return;
    }
    TimerStop(Ecam.ApOffChimeTime);
    if (Ecam.AthrLeverState == 1)
        RepeatAfterInterval(Ecam.AthrChimeTime, 1021);
    else
        TimerStop(Ecam.AthrChimeTime);
}

ProcEffect Run(void (*step)()) {
    return {.kind = ProcEffect::Kind::Run, .run = step};
}

}  // namespace

ProcStretch FadecThrustLeverProcedures() {
    using K = ProcTrigger::Kind;
    static const std::vector<ProcBlock> blocks{
        // No failure: the AP OFF warning is over.
        {.trigger = {.kind = K::AtaCode, .value = 0},
         .text = ProcBlock::Text::None,
         .effects = {Run([] { Ecam.ApOffWarnShown = 0; })}},
        {.trigger = {.kind = K::AtaFamily, .value = kFailEng1FadecFamily, .extra = Eng1Running},
         .title = "auENG 1n FADEC FAULT|",
         .lines = {{.text = "b-THR LVR 1.........IDLE|"},
                   {.text = "b-ENG 1 PARAMETERS.CHECK|"},
                   {.text = "w.IF ABN ENG OPERATION:|"},
                   {.text = "b-ENG MASTER 1.......OFF|"}},
         .effects = {Run([] { Ecam.CurAlertKey = NumberText(Ecam.AtaCode); })}},
        {.trigger = {.kind = K::AtaFamily, .value = kFailEng1FadecFamily, .extra = Eng1RunDown},
         .title = "auENG 1n asSHUT DOWNt|",
         .text = ProcBlock::Text::Append,
         .lines = {{.text = "b -ENG MODE SEL.......IGN|"},
                   {.text = "w .IF NO FUEL LEAK:|"},
                   {.text = "b -IMBALANCE......MONITOR|"},
                   {.text = "b -TCAS MODE SEL.......TA|"}}},
        {.trigger = {.kind = K::Condition, .extra = LeverSupervisedCode},
         .text = ProcBlock::Text::None,
         .effects = {Run(SuperviseLevers)},
         .otherwise = {Run(StopLeverSupervision)}},
        {.trigger = {.kind = K::Condition},
         .text = ProcBlock::Text::None,
         .effects = {Run(RepeatAurals)}},
    };
    return blocks;
}

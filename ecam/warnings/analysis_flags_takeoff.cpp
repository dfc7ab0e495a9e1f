// Groups 1 and 2 of the message analysis: the systems companion's message flags, the
// thrust-lever warning and the take-off configuration warnings.
#include "core/aural_queue.h"
#include "core/state/auto_flight.h"
#include "core/state/cdu_data.h"
#include "core/state/ecam_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/analysis_rows.h"
#include "ecam/warnings/message_list.h"
#include "ecam/warnings/warn_timer.h"

namespace {

// FlagMessages reads four 32-bit words here, 4 bytes apart.
constexpr int32_t kFlagWordsOffset = 0x54A0;
constexpr double kThrLeverDelaySec = 3;
constexpr int32_t kThrLeverSound = 1301;

// Trim counts as out of range beyond ±5000.
bool PitchTrimOut() {
    return Sim.fsControlsOut6 < -5000 || Sim.fsControlsOut6 > 5000;
}

// Row 1 is TO/GA, row 2 is MCT/FLX, and row 3 goes with either of them.
constexpr MessageRow kThrustLeverRows[] = {
    {"5  -THR LEVERS.......TO/GA ^^^", [](const RuleFrame& f) { return f.thrLeverState == 1; }},
    {"5  -THR LEVERS.....MCT/FLX ^^^", [](const RuleFrame& f) { return f.thrLeverState == 2; }},
    {"4 ENG_ THR LEVERS NOT SET ^^", [](const RuleFrame& f) { return f.thrLeverState != 0; }},
};

// Each configuration check also needs ConfigWarnArmed, which ThrustLeversAndTakeoffConfig clears
// above 80 kt or airborne.
bool FlapsUpArmed(const RuleFrame&) {
    return Sim.fsControlsOut1 == 0 && Ecam.ConfigWarnArmed;
}
bool SpeedBrakeOutArmed(const RuleFrame&) {
    return Sim.fsControlsOut2 > 4800 && Ecam.ConfigWarnArmed;
}
bool PitchTrimArmed(const RuleFrame&) {
    return PitchTrimOut() && Ecam.ConfigWarnArmed;
}
bool ParkBrakeArmed(const RuleFrame&) {
    return Sim.ParkBrakeSet == -1 && Ecam.ParkBrkWarnArmed;
}

// Each condition drives every row it is paired with; flaps up alone lights four lines.
constexpr MessageRow kConfigRows[] = {
    {"7 CONFIG_ ^^", FlapsUpArmed},
    {"7 SLATS NOT IN T.O. CONFIG", FlapsUpArmed},
    {"7 CONFIG_ ^", FlapsUpArmed},
    {"7 FLAPS NOT IN T.O. CONFIG", FlapsUpArmed},
    {"7 CONFIG_ f", SpeedBrakeOutArmed},
    {"7 SPD BRK NOT RETRACTED", SpeedBrakeOutArmed},
    {"7 CONFIG_ PITCH TRIM", PitchTrimArmed},
    {"7     NOT IN T.O RANGE", PitchTrimArmed},
    {"7 CONFIG_ PARK BRK ON", ParkBrakeArmed},
};

// Lever positions: take-off thrust, TO/GA, and the climb detent.
struct Levers {
    bool takeoff = false;
    bool toga = false;
    bool climb = false;
};

// With AirbusExtra5 set, either side's lever code decides: 5 or more is take-off, 6 is TO/GA and 4
// is climb. Otherwise, with ApVariant set, detent 0 is TO/GA and detent 1 or less is take-off, and
// detent 2 is climb in both of those cases.
Levers LeverPositions() {
    Levers l;
    const int16_t lo = AutoFlight.AirbusExtra5Low, hi = AutoFlight.AirbusExtra5High;
    if (AutoFlight.AirbusExtra5 != 0) {
        l.takeoff = lo >= 5 || hi >= 5;
        l.toga = lo == 6 || hi == 6;
        l.climb = lo == 4 || hi == 4;
        return l;
    }
    if (Settings.ApVariant != 0) {
        l.takeoff = AutoFlight.ThrustDetent <= 1;
        l.toga = AutoFlight.ThrustDetent == 0;
    }
    l.climb = AutoFlight.ThrustDetent == 2;
    return l;
}

// Arming needs take-off thrust with both throttles below 110, and it resets the test results. Of
// the warning keys the last match wins: park brake over trim, trim over flaps, flaps over speed
// brake.
void ArmConfigWarnings(bool airborne) {
    if (airborne) {
        Ecam.ConfigWarnArmed = 0;
        Ecam.ParkBrkWarnArmed = 0;
        return;
    }
    if (!(Ecam.TakeoffThrust && Sim.Throttle1 < 110 && Sim.Throttle2 < 110)) {
        Ecam.ConfigWarnArmed = 0;
        return;
    }
    Ecam.ConfigWarnArmed = 1;
    Ecam.ToConfigResult = 0;
    Ecam.ToConfigTestOn = 0;
    if (Sim.fsControlsOut2 > 4800) Ecam.CurWarningKey = "toconfsp";
    if (Sim.fsControlsOut1 == 0) Ecam.CurWarningKey = "toconffl";
    if (PitchTrimOut()) Ecam.CurWarningKey = "toconftr";
    if (Sim.ParkBrakeSet == -1) Ecam.CurWarningKey = "toconfpb";
}

// State 1 is take-off without TO/GA on the ground with flaps out and no flex temperature. The
// climb detent overrides it with 2 when a flex temperature is set, else 1. Both arm the
// configuration warnings even when the state returned is 0 airborne.
int16_t ThrustLeverState(const Levers& l, bool airborne) {
    int16_t state = 0;
    if (l.takeoff && !l.toga && !airborne && Sim.fsControlsOut1 != 0 && CduData.FlexTemp == 0) {
        state = 1;
        Ecam.ConfigWarnArmed = 1;
    }
    if (l.climb) {
        state = CduData.FlexTemp != 0 ? 2 : 1;
        Ecam.ConfigWarnArmed = 1;
    }
    return airborne ? 0 : state;
}

// The warning shows only once its condition has held for more than 3 s.
int16_t Delayed(int16_t state) {
    if (state == 0) {
        TimerStop(Ecam.ThrLeverSince);
        return 0;
    }
    if (!Ecam.ThrLeverSince.Running) {
        TimerStart(Ecam.ThrLeverSince);
        return 0;
    }
    return TimerElapsed(Ecam.ThrLeverSince) > kThrLeverDelaySec ? state : 0;
}

}  // namespace

// Message n reads bit n - 32k - 1 of word k. Example: message 40 is word 1, bit 7. Word 3 ends at
// kFlaggedMessageLines, and every index is bounded by the list size.
void FlagMessages() {
    auto& lines = Ecam.SysMessages;
    const int highest = static_cast<int>(lines.size()) - 1;
    for (int k = 0; k < 4; ++k) {
        const auto word = static_cast<int32_t>(ReadOffset(kFlagWordsOffset + 4 * k, 4));
        const int last = k == 3 ? static_cast<int>(kFlaggedMessageLines) : 32 * k + 32;
        for (int n = 32 * k + 1; n <= last && n <= highest; ++n) {
            const int bit = n - 32 * k - 1;
            // Bit 31 is read through the sign of the signed word.
            const bool on = bit == 31 ? word < 0 : (word & (int32_t{1} << bit)) != 0;
            MessageHandler(lines[static_cast<size_t>(n)], on, 0);
        }
    }
}

void ThrustLeversAndTakeoffConfig(RuleFrame& f) {
    const Levers levers = LeverPositions();
    // Set first, because ArmConfigWarnings reads TakeoffThrust.
    Ecam.TakeoffThrust = levers.takeoff ? -1 : 0;
    ArmConfigWarnings(f.airborne);
    f.thrLeverState = Delayed(ThrustLeverState(levers, f.airborne));
    StateRows(kThrustLeverRows, f);
    // The sound plays on each change to a nonzero state.
    if (f.thrLeverState != 0 && f.thrLeverState != Ecam.ThrLeverLastState) AddSound(kThrLeverSound);
    Ecam.ThrLeverLastState = f.thrLeverState;
    // Cleared before the configuration rows are evaluated, so they go out above 80 kt or airborne.
    if (Sim.IAS > 80 || f.airborne) Ecam.ConfigWarnArmed = 0;
    StateRows(kConfigRows, f);
}

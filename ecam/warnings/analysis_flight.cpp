// Groups 3 to 7 of the message analysis: companion availability, LAND ASAP, A/THR
// LIMITED, evacuation, ground spoilers, speed brake, flight-control laws and the items of
// a few failure codes.
#include <cmath>

#include "core/aural_queue.h"
#include "core/autopilot_command.h"
#include "core/convert.h"
#include "core/failure_codes.h"
#include "core/state/auto_flight.h"
#include "core/state/ecam_state.h"
#include "core/state/engine_data.h"
#include "core/state/panel_state.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/analysis_rows.h"
#include "ecam/warnings/message_list.h"
#include "ecam/warnings/warn_timer.h"

namespace {

constexpr double kCompanionMemoSec = 150;
constexpr double kAthrLimitedSoundSec = 5;
constexpr double kNormalMemoSec = 5;
constexpr double kLandAsapHydPsi = 1400;

// The FBW is missing whenever bit 0 of the saturated FbwValue is clear.
bool FbwMissing() {
    return (SaturateToInt32(SimFlags.FbwValue) & 1) == 0;
}

// All rows except MCDU LINK show only while the companion link is down or within 150 s of its
// return.
constexpr MessageRow kAvailabilityRows[] = {
    {"2 SYS N/A",
     [](const RuleFrame& f) { return f.companionFresh && SimFlags.SystemsPeerValue == 0; }},
    {"2 MCDU N/A",
     [](const RuleFrame& f) { return f.companionFresh && Panel.fsCDUModesOut6 == 0; }},
    {"2 MCDU LINK N/A", [](const RuleFrame&) { return Program.NetDirError != 0; }},
    {"2 FCU N/A", [](const RuleFrame& f) { return f.companionFresh && Settings.ApVariant == 0; }},
    {"2 FBW N/A", [](const RuleFrame& f) { return f.companionFresh && FbwMissing(); }},
};

constexpr MessageRow kLandAsapRows[] = {
    {"0 LAND ASAP", [](const RuleFrame& f) { return f.landAsapRed; }},
    {"2 LAND ASAP_", [](const RuleFrame& f) { return f.landAsapAmber; }},
};

// The two rows are evaluated separately so that GPWS FLAP MODE OFF is handled between them.
constexpr MessageRow kAthrSpoilerRows[] = {
    {"4 A/THR LIMITED", [](const RuleFrame& f) { return f.athrLimited; }},
    {"3 GND SPLRS ARMED",
     [](const RuleFrame&) { return Ecam.ToConfigResult == 0 && Systems.SpoilersArmed != 0; }},
};

bool SpeedBrakeOut(const RuleFrame& f) {
    return f.airborne && Sim.fsControlsOut2 > 4800;
}

// Each table pairs its live message with the other forced off, so a change in engine 1 N1 across
// 50 clears the message no longer used.
constexpr MessageRow kSpeedBrakeEnginesRunning[] = {
    {"4 SPD BRK STILL OUT", SpeedBrakeOut},
    {"1 SPEED BRAKE", [](const RuleFrame&) { return false; }},
};
constexpr MessageRow kSpeedBrakeEnginesIdle[] = {
    {"1 SPEED BRAKE", SpeedBrakeOut},
    {"4 SPD BRK STILL OUT", [](const RuleFrame&) { return false; }},
};

constexpr MessageRow kLawRows[] = {
    {"3 NORMAL",
     [](const RuleFrame&) {
         // NORMAL shows for the first 5 s after RecallTime starts.
         return Ecam.RecallTime.Running && TimerElapsed(Ecam.RecallTime) < kNormalMemoSec;
     }},
    {"4 ALTN LAW: PROT LOST", [](const RuleFrame& f) { return f.law == 1; }},
    {"1 DIRECT LAW: PROT LOST", [](const RuleFrame& f) { return f.law == 2; }},
    {"1 MECHANICAL BACKUP: PROT LOST", [](const RuleFrame& f) { return f.law == 3; }},
};

bool OneEngineFailed() {
    // True when exactly one of the two low mask bits is set.
    const int16_t m = Engines.EngFailMask & 3;
    return m == 1 || m == 2;
}

void Evacuation() {
    const int16_t evac = SaturateToInt16(Var("evacon"));
    // Sound 5004 plays when evacuation turns on and 5005 when it turns off.
    if (evac != Ecam.EvacLastState) {
        Ecam.EvacLastState = evac;
        AddSound(evac != 0 ? 5004 : 5005);
    }
    // A horn-off request during evacuation is reset and plays 5005.
    if (evac != 0 && VarOn("evachornoff")) {
        SetVar("evachornoff", 0);  // read by the systems companion: the horn is silenced
        AddSound(5005);
    }
}

bool ApDisconnectDue() {
    const int32_t code = Ecam.AtaCode;
    const int16_t c = AutoFlight.FmaModeC;
    // AP1 codes need FMA mode C 1 or 4; AP2 codes need 3 or 4.
    if ((code == kFailAp1Disconnect || code == kFailAp1Fault) && (c == 1 || c == 4)) return true;
    return (code == kFailAp2Disconnect || code == kFailAp2Fault) && (c == 3 || c == 4);
}

}  // namespace

void CompanionAvailability(RuleFrame& f) {
    // The timer restarts every frame the link is down, so companionFresh stays true while it is
    // down and for 150 s after it returns.
    if (!Program.LinkConnected || !Ecam.LinkDownTime.Running) TimerStart(Ecam.LinkDownTime);
    f.companionFresh = TimerElapsed(Ecam.LinkDownTime) < kCompanionMemoSec;
    StateRows(kAvailabilityRows, f);
}

void LandAsap(RuleFrame& f) {
    const auto& hyd = Systems.MessageAnalyzeVar1;
    // LandAsapLevel0 is only ever set here, never cleared. The hydraulic case needs entry 0 and
    // entry 1 or 2 below 1400 psi.
    if (SimFlags.SystemsPeerValue != 0 && f.airborne && hyd[0] < kLandAsapHydPsi &&
        (hyd[2] < kLandAsapHydPsi || hyd[1] < kLandAsapHydPsi))
        Ecam.LandAsapLevel0 = -1;
    const int32_t code = Ecam.AtaCode;
    if (code == kFailElecEmerConfig || code == kFailAftCargoSmoke || code == kFailFwdCargoSmoke)
        Ecam.LandAsapLevel0 = -1;
    f.landAsapRed = Ecam.LandAsapLevel0 != 0 && f.airborne;
    // Amber shows airborne for avionics smoke, or for one engine failed or LandAsapLevel2 set
    // while red is not showing.
    f.landAsapAmber =
        f.airborne && (code == kFailAvionicsSmoke ||
                       (!f.landAsapRed && (OneEngineFailed() || Ecam.LandAsapLevel2 != 0)));
    StateRows(kLandAsapRows, f);
}

void AthrEvacuationSpoilers(RuleFrame& f) {
    // A/THR is limited when either side's lever code is 3 with that engine above 35 N2. The sound
    // repeats no more often than every 5 s.
    f.athrLimited = Sim.ExtThrottle1 != 0 && AutoFlight.FmaModeA != 0 &&
                    ((AutoFlight.AirbusExtra5Low == 3 && Engines.Eng1N2 > 35) ||
                     (AutoFlight.AirbusExtra5High == 3 && Engines.Eng2N2 > 35));
    if (f.athrLimited && TimerElapsed(Ecam.AthrLimitedSoundTime) > kAthrLimitedSoundSec) {
        TimerStart(Ecam.AthrLimitedSoundTime);
        AddSound(1304);
    }
    Evacuation();
    StateRows(std::span(kAthrSpoilerRows).first(1), f);
    if (SimFlags.SystemsPeerValue != 0)
        MessageHandler("3 GPWS FLAP MODE OFF", VarOn("GPWSFLAPOFF"));
    StateRows(std::span(kAthrSpoilerRows).last(1), f);
}

void SpeedBrakeAndLaws(RuleFrame& f) {
    if (Engines.Eng1N1 > 50)
        StateRows(kSpeedBrakeEnginesRunning, f);
    else
        StateRows(kSpeedBrakeEnginesIdle, f);
    // The last law set wins, so mechanical backup outranks direct, and direct outranks alternate.
    // Any ATA code suppresses all three.
    f.law = 0;
    if (AutoFlight.AltnLaw) f.law = 1;
    if (AutoFlight.DirectLaw) f.law = 2;
    if (AutoFlight.MechBackupLaw) f.law = 3;
    if (Ecam.AtaCode != 0) f.law = 0;
    StateRows(kLawRows, f);
}

void FailureItems(RuleFrame&) {
    // The disconnect command is written every frame that ApDisconnectDue holds.
    MessageHandler("4 uCOMn ACARS FAULT", Ecam.AtaCode == kFailAcarsFault);
    // Output: the autopilot companion disconnects the autopilot on command 99.
    if (ApDisconnectDue()) SimWriteI(kApCommandOffset, kApDisconnect);
}

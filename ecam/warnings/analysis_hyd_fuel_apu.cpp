// Groups 10 to 12 of the message analysis: TO and LDG INHIBIT, hydraulic pair low
// pressure, fuel level and imbalance, and the APU, fuel, light, PTU, brake and anti-ice
// memos.
#include <cmath>

#include "core/aural_queue.h"
#include "core/state/auto_flight.h"
#include "core/state/ecam_state.h"
#include "core/state/engine_data.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/analysis_rows.h"
#include "ecam/warnings/message_list.h"

namespace {

// Runs the last three groups of the message analysis, each reading and filling the shared
// RuleFrame and stating rows through StateRows. TakeoffLandingInhibit chooses TO or LDG INHIBIT
// and sets Ecam.InhibitActive. HydraulicAndFuel first works out hydLowSum and the tank quantities
// in kg, which its row conditions then read, and it can set Ecam.FailureCode for an imbalance.
// ApuFuelLightsPtu states the APU, fuel and PTU lines only while SystemsPeerValue is non-zero, but
// always states the light, brake and anti-ice memos. It also queues a sound when the PTU state
// turns on.
constexpr double kHydLowPsi = 1500;
// Converts the simulator's tank quantities, which are in pounds, to kg for the low-level test. For
// example, 1300 lb * 0.4536 = 589.7 kg, which is below 600, so that tank is low.
constexpr double kKgPerLb = 0.4536;
constexpr double kFuelLowKg = 600;
// The imbalance test uses the raw pound difference, not the kg values.
constexpr double kImbalanceLb = 2700;
constexpr int16_t kImbalanceFailure = 2700;
constexpr int16_t kApuFailure = 50;
constexpr int32_t kPtuSound = 3001;

// The weights are green 1, blue 4, yellow 2, so each pair has its own sum.
constexpr MessageRow kHydPairRows[] = {
    {"4 G+B SYS LO PR", [](const RuleFrame& f) { return f.hydLowSum == 5; }},
    {"4 G+Y SYS LO PR", [](const RuleFrame& f) { return f.hydLowSum == 3; }},
    {"4 B+Y SYS LO PR", [](const RuleFrame& f) { return f.hydLowSum == 6; }},
};

// These read fuelLeftKg and fuelRightKg, so HydraulicAndFuel must fill both before kFuelRows is
// stated.
bool LeftLow(const RuleFrame& f) {
    return f.fuelLeftKg < kFuelLowKg;
}
bool RightLow(const RuleFrame& f) {
    return f.fuelRightKg < kFuelLowKg;
}
// The three conditions exclude each other: with both tanks low, only the L+R line is active and
// both single-tank lines go inactive.
constexpr MessageRow kFuelRows[] = {
    {"4 FUEL@ TANK LOW LEFT", [](const RuleFrame& f) { return LeftLow(f) && !RightLow(f); }},
    {"4 FUEL@ TANK LOW RIGHT", [](const RuleFrame& f) { return RightLow(f) && !LeftLow(f); }},
    {"4 FUEL@ L+R WING TK LO LVL", [](const RuleFrame& f) { return LeftLow(f) && RightLow(f); }},
};

// The sum is above 0 while either engine's N1 or the APU's value is above 0, and CTR TK FEEDG
// needs it above 12.
double RunningSum() {
    return Engines.Eng1N1 + Systems.ApuN + Engines.Eng2N1;
}

constexpr MessageRow kCompanionApuFuelRows[] = {
    {"1 APU FAIL", [](const RuleFrame&) { return Ecam.FailureCode == kApuFailure; }},
    {"1 FUEL X FEED", [](const RuleFrame&) { return VarOn("fuelcrossfeed") && RunningSum() > 0; }},
    {"1 SWITCHG PNL",
     [](const RuleFrame&) { return VarOn("EISDMCSwitch") || VarOn("Airdataswitch"); }},
    {"1 CTR TK FEEDG",
     [](const RuleFrame&) {
         // ctr2pump alone satisfies the pump test, while ctr1pump counts only with RunningSum
         // above 12. Besides the pump test, the line also needs fsControlsOut1 non-zero and
         // FuelTank5 not below 500.
         return Sim.fsControlsOut1 != 0 &&
                ((RunningSum() > 12 && VarOn("ctr1pump")) || VarOn("ctr2pump")) &&
                !(Sim.FuelTank5 < 500);
     }},
};

// APU AVAIL and APU BLEED split on the bleed valve, so while ApuStartAvail is set exactly one of
// them is active.
constexpr MessageRow kApuLightRows[] = {
    {"1 LDG LT",
     [](const RuleFrame&) { return GetSysVar("landlightr") != 0 || GetSysVar("landlightl") != 0; }},
    {"1 APU AVAIL",
     [](const RuleFrame&) { return Systems.ApuBleedValve == 0 && Systems.ApuStartAvail != 0; }},
    {"1 APU BLEED",
     [](const RuleFrame&) { return Systems.ApuBleedValve != 0 && Systems.ApuStartAvail != 0; }},
    {"1 STROBE LT OFF", [](const RuleFrame& f) { return f.airborne && Var("strobe") == 0; }},
};

// PARK BRK needs both the brake set and the aircraft on the ground.
constexpr MessageRow kBrakeIceRows[] = {
    {"1 PARK BRK", [](const RuleFrame&) { return Sim.ParkBrakeSet != 0 && Sim.OnGround != 0; }},
    {"1 WING A.ICE", [](const RuleFrame&) { return VarOn("ANTIICEWING"); }},
    {"1 ENG A.ICE", [](const RuleFrame&) { return VarOn("antiiceeng1") || VarOn("antiiceeng2"); }},
};

// An engine pump counts while it is on, without fault, and both engines run above 18 % N1.
bool EnginePump(const char* pump, const char* fault) {
    // The test needs both engines above 18 % N1, so with one engine stopped neither engine pump
    // counts.
    return Var(fault) == 0 && Engines.Eng1N1 > 18 && Engines.Eng2N1 > 18 && VarOn(pump);
}

// The PTU runs when it is on and the yellow electric pump runs or exactly one engine pump does.
int16_t PtuState() {
    const bool one = EnginePump("hydeng1", "hydeng1fault");
    const bool two = EnginePump("hydeng2", "hydeng2fault");
    // one != two is true when exactly one engine pump counts. For example, pump 1 counts and pump
    // 2 has a fault, so one = true and two = false, and the PTU runs. With both pumps counting, it
    // runs only if hydelec2 is on.
    return VarOn("hydptu") && (VarOn("hydelec2") || one != two) ? 1 : 0;
}

}  // namespace

void TakeoffLandingInhibit(RuleFrame& f) {
    // This returns early, so on the ground with ThrustDetent 0 or 1 the landing test is skipped,
    // and LDG INHIBIT is forced off while TO INHIBIT shows.
    if (Settings.ApVariant != 0 && Sim.OnGround != 0 && AutoFlight.ThrustDetent < 2) {
        MessageHandler("2 TO INHIBIT", true);
        MessageHandler("2 LDG INHIBIT", false);
        Ecam.InhibitActive = -1;
        return;
    }
    MessageHandler("2 TO INHIBIT", false);
    const bool landing =
        Sim.RadioAltSmooth < 700 && Sim.IAS > 60 && Sim.fsControlsOut7 != 0 && f.airborne;
    MessageHandler("2 LDG INHIBIT", landing);
    Ecam.InhibitActive = landing ? -1 : 0;
}

void HydraulicAndFuel(RuleFrame& f) {
    // The weights give each set of low systems its own sum: G+B 1+4 = 5, G+Y 1+2 = 3, B+Y 4+2 = 6.
    // A single low system (1, 4 or 2) or all three (7) matches no pair row.
    static constexpr int16_t kWeight[3] = {1, 4, 2};
    f.hydLowSum = 0;
    for (size_t i = 0; i < 3; ++i)
        if (Systems.MessageAnalyzeVar1[i] < kHydLowPsi) f.hydLowSum += kWeight[i];
    // With a failure code active, the pair rows are not stated at all, so their entries keep their
    // last state.
    if (Ecam.AtaCode == 0) StateRows(kHydPairRows, f);
    f.fuelLeftKg = Sim.FuelLeft * kKgPerLb;
    f.fuelRightKg = Sim.FuelRight * kKgPerLb;
    StateRows(kFuelRows, f);
    // The imbalance is checked only when neither tank is low. For example, 8000 lb left and 5000
    // lb right gives a 3000 lb difference, which is above 2700, so the code is set. Nothing here
    // clears it again.
    if (!LeftLow(f) && !RightLow(f) && std::fabs(Sim.FuelLeft - Sim.FuelRight) > kImbalanceLb)
        Ecam.FailureCode = kImbalanceFailure;
}

void ApuFuelLightsPtu(RuleFrame& f) {
    const bool companion = SimFlags.SystemsPeerValue != 0;
    if (companion) StateRows(kCompanionApuFuelRows, f);
    StateRows(kApuLightRows, f);
    // ptuState is reset each frame, so it stays 0 without the companion, and PtuLastState is then
    // recorded as 0.
    f.ptuState = 0;
    if (companion) {
        f.ptuState = PtuState();
        SetVar("hydpturun", f.ptuState);  // read by the systems companion and the HYD page
        MessageHandler("1 HYD PTU", f.ptuState != 0);
    }
    // The sound plays only on a change to non-zero. A 0 → 1 change plays it once; the next frames,
    // still at 1, match PtuLastState and play nothing.
    if (f.ptuState != Ecam.PtuLastState && f.ptuState != 0) AddSound(kPtuSound);
    Ecam.PtuLastState = f.ptuState;
    StateRows(kBrakeIceRows, f);
}

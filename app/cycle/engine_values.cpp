/*
 * Turns the engine values read from the link into the values the displays show. ReadEngines and
 * ReadEngineLeverWords copy link data into Sim and Engines only when a call returns 0.
 * ShowDataEngineFuel runs a fixed chain of steps through Step, so a step that throws is logged and
 * skipped. The steps first bend the raw values for the active failure (Ecam.AtaCode, AtaMode,
 * EcamPageStep), then ease the displayed N1, N2, fuel flow and EGT toward them, then share out the
 * fuel used. The jitter set by CompressorStall lasts one pass: FailureOverrides clears it and
 * SpeedFilters and FuelFlow read it. ShowDataThrust and DefaultThrustLimit set the thrust limit.
 */
#include "app/cycle/engine_values.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/base/frame_clock.h"
#include "app/cycle/cycle_step.h"
#include "app/cycle/flight_controls.h"
#include "core/aural_queue.h"
#include "core/failure_codes.h"
#include "core/link_calls.h"
#include "core/state/ecam_state.h"
#include "core/state/engine_data.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "core/sysvar_access.h"
#include "core/uniform_random.h"

namespace {

EngineData& E = Engines;

// While the word at 0x5900 is set, the lever axis comes from the word at 0x5902.
constexpr int32_t kLeverAxisFlagOffset = 0x5900;
constexpr int32_t kLeverAxisOffset = 0x5902;

// One step of a lag filter: k steps to cover most of the way.
void Ease(double& value, double target, double k) {
    value += (target - value) / k;
}

bool AtaIs(int32_t a, int32_t b) {
    return Ecam.AtaCode == a || Ecam.AtaCode == b;
}

// The four engines' values side by side, so a step can loop over them.
struct EngineRefs {
    double& n1Raw;
    double& n2Raw;
    double& n1;
    double& n2;
};
std::array<EngineRefs, 4> AllEngines() {
    return {{{Sim.Eng1N1Raw, E.Eng1N2Raw, E.Eng1N1, E.Eng1N2},
             {Sim.Eng2N1Raw, E.Eng2N2Raw, E.Eng2N1, E.Eng2N2},
             {E.Eng3N1Raw, E.Eng3N2Raw, E.Eng3N1, E.Eng3N2},
             {E.Eng4N1Raw, E.Eng4N2Raw, E.Eng4N1, E.Eng4N2}}};
}

void EngineOut() {
    // Engines 1 and 2 only: N1 below 15, a fail code or fail variable, or an N1 split above 20.
    const bool out = std::fabs(Sim.Eng1N1Raw) < 15 || std::fabs(Sim.Eng2N1Raw) < 15 ||
                     AtaIs(kFailEng1FailWindmill, kFailEng1FailSeized) ||
                     AtaIs(kFailEng2FailWindmill, kFailEng2FailSeized) ||
                     (static_cast<int32_t>(GetVar("eng1fail")) |
                      static_cast<int32_t>(GetVar("eng2fail"))) != 0 ||
                     std::fabs(Sim.Eng1N1Raw - Sim.Eng2N1Raw) > 20;
    SimFlags.EngineOut = out ? -1 : 0;
}

void DriveGeneratorTemperatures() {
    const auto engines = AllEngines();
    // IdgTemp is indexed 1 to 4. Above 40 % N2, the temperature eases to 67 (205 fast during an
    // overheat); otherwise it eases to the total air temperature.
    for (int n = 1; n <= 4; ++n) {
        const double n2 = engines[n - 1].n2;
        double& t = E.IdgTemp[n];
        const bool failed = (n == 1 && Ecam.AtaCode == kFailIdg1Overheat) ||
                            (n == 2 && Ecam.AtaCode == kFailIdg2Overheat);
        if (n2 > 40 && failed) {
            Ease(t, 205, 5);
        } else if (n2 > 40) {
            Ease(t, 67, 300);
        } else {
            Ease(t, Sim.TotalAirTemp, 300);
        }
    }
}

void FailureMask() {
    // Bits 1, 2, 4 and 8 stand for engines 1 to 4. Low N1 counts only above IAS 90, and engines 3
    // and 4 only on aircraft with more than two engines; the failure codes set their bit at any
    // speed.
    int16_t mask = 0;
    if (Sim.IAS > 90) {
        if (Sim.Eng1N1Raw < 14) mask |= 1;
        if (Sim.Eng2N1Raw < 14) mask |= 2;
        if (SimFlags.EngineCount > 2) {
            if (E.Eng3N1Raw < 14) mask |= 4;
            if (E.Eng4N1Raw < 14) mask |= 8;
        }
    }
    if (AtaIs(kFailEng1FailWindmill, kFailEng1FailSeized)) mask |= 1;
    if (AtaIs(kFailEng2FailWindmill, kFailEng2FailSeized)) mask |= 2;
    E.EngFailMask = mask;
}

void AntiIceBias() {
    if (SimFlags.SystemsData1 == 0) return;
    // Engines 1 and 2 can gain 2 from wing anti-ice and 2 more from their own, 4 in all.
    if (GetVar("Antiicewing") != 0) {
        for (EngineRefs& e : AllEngines()) {
            if (e.n1Raw > 10) e.n1Raw += 2.0;
        }
    }
    if (GetVar("Antiiceeng1") != 0 && Sim.Eng1N1Raw > 10) Sim.Eng1N1Raw += 2.0;
    if (GetVar("Antiiceeng2") != 0 && Sim.Eng2N1Raw > 10) Sim.Eng2N1Raw += 2.0;
}

// A failed engine in flight turns with the airflow.
void Windmilling() {
    if (Sim.OnGround) return;
    int bit = 1;
    for (EngineRefs& e : AllEngines()) {
        // A failed engine whose raw N2 is below its displayed N2 is held at IAS-driven speeds: IAS
        // 300 gives N1 8 and N2 15. The bit walks 1, 2, 4, 8 in step with FailureMask.
        if (e.n2Raw < e.n2 && (E.EngFailMask & bit)) {
            e.n1Raw = Sim.IAS / 300 * 8;
            e.n2Raw = Sim.IAS / 300 * 15;
        }
        bit <<= 1;
    }
}

// N2 of a starting engine climbs faster than the simulator's.
void StartAcceleration(double& n2Raw) {
    // For example, 20 becomes 25, and 22 is capped at 25.9.
    n2Raw = std::min(n2Raw * 1.25, 25.9);
}

// The jitter of a compressor stall of one engine.
void CompressorStall(double n1Raw, double& jitter) {
    // The sound is queued once, while the ECAM page step is still 0.
    if (Ecam.EcamPageStep == 0) {
        AddSound(5002);
        Ecam.EcamPageStep = 1;
    }
    if (n1Raw <= 60) return;
    Ecam.CurAlertKey = "compstall";
    jitter += UniformRandom() * 16 - 8;
    // A jitter above 5.5 in magnitude is pushed out to ±18.5, keeping its sign.
    if (std::fabs(jitter) > 5.5) jitter = std::copysign(18.5, jitter);
}

// A value forced by the failure's mode number, unless the mode is 999.
void ForcedByMode(int32_t code, double& value) {
    if (Ecam.AtaCode == code && Ecam.AtaMode != 999) value = Ecam.AtaMode;
}

// While this failure is active, fuel flow reads 710. From page step 2, N1 is held at 3.2 at least,
// and fuel flow drops to 0 once N2 is below 10.
void FlameOutHold(int32_t code, double& n1Raw, double& ffRaw, double n2) {
    if (Ecam.AtaCode != code) return;
    ffRaw = 710;
    if (Ecam.EcamPageStep >= 2 && n1Raw < 3.2) {
        n1Raw = 3.2;
        if (n2 < 10) ffRaw = 0;
    }
}

void StallLimits(int32_t code, double& n1Raw, double& n2Raw) {
    if (Ecam.AtaCode != code) return;
    n1Raw = std::min(n1Raw, 11.7);
    if (n2Raw > 45.3) n2Raw = 45.7;
}

void FailureOverrides() {
    const int32_t ata = Ecam.AtaCode;
    // Start acceleration needs displayed N2 above 20, displayed N1 below 5, no failure bit and raw
    // N2 above 6.
    if (E.Eng1N2 > 20 && E.Eng1N1 < 5 && !(E.EngFailMask & 1) && E.Eng1N2Raw > 6)
        StartAcceleration(E.Eng1N2Raw);
    if (ata == kFailEng1FailWindmill && Sim.Eng1N1Raw > 12.3) {
        Sim.Eng1N1Raw = 12.3;
        // At IAS 300, the windmilling N2 is 10.4.
        E.Eng1N2Raw = Sim.IAS / 300 * 4 + 6.4;
        E.Eng1EGTRaw = 306;
    }
    if (ata == kFailEng2FailWindmill && Sim.Eng2N1Raw > 12.4) {
        Sim.Eng2N1Raw = 12.4;
        E.Eng2N2Raw = Sim.IAS / 300 * 4 + 6.4;
        E.Eng2EGTRaw = 306;
    }
    if (ata == kFailEng1FailSeized) {
        if (Sim.Eng1N1Raw > 12.4) {
            Sim.Eng1N1Raw = 12.4;
            E.Eng1EGTRaw = 326;
        }
        E.Eng1N2Raw = 0;
    }
    if (E.Eng2N2 > 20 && E.Eng2N1 < 5 && !(E.EngFailMask & 2) && E.Eng2N2Raw > 6)
        StartAcceleration(E.Eng2N2Raw);
    if (ata == kFailEng2FailSeized) {
        Sim.Eng2N1Raw = 0;
        E.Eng2N2Raw = 0;
        E.Eng2EGTRaw = 382;
    }
    if (E.Eng3N1 < 5 && !(E.EngFailMask & 4) && E.Eng3N2Raw > 6) StartAcceleration(E.Eng3N2Raw);
    if (E.Eng4N1 < 5 && E.Eng4N2Raw > 6) StartAcceleration(E.Eng4N2Raw);
    StallLimits(kFailEng1StartStall, Sim.Eng1N1Raw, E.Eng1N2Raw);
    StallLimits(kFailEng2StartStall, Sim.Eng2N1Raw, E.Eng2N2Raw);
    FlameOutHold(kFailEng1StartEgtOverlimit, Sim.Eng1N1Raw, E.Eng1FFRaw, E.Eng1N2);
    FlameOutHold(kFailEng2StartEgtOverlimit, Sim.Eng2N1Raw, E.Eng2FFRaw, E.Eng2N2);
    // Jitter is cleared on every pass, so it only exists while a stall keeps setting it.
    E.Eng1Jitter = 0;
    E.Eng2Jitter = 0;
    if (ata == kFailEng1CompressorStall) CompressorStall(Sim.Eng1N1Raw, E.Eng1Jitter);
    if (ata == kFailEng2CompressorStall) CompressorStall(Sim.Eng2N1Raw, E.Eng2Jitter);
    // The forced values come after the caps above, so a forced mode number wins over them.
    ForcedByMode(kFailEng1N1Forced, Sim.Eng1N1Raw);
    ForcedByMode(kFailEng2N1Forced, Sim.Eng2N1Raw);
    ForcedByMode(kFailEng1N2Forced, E.Eng1N2Raw);
    ForcedByMode(kFailEng2N2Forced, E.Eng2N2Raw);
    if (ata == kFailEng2StartIgnitionFault) {
        E.Eng2FFRaw = 0;
        if (E.Eng2N2 > 20) Sim.Eng2N1Raw = 0;
    }
}

// N1 of an engine shut down by a failure wobbles around its raw value and follows slowly.
void EaseN1(double& n1, double n1Raw, double& jitter, bool shutDown) {
    // A shut-down engine's N1 eases slowly (k 30) toward the raw value plus fresh jitter, and that
    // jitter is then dropped; any other engine eases with k 10.
    if (shutDown) {
        jitter += UniformRandom() * 16 - 8;
        Ease(n1, n1Raw + jitter, 30);
        jitter = 0;
    } else {
        Ease(n1, n1Raw + jitter, 10);
    }
}

void SpeedFilters() {
    EaseN1(E.Eng1N1, Sim.Eng1N1Raw, E.Eng1Jitter,
           AtaIs(kFailEng1FailWindmill, kFailEng1FailSeized));
    EaseN1(E.Eng2N1, Sim.Eng2N1Raw, E.Eng2Jitter,
           AtaIs(kFailEng2FailWindmill, kFailEng2FailSeized));
    Ease(E.Eng3N1, E.Eng3N1Raw, 10);
    Ease(E.Eng4N1, E.Eng4N1Raw, 10);
    // N2 takes three times the stall jitter.
    Ease(E.Eng1N2, E.Eng1N2Raw + 3 * E.Eng1Jitter, 10);
    Ease(E.Eng2N2, E.Eng2N2Raw + 3 * E.Eng2Jitter, 10);
    Ease(E.Eng3N2, E.Eng3N2Raw, 10);
    Ease(E.Eng4N2, E.Eng4N2Raw, 10);
}

void FuelFlow() {
    // Below throttle 5, engines 1 and 2 raw flow are scaled by 0.79 / 3.28: 1000 becomes about
    // 241.
    if (Sim.Throttle1 < 5) {
        E.Eng1FFRaw = E.Eng1FFRaw / 3.28 * 0.79;
        E.Eng2FFRaw = E.Eng2FFRaw / 3.28 * 0.79;
    }
    if (E.Eng1N2 < 21) E.Eng1FFRaw = 0;
    if (E.Eng2N2 < 21) E.Eng2FFRaw = 0;
    if (E.Eng3N2 < 21) E.Eng3FFRaw = 0;
    if (E.Eng4N2 < 21) E.Eng4FFRaw = 0;
    if (Ecam.AtaCode == kFailEng1FailWindmill) E.Eng1FFRaw = 49;
    if (Ecam.AtaCode == kFailEng2FailWindmill) E.Eng2FFRaw = 49;
    // Stall jitter moves fuel flow by 100 per unit.
    Ease(E.Eng1FF, E.Eng1FFRaw + 100 * E.Eng1Jitter, 30);
    Ease(E.Eng2FF, E.Eng2FFRaw + 100 * E.Eng2Jitter, 30);
    Ease(E.Eng3FF, E.Eng3FFRaw, 30);
    Ease(E.Eng4FF, E.Eng4FFRaw, 30);
}

// EGT of a tail-pipe fire: hot while the engine turns, then cooling down.
void TailPipeFireEgt(int32_t code, double& egtRaw, double n2) {
    if (Ecam.AtaCode != code) return;
    // While the engine turns, EGT is 747 up to page step 4 and 161 after. Once it has stopped, EGT
    // is 305 from page step 3, unless the mode is 4.
    if (n2 > 20) {
        egtRaw = Ecam.EcamPageStep <= 4 ? 747 : 161;
    } else if (Ecam.EcamPageStep >= 3 && Ecam.AtaMode != 4) {
        egtRaw = 305;
    }
}

void EaseEgt(double& egt, double egtRaw, bool fire, double dt) {
    if (!fire) {
        Ease(egt, egtRaw, egtRaw < 500 ? 20 : 14);
    } else if (egt < 500) {
        Ease(egt, egtRaw, 20);
    } else if (egt > 700 || egtRaw < egt) {
        Ease(egt, egtRaw, 14);
    } else {
        // A climb of 18 degrees per second.
        egt += dt * 18 * ((egtRaw > egt) - (egtRaw < egt));
    }
}

void ExhaustGasTemperatures() {
    ForcedByMode(kFailEng1EgtForced, E.Eng1EGTRaw);
    ForcedByMode(kFailEng2EgtForced, E.Eng2EGTRaw);
    TailPipeFireEgt(kFailEng1StartEgtOverlimit, E.Eng1EGTRaw, E.Eng1N2);
    TailPipeFireEgt(kFailEng2StartEgtOverlimit, E.Eng2EGTRaw, E.Eng2N2);
    double dt = 0;
    // The first call has dt = 0, so the linear climb starts on the next call.
    if (E.EgtStepTime == 0) {
        E.EgtStepTime = MonotonicSeconds();
    } else {
        dt = SecondsSince(E.EgtStepTime);
        E.EgtStepTime = MonotonicSeconds();
    }
    EaseEgt(E.Eng1EGT, E.Eng1EGTRaw, Ecam.AtaCode == kFailEng1StartEgtOverlimit, dt);
    EaseEgt(E.Eng2EGT, E.Eng2EGTRaw, Ecam.AtaCode == kFailEng2StartEgtOverlimit, dt);
    Ease(E.Eng3EGT, E.Eng3EGTRaw, 20);
    Ease(E.Eng4EGT, E.Eng4EGTRaw, 20);
}

// Fuel used per engine, once a second: the fuel burnt since the last step, shared out by
// each engine's part of the summed N2.
void FuelUsed() {
    SystemsState& s = Systems;
    const int count = std::clamp<int>(SimFlags.EngineCount, 0, 4);
    if (count == 0) return;
    const double fuel =
        Sim.FuelLeft + Sim.FuelRight + Sim.FuelTank1 + Sim.FuelTank3 + Sim.FuelTank5;
    // The first call only records the total fuel split evenly, without any burn.
    if (s.FuelAtLastStep[1] == 0) {
        for (int i = 1; i <= count; ++i) s.FuelAtLastStep[i] = fuel / count;
        return;
    }
    if (SecondsSince(E.FuelUsedTime) <= 1) return;
    const auto engines = AllEngines();
    const double sum = E.Eng1N2 + E.Eng2N2 + E.Eng3N2 + E.Eng4N2;
    // The burn is shared by N2: two engines at equal N2 each take half. The totals never fall
    // below 0 and are cleared on the ground when N1 is below 10.
    for (int i = 1; i <= count; ++i) {
        const double share = sum > 0 ? engines[i - 1].n2 / sum : 0;
        s.FuelStepBurn[i] = share * (s.FuelAtLastStep[i] - fuel);
        s.FuelAtLastStep[i] = fuel;
        s.FormLoadList1[i] = std::max(0.0, s.FormLoadList1[i] + s.FuelStepBurn[i]);
        if (Sim.OnGround && engines[i - 1].n1 < 10) s.FormLoadList1[i] = 0;
    }
    E.FuelUsedTime = MonotonicSeconds();
}

}  // namespace

void ReadEngines() {
    double o[13] = {Sim.Eng1N1Raw,   E.Eng1N2Raw, Sim.Eng2N1Raw, E.Eng2N2Raw,
                    Sim.FuelLeft,    0,           E.Eng1FFRaw,   E.Eng1EGTRaw,
                    Sim.FuelRight,   0,           E.Eng2FFRaw,   E.Eng2EGTRaw,
                    Sim.TotalAirTemp};
    // Slots 5 and 9 are not read back.
    if (LinkSeam().Engines(o) == 0) {
        Sim.Eng1N1Raw = o[0];
        E.Eng1N2Raw = o[1];
        Sim.Eng2N1Raw = o[2];
        E.Eng2N2Raw = o[3];
        Sim.FuelLeft = o[4];
        E.Eng1FFRaw = o[6];
        E.Eng1EGTRaw = o[7];
        Sim.FuelRight = o[8];
        E.Eng2FFRaw = o[10];
        E.Eng2EGTRaw = o[11];
        Sim.TotalAirTemp = o[12];
    }
    double t[8] = {E.Eng3N1Raw, E.Eng4N1Raw,  E.Eng3N2Raw, E.Eng4N2Raw,
                   E.Eng3FFRaw, E.Eng3EGTRaw, E.Eng4FFRaw, E.Eng4EGTRaw};
    if (LinkSeam().Engines34(t) == 0) {
        E.Eng3N1Raw = t[0];
        E.Eng4N1Raw = t[1];
        E.Eng3N2Raw = t[2];
        E.Eng4N2Raw = t[3];
        E.Eng3FFRaw = t[4];
        E.Eng3EGTRaw = t[5];
        E.Eng4FFRaw = t[6];
        E.Eng4EGTRaw = t[7];
    }
}

void ReadEngineLeverWords() {
    double flags[3] = {Ecam.fsEnginesFlagsOut1};
    if (LinkSeam().EnginesFlags(flags) == 0) Ecam.fsEnginesFlagsOut1 = flags[0];
    int16_t starters[3] = {0, 0, Ecam.fsStarterFlagsOut3};
    if (LinkSeam().StarterFlags(starters) == 0) Ecam.fsStarterFlagsOut3 = starters[2];
    // The signed axis -16384..16383 becomes 0..16383.5; the word comes unsigned.
    double axis =
        ReadOffset(kLeverAxisFlagOffset, 2) != 0 ? ReadOffset(kLeverAxisOffset, 2) : Sim.fsAxisOut5;
    // For example, 65535 becomes -1, which gives 8191.5.
    if (axis > 32768) axis -= 65536;
    Ecam.fsAxisOut5 = (axis + 16384) / 2;
}

void ShowDataEngineFuel() {
    Step(EngineOut);
    Step(DriveGeneratorTemperatures);
    Step(FailureMask);
    Step(AntiIceBias);
    Step(Windmilling);
    Step(FailureOverrides);
    Step(SpeedFilters);
    Step(RudderFromPedals);
    Step(FuelFlow);
    Step(ExhaustGasTemperatures);
    Step(ReadFuelTanks);
    // Runs before FuelUsed, which clamps the engine count again and reads per-engine arrays up to
    // index 4.
    Step([] {
        if (SimFlags.EngineCount > 4) SimFlags.EngineCount = 4;
    });
    Step(FuelUsed);
}

void ShowDataThrust() {
    int32_t words[3] = {};
    if (LinkSeam().Thrust(words) != 0) return;
    // Above 50, the word counts tenths. Above 200, the remainder modulo 2000 wins when it exceeds
    // 50 tenths: 2950 gives 295, then 95. A word of 50 or less leaves the limit unchanged.
    const int16_t t = static_cast<int16_t>(words[1]);
    if (t > 50) E.ThrustLimit = t / 10.0;
    if (t > 200 && (t % 2000) / 10.0 > 50) E.ThrustLimit = (t % 2000) / 10.0;
    E.fsThrustOut3 = static_cast<int16_t>(words[2]);
}

void DefaultThrustLimit() {
    if (E.ThrustLimit == 0) E.ThrustLimit = kDefaultThrustLimit;
}

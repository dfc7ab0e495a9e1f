/*
 * Derives the cockpit system states each frame from the link and from the systems companion's
 * variables, and runs a brake-temperature model. SystemsProc is the entry point. With the
 * companion running and the link up, it reads the GPS altitude mode, cabin signs, APU, cabin rate,
 * packs, bleeds, hydraulics and flight-control computers. With only the link up, it clears the GPS
 * mode and caps the hydraulics lower. Every call then eases the shown cabin altitude, takes the
 * remote brake commands and steps the brakes. SystemsProcOncePerCycle runs it at most once per
 * Program.CycleSerial.
 */
#include "core/systems_logic.h"

#include <algorithm>
#include <cmath>

#include "core/clock.h"
#include "core/convert.h"
#include "core/failure_codes.h"
#include "core/link_calls.h"
#include "core/number_parse.h"
#include "core/state/ecam_state.h"
#include "core/state/program_state.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "core/sysvar_access.h"

namespace {

constexpr int16_t kTrue = -1;

int16_t Flag(bool b) {
    return b ? kTrue : 0;
}

// Whole-number value of a variable; values beyond the integer range count as 0.
int64_t Whole(double v, double lo, double hi) {
    // Rounds half to even before the range test, so 2.5 gives 2 and 3.5 gives 4; for Int16, 40000
    // gives 0.
    double r = RoundHalfEven(v);
    return (r >= lo && r <= hi) ? static_cast<int64_t>(r) : 0;
}
int16_t Int16(double v) {
    return static_cast<int16_t>(Whole(v, INT16_MIN, INT16_MAX));
}
int32_t Int32(double v) {
    return static_cast<int32_t>(Whole(v, INT32_MIN, INT32_MAX));
}
bool NonZero(double v) {
    return RoundHalfEven(v) != 0;
}

void GpsAltitudeMode() {
    // Uses only the low three bits of each byte; the flag is set when the first is 0 or the second
    // is 7.
    int a = static_cast<int>(ReadOffset(0x56CD, 1)) & 7;
    int b = static_cast<int>(ReadOffset(0x56CE, 1)) & 7;
    Systems.GpsAltMode = Flag(a == 0 || b == 7);
}

void CabinSigns() {
    const bool standAlone = NonZero(SimFlags.StandAlone1);
    int16_t s = Int16(GetVar(standAlone ? "nosmoking" : "nosmokingsign"));
    int16_t t = Int16(GetVar(standAlone ? "seatbelts" : "seatbeltsign"));
    // The signs follow the variables only when a read differs from the previous read, so a value
    // set elsewhere stays until the variable changes. No-smoking keeps the raw number; seat belts
    // become a flag.
    if (s != Systems.PrevNoSmoking) Systems.NoSmokingSign = s;
    if (t != Systems.PrevSeatBelts) Systems.SeatBeltSign = Flag(t != 0);
    // While fsControlsOut7 is 0, a seat-belt value of 2 holds the sign off on every call, not only
    // on change.
    if (Sim.fsControlsOut7 == 0 && t == 2) Systems.SeatBeltSign = 0;
    Systems.PrevNoSmoking = s;
    Systems.PrevSeatBelts = t;
}

void Cabin() {
    double climb = GetVar("cabinclimb");
    // The systems program publishes the climb rate plus 4000; a raw 0 stays 0.
    Systems.CabinClimb = climb != 0 ? climb - 4000 : 0;
    // In mode 1 the needle only moves by the manual control, 0.025 per call down for 0 and up for
    // 2; other values hold it. Otherwise it is derived from the rate: raw 4500 gives 500 ft/min
    // and a needle at 35, and raw 0 gives 25.
    if (GetVar("compmode") == 1) {
        double manual = GetVar("manualvscontrol");
        if (manual == 0) Systems.CabinAlt -= 0.025;
        if (manual == 2) Systems.CabinAlt += 0.025;
    } else {
        Systems.CabinAlt = std::clamp(Systems.CabinClimb / 50 + 25, 0.0, 100.0);
    }
    Systems.CabinAlt = std::clamp(Systems.CabinAlt, 0.0, 90.0);
}

void Apu() {
    Systems.ApuFlap = Flag(NonZero(GetSysVar("APUFlap")));
    Systems.ApuStartAvail = Flag(NonZero(GetSysVar("APUStartAvail")));
    Systems.ApuMode = Int16(GetSysVar("APUMode"));
    double n = GetVar("APUn");
    // The lags below close a twentieth of the gap per call: from 0 towards 100, N reads 5 after
    // one call.
    if (n > 90 && NonZero(GetVar("APUbleed"))) n += 0.5;
    Systems.ApuN += (n - Systems.ApuN) / 20;
    double e = GetVar("APUegt");
    Systems.ApuEgt += (e - Systems.ApuEgt) / 20;
    // An exactly zero EGT, as at start, shows the total air temperature instead.
    if (Systems.ApuEgt == 0) Systems.ApuEgt = Sim.TotalAirTemp;
    Systems.ApuBleedPress = GetVar("APUbleedpsi");
    Systems.ApuBleedValve = Systems.ApuEgt < 100 ? 0 : GetVar("APUbleed");
    Systems.ApuGenVolt = GetVar("APUgenvolt");
    Systems.ApuGenHz = GetVar("APUgenhz");
}

// Negative pressures read as 0; the limit is 11000 with the companion and 3000 without.
void HydraulicPressures(int32_t limit) {
    auto& v = Systems.MessageAnalyzeVar1;
    v[0] = std::clamp(Int32(GetVar("HydPress1")), 0, limit);
    v[1] = std::clamp(Int32(GetVar("HydPress2")), 0, limit);
    v[2] = std::clamp(Int32(GetVar("HydPress3")), 0, limit);
}

void SumHydraulicPressures() {
    auto& v = Systems.MessageAnalyzeVar1;
    // Sums elements 0 to 2 only, so it must run after anything that zeroes one of them, as
    // FlightControlComputers does.
    v[4] = v[0] + v[1] + v[2];
}

void FlightControlComputers() {
    Systems.SecState[1] = Int16(GetVar("sec1"));
    Systems.SecState[2] = Int16(GetVar("sec2"));
    Systems.SecState[3] = Int16(GetVar("sec3"));
    Systems.FacState[1] = Int16(GetVar("fac1"));
    Systems.FacState[2] = Int16(GetVar("fac2"));
    Systems.ElacState[1] = Int16(GetVar("elac1"));
    Systems.ElacState[2] = Int16(GetVar("elac2"));
    // During this AC bus 1 fault, once the ECAM page step passes 4, system 2's pressure reads 0.
    if (Ecam.AtaCode == kFailAcBus1Fault && Ecam.EcamPageStep > 4)
        Systems.MessageAnalyzeVar1[1] = 0;
}

void CabinAltitudeIndication() {
    // The cabin pressure system 1 fault shows the target 500 ft high.
    double target = GetVar("cabinalt") + (Ecam.FailureCode == kFailNumCabPrSys1Fault ? 500 : 0);
    double& shown = Systems.HydPress;
    const int32_t ata = Ecam.AtaCode;
    // Paused or abnormal simulation, or an excess-cabin-altitude failure, follows the target fast,
    // a tenth per call. A gap over 400 ft moves at a fixed rate, 500 above 9000 ft and 100 below.
    // Anything else eases a twentieth per call.
    if (SimFlags.SimStateFlags != 0 || ata == kFailExcessCabAlt ||
        ata == kFailExcessCabAltSys12Fault || ata == kFailExcessCabAltRapidDecomp) {
        shown += (target - shown) / 10;
    } else if (std::fabs(shown - target) > 400) {
        ApuProc(shown, target, shown > 9000 ? "500" : "100");
    } else {
        shown += (target - shown) / 20;
    }
}

void RemoteBrakeCommands() {
    auto setAll = [](double t) {
        for (int i = 1; i <= 4; ++i) Systems.EngineSystemMoreVar2[i] = t;
        for (int i = 1; i <= 4; ++i) Systems.EngineSystemMoreVar3[i] = t;
    };
    // Each pending command is taken once and cleared. If both are pending, the 510 command runs
    // second, so 0 wins.
    if (Program.Command460Pending) {
        Program.Command460Pending = false;
        setAll(451);
    }
    if (Program.Command510Pending) {
        Program.Command510Pending = false;
        setAll(0);
    }
}

// Heats the brakes per second of braking on the ground and cools them per call. Returns
// whether a shown brake temperature is hot.
bool BrakeModel(bool companion) {
    const double now = MonotonicSeconds();
    // The first call starts the clock, so its dt is 0 and it adds no heat.
    if (Systems.BrakeStepTime == 0) Systems.BrakeStepTime = now;
    // While paused, the time is moved on so the pause adds no heat on resume, and nothing reads as
    // hot.
    if (SimFlags.SimStateFlags != 0) {
        Systems.BrakeStepTime = now;
        return false;
    }
    // Monotonic and bounded: neither midnight nor a stalled frame adds heat.
    const double dt = std::clamp(now - Systems.BrakeStepTime, 0.0, kBrakeStepMaxSec);
    const double gs = Sim.GroundSpeed;
    // Example: 60 kt over 0.5 s adds 60/4*0.5 = 7.5 degrees; from 100 kt up the heat is 25 per
    // second.
    const double heat = gs < 100 ? gs / 4 * dt : 25 * dt;
    const bool rolling = gs > 3 && Sim.OnGround != 0;
    const bool parked = Sim.fsControlsOut8 >= 17000;
    const bool fan = companion && NonZero(GetVar("BrakesFan"));
    bool hot = false;
    for (int i = 1; i <= 4; ++i) {
        double& t = Systems.EngineSystemMoreVar2[i];
        const double pedal = i <= 2 ? Sim.fsControlsInOut8 : Sim.fsControlsInOut9;
        // Wheels 1 and 2 use one pedal word and 3 and 4 the other. Heat is added only above 500
        // and while fsControlsOut8 is below 17000.
        if (rolling && pedal > 500 && !parked) t += heat;
        // Positive temperatures cool by a fixed step per call, 0.3 with the brake fan on and 0.07
        // without, whatever the dt.
        if (t > 0)
            t -= fan ? 0.3 : 0.07;
        else
            t += (0 - t) / 20;
        t = std::clamp(t, 0.0, 745.0);
        // The hot test reads the shown temperatures, EngineSystemMoreVar3, and not the targets
        // that this loop changes.
        if (Systems.EngineSystemMoreVar3[i] > 300) hot = true;
    }
    Systems.BrakeStepTime = now;
    return hot;
}

}  // namespace

void SystemsProc() {
    const bool companion = SimFlags.SystemsPeerValue != 0;
    if (companion && Program.LinkConnected) {
        GpsAltitudeMode();
        CabinSigns();
        Apu();
        Cabin();
        Systems.Pack1 = Int16(GetVar("Pack1"));
        Systems.Pack2 = Int16(GetVar("Pack2"));
        Systems.BleedPress1 = GetVar("BleedPSI1");
        Systems.BleedPress2 = GetVar("BleedPSI2");
        HydraulicPressures(11000);
        FlightControlComputers();
        SumHydraulicPressures();
    } else if (Program.LinkConnected) {
        Systems.GpsAltMode = 0;
        HydraulicPressures(3000);
        SumHydraulicPressures();
    }
    CabinAltitudeIndication();
    RemoteBrakeCommands();
    const bool hot = BrakeModel(companion);
    // "Brakeshot" is written only on a change while the companion runs. PrevBrakesHot starts at
    // -1, so the first cool call writes 0.
    if (Flag(hot) != Systems.PrevBrakesHot && companion) SetVar("Brakeshot", hot ? 1 : 0);
    Systems.PrevBrakesHot = Flag(hot);
}

void SystemsProcOncePerCycle() {
    // Several callers in one cycle get a single step; StepCycleSerial starts at -1, so the first
    // call always runs.
    if (Systems.StepCycleSerial == Program.CycleSerial) return;
    Systems.StepCycleSerial = Program.CycleSerial;
    SystemsProc();
}

void ApuProc(double& current, double target, const std::string& rate) {
    const double r = Val(rate);
    // A rate that reads as 0 leaves the value unchanged.
    if (r == 0) return;
    // Beyond one step from the target, the value moves r units per second of cycle time. Within
    // it, the value closes r/5 of the gap: r = 2 moves 0.4 of the gap, and r of 5 or more lands on
    // the target.
    const double step = r > 10 ? 10 : 1;
    const double gap = std::fabs(target - current);
    if (gap > step) {
        // At most the remaining gap: a long cycle must not carry the value past its target.
        const double move = std::min(r * Program.CycleDtSec, gap);
        current += current < target ? move : -move;
    } else {
        // Rates above 5 would overshoot by more than the gap and swing ever wider: they
        // close the gap in one call instead.
        current += (target - current) * std::min(r / 5, 1.0);
    }
}

void OilProc(int16_t mode) {
    auto& s = Systems;
    // Only mode 1 reads the eight oil words; the extra words are read on every call.
    if (mode == 1) {
        double oils[8] = {};
        Program.LinkResult = LinkSeam().Oils(oils);
        s.Oil1 = oils[0], s.Oil2 = oils[1], s.Oil3 = oils[2], s.Oil4 = oils[3];
        s.Oil5 = oils[4], s.Oil6 = oils[5], s.Oil7 = oils[6], s.Oil8 = oils[7];
    }
    double extra[8] = {};
    Program.LinkResult = LinkSeam().OilsExtra(extra);
    s.Eng1Vib = extra[0], s.Eng2Vib = extra[1], s.OilExtra3 = extra[2], s.OilExtra4 = extra[3];
    s.OilExtra5 = extra[4], s.OilExtra6 = extra[5], s.OilExtra7 = extra[6];
    s.OilExtra8 = extra[7];
    // Standalone mode replaces the readings with fixed raw values: 5222 shows as 5222/16384*2.5,
    // about 0.8.
    if (NonZero(SimFlags.StandAlone1)) {
        s.Oil1 = s.Oil2 = s.Oil3 = s.Oil4 = s.OilExtra5 = s.OilExtra6 = 15000;
        s.Eng1Vib = s.Eng2Vib = 5222;
    }
    // 16384 raw stands for 5.0; the display shows half of it.
    s.Eng1Vib = s.Eng1Vib / 16384 * 5 * 0.5;
    s.Eng2Vib = s.Eng2Vib / 16384 * 5 * 0.5;
    // The failure adds AtaMode to the vibration, or 6.4 when AtaMode is 0 or 999.
    const double failureVib = (Ecam.AtaMode == 0 || Ecam.AtaMode == 999) ? 6.4 : Ecam.AtaMode;
    if (Ecam.AtaCode == kFailEng1VibHigh || Ecam.AtaCode == kFailEng2VibHigh) {
        // A vibration failure that has just appeared calls up the engine page.
        if (Ecam.PrevAtaCode == 0) Ecam.FailureSdPage = 1;
        (Ecam.AtaCode == kFailEng1VibHigh ? s.Eng1Vib : s.Eng2Vib) += failureVib;
    }
    // The smoothed values close a thirtieth of the gap to the shown vibration per call.
    s.OilQty1Smooth += (s.Eng1Vib - s.OilQty1Smooth) / 30;
    s.OilQty2Smooth += (s.Eng2Vib - s.OilQty2Smooth) / 30;
}

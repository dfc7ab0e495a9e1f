// The flight-director command computation. A pitch command is first a pitch change in
// units of 1/4.8 degree (the sphere's scale) and becomes a pitch attitude in degrees once
// the held target is applied. The stand-alone pitch word goes out through the link seam.
#include "pfd/flight_director.h"

#include <cmath>
#include <cstdint>

#include "core/link_calls.h"
#include "core/sysvar_access.h"
#include "gl/display_room.h"
#include "pfd/approach_steering.h"

namespace {

double Sign(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

double LimitTo(double v, double limit) {
    return std::fabs(v) > limit ? limit * Sign(v) : v;
}

// Pitch change (1/4.8 degree units) that brings the pitch to the target attitude.
double PitchChangeTo(double target) {
    return (Sim.Pitch - target) * -4.8;
}

// Step 1: the vertical speed the laws use, and whether the pitch target is held.
void VerticalSpeedAndHold() {
    if ((SimFlags.SimStateFlags & 3) != 0) {
        FD.FdPitchHold = 1;
        return;
    }
    FD.FdVerticalSpeed = Sim.VerticalSpeed;
    const double now = MonotonicSeconds();
    if (std::fabs(FD.FdAccelCheckTime - now) > 1) {
        FD.FdPitchHold = std::fabs(Sim.fsAccelOut2) > 1000 ? 1 : 0;
        FD.FdAccelCheckTime = now;
    } else {
        FD.FdPitchHold = 1;
    }
}

void SaveTargets() {
    FD.SavedTargetHeading = FD.FDTargetHeading;
    FD.SavedTargetVS = FD.FDTargetVS;
    FD.SavedTargetAltitude = FD.FDTargetAltitude;
}

// Step 2 (simulator variant): the approach and NAV steering adjust the targets.
void ApproachAndNavSteering() {
    if (AutoFlight.SimApproachHold && FD.ApproachState == 0) FD.ApproachState = 999;
    if (AutoFlight.SimApproachHold || (FD.ApproachState != 0 && !FD.NavLogicStarted)) {
        SaveTargets();
        FD.ApproachAltitude = FD.FDTargetAltitude;
        FD.ApproachHeading = FD.FDTargetHeading;
        FD.ApproachVS = FD.FDTargetVS;
        Approach();
        FD.FDTargetHeading = FD.ApproachHeading;
        FD.FDTargetVS = FD.ApproachVS;
        FD.FDTargetAltitude = FD.ApproachAltitude;
    }
    if (AutoFlight.SimNavHold || FD.NavLogicStarted) {
        SaveTargets();
        FD.ApproachHeading = FD.FDTargetHeading;
        Nav1Lock();
        FD.NavLogicStarted = true;
        FD.FDTargetHeading = FD.ApproachHeading;
        FD.FDTargetVS = FD.ApproachVS;
    }
}

// Heading law: a target bank from the heading error, approached 1 degree per 0.1 s.
void HeadingModeRoll(double e, double r) {
    if (std::fabs(e) < 0.02) e = 0;
    double target;
    if (e > 20)
        target = r;
    else if (e < -20)
        target = -r;
    else
        target = std::fabs(e) < 5 ? 3 * e : 15 * Sign(e);
    FD.FdTargetBank = static_cast<float>(target);
    if (std::floor(FD.FdTargetBank) != std::floor(FD.FdCommandedBank)) {
        const double now = MonotonicSeconds();
        if (std::fabs(FD.FdBankStepTime - now) > 0.1) {
            FD.FdCommandedBank += Sign(FD.FdTargetBank - FD.FdCommandedBank);
            FD.FdBankStepTime = now;
        }
    } else {
        FD.FdCommandedBank = FD.FdTargetBank;
    }
    FD.FDRollCmd = LimitTo(FD.FdCommandedBank - Sim.Bank, 50);
}

// Track law: the flight path director turns by the bank's difference from the target.
void TrackModeRoll(double e, double r) {
    double target;
    if (e > 10)
        target = r;
    else if (e < -10)
        target = -r;
    else
        target = e / 10 * r;
    FD.FDRollCmd = LimitTo(HdgDiff(static_cast<float>(Sim.Bank), static_cast<float>(target)), 50);
}

// Step 3.
void RollLaw() {
    const double e =
        HdgDiff(static_cast<float>(FD.FDTargetHeading), static_cast<float>(Sim.Heading));
    const double r = Sim.fsControlsOut1 > 0 ? Settings.RefBankFlaps : Settings.RefBankClean;
    if (AutoFlight.TrkFpaMode == 0)
        HeadingModeRoll(e, r);
    else
        TrackModeRoll(e, r);
}

// Gain of the vertical-speed branch, scaled by the companion's percentages when set.
double VerticalSpeedGain() {
    double g = 40;
    if (CduData.FdClimbLow != 0)
        g *= (Sim.IAS < 200 ? CduData.FdClimbLow : CduData.FdClimbHigh) / 100.0;
    return g;
}

// Step 4: altitude capture within 300 ft, the target vertical speed beyond.
void PitchLaw() {
    double a = FD.FDTargetAltitude - Sim.Altitude;
    const double v = FD.FDTargetVS - FD.FdVerticalSpeed;
    if (AutoFlight.FmaVertMode6) a = 5000;
    if (std::fabs(a) < 30) {
        FD.FDPitchCmd = a == 0 ? 0 : 30 * (a / 750 - FD.FdVerticalSpeed) / 6000;
    } else if (std::fabs(a) < 300) {
        FD.FDPitchCmd = 30 * (500 * Sign(a) - FD.FdVerticalSpeed) / 6000;
    } else {
        if (!(std::fabs(FD.FDTargetVS) == 300 && std::fabs(v) < 300))
            FD.FDPitchCmd = VerticalSpeedGain() * v / 4000;
        FD.FDPitchCmd *= 0.768;
    }
    if (Sim.ApMaster == 0 && AutoFlight.FmaVertMode6) FD.FDPitchCmd *= 1.5;
    if (Sim.OnGround) FD.FDPitchCmd = PitchChangeTo(TypeData.togapitchinit);
}

bool EngineOutForGoAround() {
    return std::fabs(Engines.Eng1N1 - Engines.Eng2N1) > 35 || SimFlags.EngineOut ||
           Ecam.FireStatus == 51 || Ecam.FireStatus == 52;
}

bool TakeoffLawActive() {
    return (AutoFlight.GaTrackMode || AutoFlight.ApModesReadFlag10) && AutoFlight.FmaModeB != 8 &&
           AutoFlight.FmaModeB != 9;
}

// Take-off: the initial pitch before 30 kt and until rotation, then the take-off pitch.
void TakeoffLaw(double p0) {
    FD.FdPitchHold = 0;
    if (!Sim.OnGround)
        FD.RotationPitch = 0;
    else if (Sim.IAS > 80 && FD.RotationPitch == 0)
        FD.RotationPitch = Sim.Pitch;
    FD.FDPitchCmd = PitchChangeTo(FD.TogaPitchTarget);
    const double predicted = Sim.Pitch + FD.FdVerticalSpeed / 700;
    if (predicted > FD.TogaPitchTarget && predicted > 18) FD.FDPitchCmd = PitchChangeTo(18);
    if (Sim.IAS > 30) {
        const bool notRotated = Sim.Pitch <= FD.RotationPitch + 2;
        if (Sim.OnGround && notRotated && SimFlags.StandAlone1 == 0)
            FD.FDPitchCmd = PitchChangeTo(TypeData.togapitchinit);
    } else {
        FD.FDPitchCmd = PitchChangeTo(TypeData.togapitchpreinit);
    }
    if (!Sim.OnGround && Sim.IAS < Sim.fsMCPModesOut3) FD.FDPitchCmd = p0;
}

// Step 5.
void TakeoffAndGoAround() {
    // The default thrust reduction altitude.
    if (CduData.ThrustReductionAlt == 0) CduData.ThrustReductionAlt = 1000;  // shared: FMA, EWD
    FD.TogaPitchTarget = EngineOutForGoAround() ? TypeData.togapitch1eng : TypeData.togapitch;
    const double p0 = FD.FDPitchCmd;
    if (TakeoffLawActive()) TakeoffLaw(p0);
    if (AutoFlight.SrsActive && std::fabs(FD.FDPitchCmd / -4.8 - Sim.Pitch) > 18)
        FD.FDPitchCmd = PitchChangeTo(18);
}

// Step 6: from here the pitch command is an attitude in degrees.
void PitchAttitudeTarget() {
    Settings.FDSmooth = true;  // shared: the menu's FD SMOOTH switch shows it
    if (FD.FdPitchHold == 1) {
        FD.FDPitchCmd = FD.FdTargetPitch;
        return;
    }
    FD.FdTargetPitch = FD.FDPitchCmd / 4.8 + Sim.Pitch;
    FD.FDPitchCmd = FD.FdTargetPitch;
}

// Step 7: the stand-alone companion's pitch word, 10900 for 0 degrees.
void StandAloneWord() {
    if (SimFlags.StandAlone1 == 0) return;
    if (Sim.ApMaster == 0 && !Sim.OnGround) {
        const auto tenths = static_cast<int64_t>(std::floor((FD.FDPitchCmd + 90) * 10));
        SimWriteI(0x5556, NarrowToInt16(tenths + 10000));
    } else if (SimFlags.StandAlone4 != 0) {
        SimWriteI(0x5556, 0);
    }
}

// Step 8.
void GoAroundLimit() {
    if ((AutoFlight.ApModesReadFlag10 || AutoFlight.GaTrackMode) &&
        FD.FDPitchCmd > PitchChangeTo(FD.TogaPitchTarget))
        FD.FDPitchCmd = FD.TogaPitchTarget;
}

// Step 9: the targets go back to the saved ones, and the simulator's own flight director
// gives the commands, in display units.
void SimulatorCommands() {
    if (FD.ApproachState != 0 || FD.NavLogicStarted) {
        FD.FDTargetHeading = FD.SavedTargetHeading;
        FD.FDTargetVS = FD.SavedTargetVS;
        FD.FDTargetAltitude = FD.SavedTargetAltitude;
    }
    double out[3] = {FD.GaStuffOut1, FD.GaStuffOut2, FD.GaStuffOut3};
    if (LinkSeam().GAStuffEx(out) == 0) {
        FD.GaStuffOut1 = out[0];
        FD.GaStuffOut2 = out[1];
        FD.GaStuffOut3 = out[2];
    }
    FD.FDPitchCmd = -2.5 * (FD.GaStuffOut2 + Sim.Pitch);
    FD.FDRollCmd = LimitTo(-2.5 * (FD.GaStuffOut3 + Sim.Bank), 80);
}

}  // namespace

void FDProc() {
    VerticalSpeedAndHold();
    if (Settings.ApVariant == 0) ApproachAndNavSteering();
    RollLaw();
    PitchLaw();
    TakeoffAndGoAround();
    PitchAttitudeTarget();
    StandAloneWord();
    GoAroundLimit();
    if (Settings.ApVariant == 0) SimulatorCommands();
}

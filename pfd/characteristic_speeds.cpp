#include "pfd/characteristic_speeds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/aural_queue.h"
#include "core/failure_codes.h"
#include "core/number_format.h"
#include "core/state/auto_flight.h"
#include "core/state/cdu_data.h"
#include "core/state/pfd_tapes.h"
#include "core/sysvar_access.h"
#include "core/text_fields.h"
#include "gl/display_room.h"
#include "pfd/tape_helpers.h"

namespace {

constexpr int kLastFlapTableRow = 10;
constexpr int kLastStallIndex = 8;

PfdTapeState& T = PfdTapes;

double Now() {
    return MonotonicSeconds();
}

// Cell of the flap table; column 1 lever, 2 configuration, 3 vmin, 5 vext, 6 vmax.
double FlapCell(int column, int row) {
    return TypeData.TypeApLines.at(static_cast<size_t>(column)).at(static_cast<size_t>(row));
}

// "UP" for configuration 0, else the number with its leading blank (" 1", " 11").
std::string ConfigText(double configuration) {
    return configuration == 0 ? "UP" : NumberText(configuration);
}

std::string Trimmed(const std::string& text) {
    return std::string(TrimBlanks(text));
}

// Rows of the flap table in use; the table holds at most kLastFlapTableRow.
int FlapRowCount() {
    return std::min<int>(TypeData.FlapPosCount, kLastFlapTableRow);
}

bool OnGround() {
    return Sim.OnGround != 0;
}

// The first row whose lever value is not below the lever; 0 when none.
int LeverRow() {
    for (int p = 1; p <= FlapRowCount(); ++p)
        if (T.LeverDragValue <= FlapCell(1, p)) return p;
    return 0;
}

// Moves a shown speed towards its target: slowly when near, at the frame factor when far.
void SmoothShown(double& shown, double target) {
    const double gap = target - shown;
    if (std::fabs(gap) < 5)
        shown += gap / 20;
    else
        shown += (gap > 0 ? 1 : -1) * T.SpeedFrameFactor;
    if (shown < 90) shown = 90;
}

void WriteWhenChanged(int32_t offset, int32_t value, int32_t& last) {
    if (value == last) return;
    SimWriteI(offset, value);
    last = value;
}

void WriteWhenChanged16(int32_t offset, int16_t value, int16_t& last) {
    if (value == last) return;
    SimWriteI(offset, value);
    last = value;
}

// Weight additions to F/S and the floor of the minimum speed.
void WeightAndMinimum() {
    if (Sim.GrossWeightShown >= TypeData.flpadd1)
        T.FSSpeed += Sim.GrossWeightShown < TypeData.flpadd2 ? TypeData.flpkts1 : TypeData.flpkts2;
    if (T.FSSpeed < 0) T.FSSpeed = 0;
    if (T.MinSpeed < 80) T.MinSpeed = TypeData.VssCurrent < 80 ? 80 : TypeData.VssCurrent;
}

void GroundReset() {
    if (!OnGround() || Sim.qoCDUValuesOut5 == 0) return;
    SimWriteI(0x551C, 0);
    T.VlsShown = T.VAlphaMaxShown = T.VAlphaProtShown = 0;
}

// Too little flap in a low descent, on the captain's side with an external flap index.
void LowFlapAlert(int m) {
    if (!Settings.CaptainSide || m == 0) return;
    if (Sim.RadioAltSmooth <= 50 || Sim.RadioAltSmooth >= 700 || Sim.VerticalSpeed >= -200) return;
    bool alert = m < 4;
    if (!alert) {
        alert = Trimmed(CduData.LandingConf) == "3" && SimFlags.SystemsData1 != 0 &&
                GetVar("gpwsflap3on") == 0;
    }
    if (!alert || std::fabs(T.LowFlapAlertTime - Now()) <= 5) return;
    AddSound(1032);
    T.LowFlapAlertTime = Now();
}

void FrameFactor() {
    const double ms = Now() * 1000;
    T.SpeedFrameFactor =
        T.SpeedFrameTick == 0 ? 0 : std::min(1.0, 3 * (ms - T.SpeedFrameTick) / 1000);
    T.SpeedFrameTick = ms;
}

// Base stall speed B; takes MinSpeed as the reference when none is known.
double StallBase() {
    if (TypeData.VssCurrent != 0) return TypeData.VssCurrent;
    TypeData.VssCurrent = T.MinSpeed;  // shared write, kept for later frames
    return T.MinSpeed;
}

// VLS, alpha max and alpha protection from the base B, the reference stall speed vss and
// the factor f below 20000 ft, or the high-altitude margins above.
void LowSpeedFormulas(double B, double vss, double f) {
    if (Sim.Altitude < 20000) {
        T.VlsDrawn = T.VLS = B * f;
        T.VAlphaMax = vss + (T.VlsDrawn - vss) / 4;
        T.VAlphaProt = vss + 0.75 * (T.VlsDrawn - vss);
        if (Sim.fsControlsOut2 > 4800) {
            T.VlsDrawn += (Sim.fsControlsOut2 - 4800) / 11583 * 20;
            T.VAlphaProt = vss + 0.75 * (T.VlsDrawn - vss);
        }
        return;
    }
    T.VlsDrawn = T.VLS = T.VAlphaMax = B + 4;
    T.VAlphaProt = T.VAlphaMax + 8;
    T.VlsDrawn = T.VAlphaProt + 6;
}

bool ConfigTwoOrThree() {
    return Display.FlapConfigText == " 2" || Display.FlapConfigText == " 3";
}

// Before 100 ft or within 5 s of lift-off: values only, nothing drawn or written.
void LowSpeedsOnGround(int m) {
    double B = StallBase();
    double f = 0;
    if (Sim.Altitude < 20000) {
        B -= 10;
        if (Sim.VerticalSpeed > 400 && (ConfigTwoOrThree() || m > 2))
            f = 1.18;
        else
            f = Sim.fsControlsOut1 == 0 ? 1.28 : 1.23;
    }
    LowSpeedFormulas(B, TypeData.VssCurrent, f);
    SmoothShown(T.VAlphaProtShown, T.VAlphaProt);
}

void StallAlert() {
    if (SimFlags.FbwValue == 0 || AutoFlight.NormalLaw || OnGround()) return;
    if (Sim.IAS <= 80 || Sim.IAS >= T.VlsShown) return;
    if (T.StallAlertTime == 0) T.StallAlertTime = Now() - 6;
    if (!Settings.CaptainSide || std::fabs(Now() - T.StallAlertTime) <= 5.3) return;
    AddSound(1030);
    T.StallAlertTime = Now();
    LogMsg("stall sound");
}

// In flight: values, writes of the alpha speeds and the stall alert. True when the bands
// are to be drawn.
bool LowSpeedsInFlight(int m) {
    if (Ecam.AtaCode == kFailFac12Fault || std::fabs(Sim.IAS - (T.MinSpeed + 36)) >= 80)
        return false;
    double B = StallBase();
    double vss = TypeData.VssCurrent;
    B += 0.035 * std::pow(Sim.Altitude / 1000, 2);
    double f = 0;
    if (Sim.Altitude < 20000) {
        B -= 10;
        if (Display.FlapConfigText == " 1") {
            B -= 7;
            vss -= 7;
        }
        const bool low = Sim.VerticalSpeed <= 500 || (!ConfigTwoOrThree() && m <= 2);
        f = low && Sim.fsControlsOut1 == 0 ? 1.28 : 1.18;
    }
    LowSpeedFormulas(B, vss, f);
    if (Sim.RadioAltSmooth < 1000 && T.VAlphaProt > 140) T.VAlphaProt = 140;
    WriteWhenChanged16(0x5924, NarrowToInt16(static_cast<int64_t>(std::floor(T.VAlphaMax))),
                       T.LastAlphaMaxWritten);
    WriteWhenChanged16(0x551C, NarrowToInt16(static_cast<int64_t>(std::floor(T.VAlphaProt))),
                       T.LastAlphaProtWritten);
    SmoothShown(T.VlsShown, T.VlsDrawn);
    SmoothShown(T.VAlphaMaxShown, T.VAlphaMax);
    SmoothShown(T.VAlphaProtShown, T.VAlphaProt);
    if (Systems.GpsAltMode) return false;
    StallAlert();
    return true;
}

// Maximum speeds of an external flap index from the flap table.
void ExternalMaximum(int m, int leverRow) {
    int vmaxRow = m + 1, vfeRow = m + 2;
    if (m == 1) {
        vmaxRow = 1;
        vfeRow = 2;
    } else if (m == 2) {
        const bool eleven = leverRow > 0 && ConfigText(FlapCell(2, leverRow)) == " 11";
        vmaxRow = eleven ? 3 : 2;
        vfeRow = 4;
    }
    T.VMaxSpeed = FlapCell(6, vmaxRow);
    T.VfeNext = m < FlapRowCount() ? FlapCell(6, vfeRow) : T.VMaxSpeed;
}

}  // namespace

int FlapIndexInUse() {
    const int m = SimFlags.ExtThrottleMode;
    // Index m reads rows up to m + 2 of the flap table and entry m of the stall speeds.
    if (m >= 0 && m <= kLastStallIndex && m + 2 <= kLastFlapTableRow) {
        T.LastValidFlapIndex = static_cast<int16_t>(m);
        T.FlapIndexBad = false;
        return m;
    }
    if (!T.FlapIndexBad)
        LogMsg("External flap index " + std::to_string(m) + " outside the flap tables; keeping " +
               std::to_string(T.LastValidFlapIndex));
    T.FlapIndexBad = true;
    return T.LastValidFlapIndex;
}

void SpeedsFlapLock() {
    if (Ecam.FailureCode == kFailNumFlapsLocked || Ecam.AtaCode == kFailFlapsLocked) {
        if (T.FlapLockLatch == 0) {
            T.FlapLockLatch = ToInt32(Sim.fsControlsOut1 + 100000);
        } else if (Sim.fsControlsOut1 != T.FlapLockLatch - 100000) {
            if (!Ecam.FlapsLocked) AddSound(1010);
            Ecam.FlapsLocked = -1;
        }
        return;
    }
    // Only a lock this failure latched ends with it; the warnings' own latch stays.
    if (T.FlapLockLatch != 0) Ecam.FlapsLocked = 0;
    T.FlapLockLatch = 0;
}

void SpeedsFrameStart() {
    const int m = FlapIndexInUse();
    // Shared write: the speeds of this and later frames use the configuration's stall speed.
    if (m != 0) TypeData.VssCurrent = TypeData.VssByFlap.at(static_cast<size_t>(m));
    T.JustAirborne = false;
    if (OnGround()) {
        T.AirborneSince = 0;
        return;
    }
    if (T.AirborneSince == 0) T.AirborneSince = Now();
    T.JustAirborne = std::fabs(T.AirborneSince - Now()) < 5;
}

void SpeedsTarget() {
    // Shared write: the speed tape and the FMA read the Mach mode ended near the ground.
    if (Sim.RadioAltSmooth < 50) AutoFlight.ApMachMode = 0;
    T.SpeedTarget = ToInt16(Sim.ApSpeed);
    if (AutoFlight.ApMachMode != 0) {
        T.TargetValue = Sim.Mach != 0 ? Sim.IAS / Sim.Mach * Sim.ApMach : 0;
        T.TargetOffset = Sim.Mach != 0 ? (T.TargetValue - Sim.IAS) * kKnot : 0;
    } else if (CduData.FmsPhase == 4 && AutoFlight.McpFlagBit12) {
        T.SpeedTarget = ToInt16(std::fabs(TypeData.CduVSpeed4));
        T.TargetValue = T.SpeedTarget;
        T.TargetOffset = (T.TargetValue - Sim.IAS) * kKnot;
    } else {
        T.TargetValue = T.SpeedTarget;
        T.TargetOffset = (T.SpeedTarget - Sim.IAS) * kKnot;
    }
    T.TargetOffset = std::clamp(T.TargetOffset, -120.0, 120.0);
}

void SpeedsFlapLever() {
    double position = Sim.FlapLeverPos;
    if (Sim.FlapsMoving && Sim.FlapsMoveDelta >= 0) position = Sim.fsControlsOut1;
    if (!Sim.FlapsMoving && Sim.FlapLeverPos == 0 && Sim.fsControlsOut1 != 0)
        position = Sim.fsControlsOut1;
    T.LeverDragValue = RoundHalfEven(position / 16384 * 40);
}

void SpeedsFlapRow() {
    const int m = FlapIndexInUse();
    const int count = FlapRowCount();
    const int leverRow = LeverRow();
    T.FlapRow = 0;
    // Display.FlapConfigText is a shared write: the speed tables and the EWD flaps read it.
    T.MinSpeed = T.FSSpeed = T.VMaxSpeed = T.VfeNext = 0;
    if (m == 0 || m == 2) {
        if (leverRow > 0) {
            T.FlapRow = static_cast<int16_t>(leverRow);
            Display.FlapConfigText = ConfigText(FlapCell(2, leverRow));
            T.MinSpeed = FlapCell(3, leverRow);
            T.FSSpeed = RoundHalfEven(FlapCell(5, leverRow));
            T.VMaxSpeed = FlapCell(6, leverRow);
            T.VfeNext = FlapCell(6, leverRow < count ? leverRow + 1 : leverRow);
        }
    } else {
        T.FlapRow = static_cast<int16_t>(m);
        Display.FlapConfigText = NumberText(FlapCell(2, m));
        T.FSSpeed = RoundHalfEven(FlapCell(5, m));
    }
    if (m != 0) ExternalMaximum(m, leverRow);

    // Configuration 4 takes the F/S speed of the row before.
    if (Trimmed(Display.FlapConfigText) == "4" && T.FlapRow >= 1)
        T.FSSpeed = RoundHalfEven(FlapCell(5, T.FlapRow - 1));
    if (m == 0)
        Display.FlapConfigText = leverRow > 0 ? NumberText(FlapCell(2, leverRow)) : "UP";
    else
        Display.FlapConfigText = NumberText(FlapCell(2, m));
    if (Trimmed(Display.FlapConfigText) == "4" && T.FSSpeed == 0) {
        const int before = m == 0 ? count - 1 : m - 1;
        if (before >= 0) T.FSSpeed = RoundHalfEven(FlapCell(5, before));
    }
    if (Trimmed(Display.FlapConfigText) == "0") Display.FlapConfigText = "UP";
}

bool SpeedsLowSpeeds() {
    const int m = FlapIndexInUse();
    WeightAndMinimum();
    T.InFlightSpeeds = !T.JustAirborne && Sim.RadioAltSmooth > 100;
    GroundReset();
    LowFlapAlert(m);
    FrameFactor();
    T.LowBandsShown = false;
    if (!T.InFlightSpeeds)
        LowSpeedsOnGround(m);
    else
        T.LowBandsShown = LowSpeedsInFlight(m);
    return T.LowBandsShown;
}

void SpeedsMaximum() {
    if (OnGround()) T.VlsShown = 0;
    if (Sim.Mach != 0 && Sim.IAS / Sim.Mach * TypeData.maxmach < T.VMaxSpeed)
        T.VMaxSpeed = Sim.IAS / Sim.Mach * TypeData.maxmach;
    T.VMaxWritten = T.VMaxSpeed;
    T.VMaxTop = 700;
    if (T.VMaxSpeed - Sim.IAS > 60) T.VMaxSpeed = 500;
    if (T.VMaxTop - Sim.IAS > 60) T.VMaxTop = Sim.IAS + 60;
    if (Sim.fsControlsOut1 != 0 && Ecam.FlapsLocked && T.VMaxSpeed > 215) T.VMaxSpeed = 215;
}

bool SpeedsFsLetter() {
    const int m = FlapIndexInUse();
    const std::string& text = Display.FlapConfigText;
    T.FSLetter = text == " 1" || text == " 11" ? "S" : "F";
    if (m != 0) {
        T.FSLetter = m == 2 ? "S" : "F";
        if (m == 3) Display.FlapConfigText = " 2";
        if (m == 4) Display.FlapConfigText = " 3";
    }
    if (Sim.fsControlsOut1 > 16300) T.FSLetter.clear();
    if (Sim.RadioAltSmooth <= 300 || Systems.GpsAltMode) return false;
    if (Display.FlapConfigText == "UP") T.FSLetter.clear();
    if (T.FSSpeed != 0 && Sim.Altitude < 20000) {
        const auto& vss = TypeData.VssTable;
        const double v1 = vss.size() > 1 ? vss[1] : 0, v3 = vss.size() > 3 ? vss[3] : 0;
        const bool climbing = Sim.VerticalSpeed > 200;
        double replaced = 0;
        if (T.FSLetter == "S")
            replaced = v1 * (climbing ? 1.22 : 1.25);
        else if (T.FSLetter == "F")
            replaced = climbing ? v3 * 1.18 : (Display.FlapConfigText == " 2" ? 167 : v3 * 1.22);
        if (replaced != 0) T.FSSpeed = replaced;
    }
    if (CduData.FmsPhase == 4) {
        if (T.FSLetter == "S") T.FSSpeed = CduData.SlatRetractSpeed;
        if (T.FSLetter == "F") T.FSSpeed = CduData.FlapRetractSpeed;
    }
    return T.FSSpeed != 0 && Sim.Altitude < 20000;
}

void SpeedsGreenDotAndPublish() {
    const std::string& type = TypeData.AircraftType;
    if (type.empty()) return;
    const double W = Sim.GrossWeightShown * 0.4536 / 1000;
    double g = 2 * W + 85;
    if (type.find("330") != std::string::npos) g = 0.6 * W + 107;
    if (type.find("340") != std::string::npos) g = 0.6 * W + 115;
    if (Sim.Altitude > 20000) g += (Sim.Altitude - 20000) / 1000;
    if (g < T.VLS) g = T.VLS + 5;
    if (g < 101) g = 170;
    T.GreenDotRaw = g;
    T.GreenDotSpeed = ToInt16(g);

    if (T.VlsDrawn != 0) T.qoCDUValuesOut1 = ToInt16(T.VlsDrawn);
    if (T.VlsShown > T.qoCDUValuesOut1) T.qoCDUValuesOut1 = ToInt16(T.VlsShown);
    T.qoCDUValuesOut2 = ToInt16(T.VMaxWritten);
    if (!Settings.CaptainSide) return;
    const int32_t alphaProt = ToInt32(std::floor(T.VAlphaProtShown));
    if (alphaProt != T.LastAlphaProtShownWritten) {
        SimWriteI(0x5508, ToInt32(T.VAlphaProtShown));
        T.LastAlphaProtShownWritten = alphaProt;
    }
    WriteWhenChanged(0x550A, T.qoCDUValuesOut1, T.LastVlsWritten);
    WriteWhenChanged(0x550C, T.qoCDUValuesOut2, T.LastVmaxWritten);
    WriteWhenChanged(0x5518, T.GreenDotSpeed, T.LastGreenDotWritten);
}

void SpeedsTakeoff() {
    if (Sim.RadioAltSmooth >= 50 || FlapIndexInUse() >= 4 || SimFlags.PeerVersion3 == 0) return;
    // Shared writes: the speed tape and the standby read the take-off speeds cleared here.
    if (CduData.TakeoffV2 > -90) TypeData.V2Speed = 0;
    if (CduData.TakeoffV1 > -90) TypeData.V1Speed = TypeData.V2Speed = 0;
    if (TypeData.V1Speed > 400) TypeData.V1Speed = 0;
    if (TypeData.V2Speed > 400) TypeData.V2Speed = 0;
}

/*
 * Conditions the poll's flight data before it is shown. Dropped airspeed and true-airspeed samples
 * are held, and simulated failures are added to the raw values. The shown values then ease toward
 * the raw ones by a fixed fraction per cycle: airspeed 1/8 (1/4 in windshear), pitch, bank and
 * heading 1/6, altitude 1/8 and vertical speed 1/20. Altitude and airspeed are clipped, the
 * cross-side altitude is compared, and frozen positions are flagged. Failure offsets must reach
 * the raw values before ShowDataConditioning eases them. Cross-cycle state is kept in Cond and
 * cleared by ResetFlightDataConditioning.
 */
#include "app/cycle/flight_data_conditioning.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "app/base/frame_clock.h"
#include "core/aural_queue.h"
#include "core/failure_codes.h"
#include "core/link_calls.h"
#include "core/nav_math.h"
#include "core/state/ecam_state.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/sysvar_access.h"

namespace {

struct ConditioningState {
    double IasPrev = 0;            // last airspeed sample held in the air
    double AdrSoundTime = 0;       // monotonic seconds of the last unreliable-airspeed alert
    double LatitudeCyclePrev = 0;  // latitude of the previous cycle
};

ConditioningState Cond;

constexpr double kMaxBaroAltitude = 65000;
constexpr double kMaxIas = 580;

// The attitude-heading switch position that takes a side's failure away: 1 captain, 2 first
// officer.
bool SideFailureShown(int32_t captainCode, int32_t foCode) {
    // For example, on the captain side with the captain's code active, a switch at 1 hides the
    // failure.
    const int32_t ata = Ecam.AtaCode;
    const double sw = GetVar("atthdgswitch");
    if (Settings.CaptainSide) return ata == captainCode && sw != 1;
    return ata == foCode && sw != 2;
}

}  // namespace

void ResetFlightDataConditioning() {
    Cond = {};
}

void ShowDataAirspeedHold() {
    // On the ground a 0 is taken as it is and also becomes the held value.
    if (!Sim.OnGround && Sim.IasPollRaw == 0) Sim.IasPollRaw = Cond.IasPrev;
    Cond.IasPrev = Sim.IasPollRaw;
}

void ShowDataUnreliableAirspeed() {
    if (Layout.Page == 7) return;
    const int32_t ata = Ecam.AtaCode;
    // ata / 10 == 340009 covers codes 3400090 to 3400099, which are skipped when both ADR 1 and
    // ADR 3 read 0.
    if (ata / 10 == 340009 && GetVar("adr1") == 0 && GetVar("adr3") == 0) return;
    const bool captain = Settings.CaptainSide;
    switch (ata) {
        case kFailAirspeedUnreliable1:
            // Sound 1030 repeats at most every 5.3 s, and only on the captain side.
            Sim.IasPollRaw = captain ? 140 : 290;
            if (captain && SecondsSince(Cond.AdrSoundTime) > 5.3) {
                AddSound(1030);
                Cond.AdrSoundTime = MonotonicSeconds();
            }
            break;
        case kFailAirspeedUnreliable2:
            Sim.IasPollRaw = captain ? 280 : 190;
            break;
        case kFailAirspeedUnreliable3:
            Sim.IasPollRaw = 200;
            break;
        default:
            break;
    }
}

void ShowDataWindshearLoss() {
    if (Sim.WindshearSimStart == 0) return;
    // The wind speed times the cosine of the angle between wind and track: equal directions
    // subtract the full speed, and 90 degrees apart subtract nothing.
    Sim.IasPollRaw -=
        Sim.WindSpeed * std::cos(Sim.WindDir * kNavPi / 180 - Sim.TrackTrue * kNavPi / 180);
}

void ShowDataAltitudeClip() {
    if (Sim.AltitudeRaw > kMaxBaroAltitude) Sim.AltitudeRaw = kMaxBaroAltitude;
}

void ShowDataThrottlesWeights() {
    double t[3] = {Sim.Throttle2, Sim.Throttle3, Sim.Throttle4};
    // Copied back whatever the call returns.
    LinkSeam().Throttles(t);
    Sim.Throttle2 = t[0];
    Sim.Throttle3 = t[1];
    Sim.Throttle4 = t[2];
    double w[4] = {Sim.GrossWeight, Sim.fsWeightsOut2, 0, 0};
    LinkSeam().Weights(w);
    Sim.GrossWeight = w[0];
    Sim.fsWeightsOut2 = w[1];
}

void ShowDataVerticalSpeed() {
    // A failed airspeed sensor reads 0 after the hold, so the shown airspeed decays.
    if (Ecam.FailureCode == kFailNumAirspeedLost) Sim.IasPollRaw = 0;
    // On the ground any vertical speed below 60, negatives included, reads 0. The filter runs only
    // while state-flag bits 0 and 1 are clear: raw 1000 against shown 0 adds 50 per cycle.
    if (Sim.OnGround && Sim.VerticalSpeedRaw < 60) Sim.VerticalSpeedRaw = 0;
    const int32_t flags = SimFlags.SimStateFlags;
    if ((flags & 3) == 0) Sim.VerticalSpeed += (Sim.VerticalSpeedRaw - Sim.VerticalSpeed) / 20;
}

void ShowDataConditioning() {
    // For example, raw 200 against shown 160 adds 5 normally, or 10 during windshear.
    Sim.IAS += (Sim.IasPollRaw - Sim.IAS) / (Sim.WindshearSimStart != 0 ? 4 : 8);
    if (SideFailureShown(kFailAttDiscrepancyCapt, kFailAttDiscrepancyFo)) {
        // Offsets go onto the raw values, so the shown attitude drifts 8 degrees off through the
        // filter.
        Sim.PitchRaw += 8;
        Sim.BankRaw += 8;
    }
    Sim.Pitch += (Sim.PitchRaw - Sim.Pitch) / 6;
    Sim.Bank += (Sim.BankRaw - Sim.Bank) / 6;
    if (SimFlags.TrueHeadingRef) Sim.HeadingRaw -= Sim.MagVarNeg;
    if (SideFailureShown(kFailHdgDiscrepancyCapt, kFailHdgDiscrepancyFo)) Sim.HeadingRaw += 8;
    // Eased the short way round, so 359 to 1 passes through 360 without a jump.
    Sim.Heading =
        Norm360(Sim.Heading +
                HdgDiff(static_cast<float>(Sim.HeadingRaw), static_cast<float>(Sim.Heading)) / 6);
    Sim.Altitude += (Sim.AltitudeRaw - Sim.Altitude) / 8;
}

void ShowDataOtherSideAltitude() {
    // The own altitude is kept before the first officer's side may take the other side's.
    // AltiDiscrepancyTime marks the last cycle the two agreed, and is updated only when both are
    // nonzero.
    Sim.AltitudeOwn = Sim.Altitude;
    double c[3] = {Sim.OtherSideAltitude, Sim.CopilotBaro, 0};
    LinkSeam().CopilotAlt(c);
    Sim.OtherSideAltitude = c[0];
    Sim.CopilotBaro = c[1];
    if (Sim.AltitudeOwn != 0 && Sim.OtherSideAltitude != 0) {
        const double limit = SimFlags.BaroStd ? 500 : 250;
        const bool apart = std::fabs(Sim.AltitudeOwn - Sim.OtherSideAltitude) > limit;
        Sim.AltiDiscrepancy = apart ? -1 : 0;
        if (!apart) Sim.AltiDiscrepancyTime = MonotonicSeconds();
    }
    if (!Settings.CaptainSide && Sim.CopilotBaro != 0) Sim.Altitude = Sim.OtherSideAltitude;
}

void ShowDataStateFlags() {
    // Mask bit 1 has the poll fetch the switch group, which holds the standby ball's power
    // word at 0x3101; with 0 the ball would read unpowered for good.
    const double mask = 1.0;
    // Bit value 2 is forced for a position within 1 degree of 0/0, or after more than 10 frozen
    // cycles on SimVersion13. The frozen count grows only in the air, capped at INT16_MAX, and
    // resets on any latitude change.
    double flags = SimFlags.SimStateFlags;
    LinkSeam().ProgSet(mask, flags, Sim.GroundSpeed);
    SimFlags.SimStateFlags = static_cast<int32_t>(std::lround(flags));
    // A position near 0/0 or a position that stays frozen in the air is not normal flight.
    if (std::fabs(Sim.Latitude) < 1 && std::fabs(Sim.Longitude) < 1) SimFlags.SimStateFlags |= 2;
    if (Sim.FrozenCount > 10 && SimFlags.SimVersion13) SimFlags.SimStateFlags |= 2;
    if (Cond.LatitudeCyclePrev == Sim.Latitude) {
        if (!Sim.OnGround && Sim.FrozenCount < INT16_MAX) ++Sim.FrozenCount;
    } else {
        Sim.FrozenCount = 0;
    }
    Cond.LatitudeCyclePrev = Sim.Latitude;
}

void ShowDataAccelerations() {
    double a[4] = {};
    const int32_t result = LinkSeam().Accel(a);
    // 999 when the read fails, else the negated second axis.
    Sim.fsAccelOut2 = result != 0 ? 999 : -a[1];
}

void ShowDataAirspeedLimit() {
    if (Sim.IAS > kMaxIas) Sim.IAS = kMaxIas;
}

void ShowDataTrueAirspeedHold() {
    // A TAS of 0 is replaced by the last nonzero one.
    if (Sim.TAS == 0) {
        Sim.TAS = Sim.TasPrev;
    } else {
        Sim.TasPrev = Sim.TAS;
    }
}

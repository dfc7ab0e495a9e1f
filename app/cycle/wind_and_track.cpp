/*
 * Produces the wind, the windshear flag, the track and the flight-path angle for the data cycle.
 * The steps run in this order: ReadWind, DetectWindshear, SimulateWindshear, UpdateWindshearState,
 * TrackAndFlightPath. A non-zero Sim.WindshearSimStart means the windshear simulation is running.
 * The system variable "windshearsim" starts the simulation through UpdateWindshearState, and while
 * it runs the simulator wind is no longer read. In the simulation the captain-side instance draws
 * a random target wind and publishes it at a shared offset, and the other instance reads it from
 * there; both ease the wind toward the target. The track comes from the wind triangle, or from
 * successive position samples, or falls back to the heading.
 */
#include "app/cycle/wind_and_track.h"

#include <cmath>

#include "app/base/frame_clock.h"
#include "core/link_calls.h"
#include "core/nav_math.h"
#include "core/state/radio_nav_data.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/sysvar_access.h"
#include "core/uniform_random.h"

namespace {

constexpr double kDegToRad = kNavPi / 180;
constexpr int32_t kSimulatedWindOffset = 0x5950;
// The wind readings after a connection that only set the baseline of the detection: the
// first call of the cached reader subscribes and hands back what an older poll left.
constexpr int16_t kBaselineReadings = 2;
// Below this ground speed (kt) neither the wind triangle nor the position change gives a
// usable track: the track is the heading.
constexpr double kMinTrackGroundSpeed = 30;

bool SimulationRunning() {
    return Sim.WindshearSimStart != 0;
}

void CaptainDrawsNewWind() {
    RadioNavData& r = Radio;
    if (SimFlags.SimStateFlags != 0) return;
    if (SecondsSince(Sim.WindshearSimStart) <= r.WindshearPeriod) return;
    // With u from UniformRandom, the period is 2u + 0.5 s, the direction 180 ± 30 and the speed
    // 10u + 17. For u = 0.5 that gives 1.5 s, 180 and 22 kt.
    r.WindshearPeriod = static_cast<float>(2 * UniformRandom() + 0.5);
    r.WindshearTargetDir = 60 * UniformRandom() - 30 + 180;
    r.WindshearTargetSpeed = 10 * UniformRandom() + 17;
    Sim.WindshearSimStart = MonotonicSeconds();
    // Speed in thousands plus whole degrees: 22.4 kt at 183.7 gives 22183.
    const int32_t word = 1000 * static_cast<int32_t>(std::floor(r.WindshearTargetSpeed)) +
                         static_cast<int32_t>(std::floor(r.WindshearTargetDir));
    LinkSeam().WriteL(kSimulatedWindOffset, word);
    LinkSeam().Request();
}

void FirstOfficerTakesWind() {
    // The other instance waits more than 1 s after the start before reading the published target.
    if (SecondsSince(Sim.WindshearSimStart) <= 1) return;
    int32_t word = 0;
    if (LinkSeam().ReadL(kSimulatedWindOffset, word) != 0) return;
    // 22183 unpacks to 183 degrees and 22 kt.
    Radio.WindshearTargetDir = word % 1000;
    Radio.WindshearTargetSpeed = word / 1000;
}

void PositionSample() {
    RadioNavData& r = Radio;
    // A position sample is taken at most once a second.
    if (SecondsSince(r.FpaTime) <= 1) return;
    const bool noPosition = Sim.Latitude == 0 && Sim.Longitude == 0;
    if (!r.FpaSampled && noPosition) return;
    if (!r.FpaSampled) {
        // The first real position only starts the measurement: there is nothing before it.
        r.FpaSampled = -1;
        r.FpaLat = Sim.Latitude;
        r.FpaLon = Sim.Longitude;
        r.FpaAlt = Sim.AltitudeRaw;
        r.FpaTime = MonotonicSeconds();
        r.TrackFromPos = Norm360(Sim.Heading - Sim.MagVarNeg);
    } else if (Sim.Latitude != r.FpaLat) {
        r.TrackFromPos = CalcBearing(r.FpaLat, r.FpaLon, Sim.Latitude, Sim.Longitude);
        r.FpaDist = CalcDistance(r.FpaLat, r.FpaLon, Sim.Latitude, Sim.Longitude);
        r.FpaPrev = r.FlightPathAngle;
        if (r.FpaDist > 0) {
            r.FlightPathAngle =
                std::atan((Sim.AltitudeRaw - r.FpaAlt) / (r.FpaDist * 6076)) / kDegToRad;
            r.FpaAlt = Sim.AltitudeRaw;
        } else {
            r.FlightPathAngle = r.FpaPrev;
        }
        r.FpaLat = Sim.Latitude;
        r.FpaLon = Sim.Longitude;
        r.FpaTime = MonotonicSeconds();
    } else {
        r.FlightPathAngle = r.FpaPrev;
    }
    r.DriftRaw = Sim.TrackTrue + Sim.MagVarNeg - Sim.Heading;
}

}  // namespace

void ForgetWindReading() {
    Radio.WindReadings = 0;
}

void ReadWind() {
    if (SimulationRunning()) return;
    double wind[2] = {};
    if (LinkSeam().Wind(wind) != 0) return;
    // The count stops at the baseline, so it only tells whether the baseline has been reached.
    if (Radio.WindReadings < kBaselineReadings) Radio.WindReadings++;
    double top = 0;
    LinkSeam().LayerTop(top);
    // Below the top of the surface layer the wind is given magnetic already.
    const double direction = wind[0] / 65536 * 360;
    Sim.WindDir = Norm360(Sim.RadioAltSmooth < top ? direction : direction + Sim.MagVarNeg);
    Sim.WindSpeed = wind[1];
}

void DetectWindshear() {
    RadioNavData& r = Radio;
    if (Sim.WindSpeed == r.WindSpeedPrev) return;
    // After the baseline, a jump of more than 5 kt stamps the time; the flag is raised only above
    // 50 ft smoothed radio altitude.
    if (r.WindReadings >= kBaselineReadings && std::fabs(Sim.WindSpeed - r.WindSpeedPrev) > 5) {
        r.WindshearTime = MonotonicSeconds();
        if (Sim.RadioAltSmooth > 50) r.Windshear = 1;
    }
    r.WindSpeedPrev = Sim.WindSpeed;
}

void SimulateWindshear() {
    if (!SimulationRunning()) return;
    RadioNavData& r = Radio;
    if (r.WindshearPeriod == 0) r.WindshearPeriod = 5;
    if (Settings.CaptainSide) {
        CaptainDrawsNewWind();
    } else {
        FirstOfficerTakesWind();
    }
    // A quarter of the gap per cycle: 10 kt toward 22 becomes 13.
    Sim.WindSpeed += (r.WindshearTargetSpeed - Sim.WindSpeed) / 4;
    Sim.WindDir += (r.WindshearTargetDir - Sim.WindDir) / 4;
}

void UpdateWindshearState() {
    RadioNavData& r = Radio;
    // With no flag, the system variable starts the simulation; when it is 0 the running simulation
    // stops.
    if (r.Windshear == 0) {
        if (GetVar("windshearsim") != 0) {
            r.WindshearTime = MonotonicSeconds();
            r.Windshear = 1;
            if (Sim.WindshearSimStart == 0) Sim.WindshearSimStart = MonotonicSeconds();
        } else {
            Sim.WindshearSimStart = 0;
        }
    } else if (r.WindshearTime != 0 && SecondsSince(r.WindshearTime) > 5) {
        r.WindshearTime = 0;
        r.Windshear = 0;
    }
}

void TrackAndFlightPath() {
    RadioNavData& r = Radio;
    const double h = Sim.Heading * kDegToRad;
    const double w = Sim.WindDir * kDegToRad;
    // Heading plus the drift angle from the wind triangle, atan2(W sin(h - w), TAS - W cos(h -
    // w)).
    r.WindTrackRad =
        h + aTan2(Sim.WindSpeed * std::sin(h - w), Sim.TAS - Sim.WindSpeed * std::cos(h - w));
    // Ground speeds above 2000 are treated as 0.
    if (Sim.GroundSpeedFromPos > 2000) Sim.GroundSpeedFromPos = 0;
    PositionSample();
    // Drift is eased by a twentieth of the gap per cycle.
    r.DriftSmooth +=
        HdgDiff(static_cast<float>(r.DriftRaw), static_cast<float>(r.DriftSmooth)) / 20.0;
    Sim.TrackTrue = Norm360(r.WindTrackRad / kDegToRad - Sim.MagVarNeg);
    // With an engine out the position-derived track replaces the wind triangle, but the
    // low-altitude and low-speed rule below overrides both.
    if (SimFlags.EngineOut) Sim.TrackTrue = r.TrackFromPos;
    if (Sim.RadioAltSmooth < 70 || Sim.GroundSpeed < kMinTrackGroundSpeed)
        Sim.TrackTrue = Sim.Heading - Sim.MagVarNeg;
    Sim.TrackTrue = Norm360(Sim.TrackTrue);
    Sim.HeadingCopy = Norm360(Sim.Heading + r.DriftSmooth);
    Sim.MagTrackSmooth = Sim.HeadingCopy;  // the ND's track diamond and selected heading
}

/*
 * Flies a scripted climb while no simulator supplies data. Each call measures the time since the
 * last step, holds the flight above its floors, then moves speed, vertical speed, altitude, bank
 * and heading forward. RunScript changes the selected targets and the ND mode, range and radar at
 * altitude crossings. The crossings compare with Sim.AltitudePrev, which the step stores only
 * after the script has run, so each crossing fires on one step only. DemoLastTick is the only
 * state of its own; ResetDemoFlight clears it.
 */
#include "app/cycle/demo_flight.h"

#include <cmath>

#include "app/base/core_services.h"
#include "app/base/frame_clock.h"
#include "core/setting_overrides.h"
#include "core/state/display_state.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "nd/weather_radar.h"

namespace {

// 0 means the step clock has not started.
uint32_t DemoLastTick = 0;

// The test is strict, so stepping exactly onto the level does not fire it.
bool Crossed(double level) {
    return Sim.AltitudePrev < level && level < Sim.Altitude;
}

// The targets are reset to heading 10 and 3500 fpm on every step, and the altitude bands below
// override them, the later bands last. Within 1000 ft of the selected altitude, the V/S becomes
// the remaining difference: 800 ft below gives 800.
void RunScript() {
    Sim.ApHeading = 10;
    Sim.ApVerticalSpeed = 3500;
    if (Crossed(2500)) Display.NDMode = 1, Display.NDRange = 80;
    if (Crossed(3000)) Display.NDMode = 2, Display.NDRange = 40;
    if (Crossed(3500)) Display.NDMode = 1, Display.NDRange = 40;
    if (Crossed(4000)) Display.NDMode = 1, Display.NDRange = 80;
    if (Crossed(4500)) {
        Display.EfisOptionBits = 1;
        Display.NDMode = 2;
        if (!Settings.ShowRadar) {
            OverrideSetting(Settings.ShowRadar, true);
            LoadWxImage();
        }
        Display.NDRange = 160;
    }
    if (Crossed(5000)) OverrideSetting(Settings.ShowRadar, true), Display.NDRange = 320;
    if (Crossed(6000)) {
        OverrideSetting(Settings.ShowRadar, true);
        Display.NDRange = 640, Display.NDMode = 1;
    }
    if (Crossed(6500)) {
        OverrideSetting(Settings.ShowRadar, true);
        Display.NDRange = 320, Display.NDMode = 1;
    }
    if (Sim.Altitude > 5000) Sim.ApVerticalSpeed = 3000, Sim.ApHeading = 330;
    if (Sim.Altitude > 7500) Sim.ApVerticalSpeed = 2500;
    if (Sim.Altitude > 10000) {
        Sim.ApSpeed = 276;
        Sim.ApHeading = CalcBearing(Sim.Latitude, Sim.Longitude, 34.5095222, -119.7710028);
    }
    if (Sim.Altitude > 15000) Sim.ApVerticalSpeed = -2500;
    if (std::fabs(Sim.Altitude - Sim.ApAltitude) < 1000) {
        Sim.ApVerticalSpeed = Sim.ApAltitude - Sim.Altitude;
    }
}

}  // namespace

void ResetDemoFlight() {
    DemoLastTick = 0;
}

// Beyond 10 degrees of heading error the target is ±23. It is halved again below 10, 5 and 2
// degrees, and below 1 degree it becomes e/4. It is 0 below IAS 140 or 1000 ft.
int32_t DemoBankTarget(float e, double ias, double altitude) {
    int32_t target = 0;
    if (e > 1) target = 23;
    if (e < -1) target = -23;
    double m = std::fabs(e);
    if (m < 10) target = ToInt32(target / 2.0);
    if (m < 5) target = ToInt32(target / 2.0);
    if (m < 2) target = ToInt32(target / 2.0);
    if (m < 1) target = ToInt32(e / 4.0);
    if (ias < 140 || altitude < 1000) target = 0;
    return target;
}

namespace {

// Seconds since the previous step into dt; false on the first call and after a pause of
// more than 2 s, when no step is made.
bool DemoStepSeconds(double& dt) {
    uint32_t clock = MonoMillis();
    if (DemoLastTick == 0) {
        DemoLastTick = clock;
        return false;
    }
    // The absolute difference keeps dt positive if the millisecond clock goes backwards.
    uint32_t ticks = clock >= DemoLastTick ? clock - DemoLastTick : DemoLastTick - clock;
    // Stored even when the step is refused, so the step after a pause measures from now.
    DemoLastTick = clock;
    dt = ticks / 1000.0;
    return dt <= 2;
}

// The flight's lower limits, and the values that simply follow airspeed and heading.
void DemoFloorsAndEchoes() {
    if (Sim.RadioAlt < 2000) Sim.RadioAlt = 2000;
    if (Sim.Altitude < 2000) Sim.Altitude = 2000;
    Sim.RadioAltSmooth = Sim.Altitude;
    if (Sim.Heading == 0) Sim.Heading = 1;

    // These echoes take IAS before the 200 floor below is applied.
    Sim.GroundSpeed = Sim.IAS;
    Sim.TAS = Sim.IAS;
    Sim.TrackTrue = Sim.Heading;
    Sim.HeadingCopy = Sim.Heading;
    Sim.MagTrackSmooth = Sim.Heading;
    if (Sim.IAS < 200) Sim.IAS = 200;
    if (Sim.BaroInHg == 0) Sim.BaroInHg = 29.92;
}

// Speed toward the selected speed, vertical speed toward the selected one, and the climb.
void DemoSpeedAndClimb(double dt) {
    // Speed only rises, by 2 per second, and never comes back down to the target.
    if (Sim.IAS < Sim.ApSpeed) Sim.IAS += 2 * dt;

    // V/S moves 50 per second toward the target. Pitch follows it: 2500 fpm gives 5 degrees.
    if (Sim.Altitude != Sim.ApAltitude) {
        if (Sim.VerticalSpeed != Sim.ApVerticalSpeed) {
            double sign = Sim.VerticalSpeed > Sim.ApVerticalSpeed ? 1 : -1;
            Sim.VerticalSpeed -= 50 * dt * sign;
        }
        Sim.Pitch = Sim.VerticalSpeed / 2500 * 4 + 1;
    }
    // Feet per minute over seconds: 3000 fpm over 0.5 s adds 25 ft.
    Sim.Altitude += Sim.VerticalSpeed / 60 * dt;
}

// Bank toward the target for the heading error: eased in when close, else 1 degree a second.
void DemoBank(double dt) {
    float e = HdgDiff(static_cast<float>(Sim.ApHeading), static_cast<float>(Sim.Heading));
    int32_t target = DemoBankTarget(e, Sim.IAS, Sim.Altitude);

    // Within 0.5 degree, a third of the gap is closed and then the bank snaps to the target;
    // otherwise the bank moves by dt degrees.
    if (std::fabs(Sim.Bank - target) < 0.5) {
        Sim.Bank += (Sim.Bank - target) / -3;
        if (std::fabs(Sim.Bank - target) < 0.5) Sim.Bank = target;
    } else {
        if (Sim.Bank < target) Sim.Bank += dt;
        if (Sim.Bank > target) Sim.Bank -= dt;
    }
}

// The heading turns with the bank, kept within 0 to 360 degrees.
void DemoTurn(double dt) {
    if (Sim.IAS > 100 && dt > 0) {
        double r = Sim.TAS == 0 ? 0
                                : MyTan(std::fabs(Sim.Bank)) * 1091 / Sim.TAS * (Sim.TAS / 3600) /
                                      (2 * kNavPi);
        if (Sim.Bank < 0) {
            Sim.Heading -= std::fabs(dt * 50 * r);
        } else {
            Sim.Heading += std::fabs(dt * 20 * r);
        }
    }
    // The wrap runs once per step, which is enough while the heading changes by less than 360
    // degrees in a step.
    if (Sim.Heading > 360) Sim.Heading -= 360;
    if (Sim.Heading < 0) Sim.Heading += 359.9;
}

}  // namespace

void FlyDemoFlight() {
    if (!Program.RunWithData || !Settings.DemoFlight) return;
    double dt = 0;
    if (!DemoStepSeconds(dt)) return;
    DemoFloorsAndEchoes();
    DemoSpeedAndClimb(dt);
    DemoBank(dt);
    DemoTurn(dt);
    RunScript();
    Sim.AltitudePrev = Sim.Altitude;
    // Distance is IAS per hour times dt: IAS 250 for 1 s moves 0.069.
    PosFromBrgDist(Sim.Latitude, Sim.Longitude, Sim.Heading, Sim.IAS / 3600 * dt);
    Sim.OnGround = 0;
}

/*
 * Runs the per-cycle steps for the flight controls: parking-brake debounce, flap movement timing
 * with aircraft-type re-reads, rudder from the pedals on the ground, the link reads of controls,
 * trims, rudder and axes, autobrake, the external throttle mode, and limits on temperature and a
 * control input. The public ShowData functions run their steps in a fixed order through Step. All
 * state lives in the shared Sim, SimFlags and Panel records. FlapMovement and FlapLeverPosition
 * both set and clear Sim.FlapsMoving, each timing from its own start stamp.
 */
#include "app/cycle/flight_controls.h"

#include "app/base/frame_clock.h"
#include "app/cycle/cycle_step.h"
#include "app/cycle/engine_values.h"
#include "app/startup/reading_follow_ups.h"
#include "core/convert.h"
#include "core/failure_codes.h"
#include "core/fuel_tanks.h"
#include "core/link_calls.h"
#include "core/state/ecam_state.h"
#include "core/state/panel_state.h"
#include "core/state/program_state.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/type_data.h"
#include "core/sysvar_access.h"
#include "core/type_file.h"

namespace {

// Seconds that the flap lever counts as moving after its last change.
constexpr double kFlapsSettle = 0.6;

// The brake word reads 32767 or 65535 while set; a release counts only after six readings.
void ParkingBrakeDebounce() {
    // A set reading applies at once and zeroes the count. A release applies on the sixth unset
    // reading in a row (count above 5). The count wraps from above 1000 to 190, which stays above
    // 5, so the released state holds.
    const bool set = Sim.fsControlsOut8 == 32767 || Sim.fsControlsOut8 == 65535;
    if (set) {
        Sim.ParkBrakeRaw = -1;
        Sim.ParkBrakeReleaseCount = 0;
    } else {
        Sim.ParkBrakeRaw = 0;
        Sim.ParkBrakeReleaseCount =
            Sim.ParkBrakeReleaseCount > 1000 ? 190 : Sim.ParkBrakeReleaseCount + 1;
    }
    if (Sim.ParkBrakeRaw == Sim.ParkBrakeSet) return;
    if (Sim.ParkBrakeRaw || Sim.ParkBrakeReleaseCount > 5) Sim.ParkBrakeSet = Sim.ParkBrakeRaw;
}

// The movement the flaps indicator shows: the sign of the last change, for 0.6 s.
void FlapMovement() {
    // The delta is the new lever value minus the last one, for example 1 to 2 gives +1. After 0.6
    // s without a change the movement clears.
    const double lever = Sim.fsControlsOut1;
    if (Sim.FlapLeverLast != lever) {
        Sim.FlapsMoving = -1;
        Sim.FlapsChangeTime = MonotonicSeconds();
        Sim.FlapsMoveStart = MonotonicSeconds();
        Sim.FlapsMoveDelta = static_cast<float>(lever - Sim.FlapLeverLast);
    } else if (Sim.FlapsMoving && SecondsSince(Sim.FlapsChangeTime) > kFlapsSettle) {
        Sim.FlapsMoving = 0;
        Sim.FlapsMoveDelta = 0;
    }
    Sim.FlapLeverLast = ToInt32(lever);
}

// A lever change re-reads the aircraft type at once and again once the lever has settled.
void FlapLeverPosition() {
    const double lever = Sim.fsControlsOut1;
    // On a change, the type is re-read at once and the function returns before updating
    // FlapLeverPos, so the position follows one cycle later. After 0.6 s settled, TypeReload is
    // raised again.
    if (Sim.ControlsOut1Prev != lever) {
        TypeData.TypeReload = true;
        FollowTypeReading(doType());
        Sim.FlapsMoving = -1;
        Sim.FlapsReloadTime = MonotonicSeconds();
        Sim.ControlsOut1Prev = lever;
        return;
    }
    Sim.FlapLeverPos = ToInt32(lever);
    if (Sim.FlapsMoving && SecondsSince(Sim.FlapsReloadTime) > kFlapsSettle) {
        Sim.FlapsMoving = 0;
        TypeData.TypeReload = true;
    }
}

void ReadControls() {
    // Slot 9 is sent as 0 and not read back. On a failed call (nonzero result) every field keeps
    // its last value.
    double c[12] = {Sim.fsControlsOut1, Sim.fsControlsOut2,
                    Sim.fsControlsOut3, Sim.fsControlsOut4,
                    Sim.fsControlsOut5, Sim.fsControlsOut6,
                    Sim.fsControlsOut7, Sim.fsControlsOut8,
                    Sim.fsControlsOut9, 0,
                    Sim.AutoBrake,      static_cast<double>(Panel.CopilotFlipBits)};
    if (LinkSeam().Controls(c) == 0) {
        Sim.fsControlsOut1 = c[0];
        Sim.fsControlsOut2 = c[1];
        Sim.fsControlsOut3 = c[2];
        Sim.fsControlsOut4 = c[3];
        Sim.fsControlsOut5 = c[4];
        Sim.fsControlsOut6 = c[5];
        Sim.fsControlsOut7 = c[6];
        Sim.fsControlsOut8 = c[7];
        Sim.fsControlsOut9 = c[8];
        Sim.AutoBrake = c[10];
        Panel.CopilotFlipBits = static_cast<int32_t>(c[11]);
    }
    // Only slots 0, 7 and 8 of the control inputs are used.
    double in[12] = {};
    if (LinkSeam().ControlsIn(in) == 0) {
        Sim.fsControlsInOut1 = in[0];
        Sim.fsControlsInOut8 = in[7];
        Sim.fsControlsInOut9 = in[8];
    }
}

}  // namespace

void ReadTrimRudderAxes() {
    double trim[4] = {Sim.TrimData1, Sim.TrimData2, Sim.TrimData3, Sim.TrimData4};
    // Trims are copied only on success. The rudder and axis words are copied back whatever the
    // result, and the axis result is kept in Program.LinkResult.
    if (LinkSeam().TrimEx(trim) == 0) {
        Sim.TrimData1 = trim[0];
        Sim.TrimData2 = trim[1];
        Sim.TrimData3 = trim[2];
        Sim.TrimData4 = trim[3];
    }
    double rudder[4] = {Sim.fsRudderExOut1, Sim.fsRudderExOut2, Sim.fsRudderExOut3,
                        Sim.fsRudderExOut4};
    LinkSeam().RudderEx(rudder);  // a closed link leaves the words it was given
    Sim.fsRudderExOut1 = rudder[0];
    Sim.fsRudderExOut2 = rudder[1];
    Sim.fsRudderExOut3 = rudder[2];
    Sim.fsRudderExOut4 = rudder[3];
    double axis[5] = {Sim.fsAxisOut1, Sim.fsAxisOut2, Sim.fsAxisOut3, Sim.fsAxisOut4,
                      Sim.fsAxisOut5};
    Program.LinkResult = LinkSeam().Axis(axis);
    Sim.fsAxisOut1 = axis[0];
    Sim.fsAxisOut2 = axis[1];
    Sim.fsAxisOut3 = axis[2];
    Sim.fsAxisOut4 = axis[3];
    Sim.fsAxisOut5 = axis[4];
}

namespace {

void AutoBrakeSetting() {
    double brakes[7] = {};
    if (LinkSeam().QoBrakes(brakes) == 0) Sim.qoBrakesOut1 = brakes[0];
    // A nonzero value overrides the autobrake setting from ReadControls; 0 leaves it as read.
    if (Sim.qoBrakesOut1 != 0) Sim.AutoBrake = Sim.qoBrakesOut1;
}

// The external throttle block's mode; its change from 1 to 2 in flight during a failure
// asks for the STATUS page.
void ExternalThrottleMode() {
    // The reader's result is a byte of the simulator, not a state: the outputs are taken
    // as they come back (untouched when the link is not open).
    double block[9] = {Sim.ExtThrottle1, Sim.ExtThrottle2, Sim.ExtThrottle3};
    LinkSeam().ExtThrottle(block);
    Sim.ExtThrottle1 = block[0];
    Sim.ExtThrottle2 = block[1];
    Sim.ExtThrottle3 = block[2];
    const int16_t previous = SimFlags.ExtThrottleMode;
    // The mode is the high byte, less 10 above 10. For example, 3072 / 256 = 12 gives mode 2. A
    // step from 1 to 2 in flight with any failure except the emergency electrical configuration
    // asks for STATUS.
    int32_t mode = ToInt32(Sim.ExtThrottle1) / 256;
    if (mode > 10) mode -= 10;
    SimFlags.ExtThrottleMode = NarrowToInt16(mode);
    const int32_t ata = Ecam.AtaCode;
    if (previous == 1 && mode == 2 && !Sim.OnGround && ata != 0 && ata != kFailElecEmerConfig) {
        Ecam.StatusPageRequested = -1;
    }
}

}  // namespace

void RudderFromPedals() {
    int32_t pedal = static_cast<int32_t>(ReadOffset(0x0C0A, 4));
    // Values above 16384 wrap negative, so for example 65000 gives -535. The pedal value fills the
    // rudder word only when that word is 0, negated with saturation.
    if (pedal > 16384) pedal -= 65535;
    Sim.RudderPedalRaw = pedal;
    if (Sim.fsControlsOut5 == 0) Sim.fsControlsOut5 = NegateSaturated32(pedal);
}

void ReadFuelTanks() {
    ReadFuelExport();
    // The shown weight is copied after the tank read.
    Sim.GrossWeightShown = Sim.GrossWeight;
}

void ShowDataFlightControls() {
    Step(ParkingBrakeDebounce);
    Step(FlapMovement);
    Step(FlapLeverPosition);
    Step([] {
        if (Sim.OnGround) RudderFromPedals();
    });
}

void ShowDataControlsEngines() {
    Step(ReadControls);
    Step(ReadTrimRudderAxes);
    Step(ReadEngines);
    Step(ReadEngineLeverWords);
}

void ShowDataBrakesThrottle() {
    Step(AutoBrakeSetting);
    Step(ExternalThrottleMode);
    Step([] {
        // Total air temperature is held within -51 to 61.
        if (Sim.TotalAirTemp > 61) Sim.TotalAirTemp = 61;
        if (Sim.TotalAirTemp < -51) Sim.TotalAirTemp = -51;
    });
    Step([] {
        // A control input above 16384 reads as 0.
        if (Sim.fsControlsInOut1 > 16384) Sim.fsControlsInOut1 = 0;
    });
}

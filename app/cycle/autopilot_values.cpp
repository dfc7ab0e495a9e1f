/*
 * Steps of the data cycle that work on the shared Sim, Program and SimFlags state. Each step seeds
 * a local array with the current values, lets LinkSeam fill it, copies it back, and then
 * normalises or clamps the result. ShowDataAltitudePlausibility falls back to Sim.AltitudePrev.
 * ShowDataUpdateCounter compares against the values it stored on the last counted cycle.
 */
#include "app/cycle/autopilot_values.h"

#include <cmath>

#include "core/convert.h"
#include "core/link_calls.h"
#include "core/nav_math.h"
#include "core/receiver_reads.h"
#include "core/state/program_state.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"

namespace {

void ClearRadioAltitude() {
    // Cleared together with a rejected altitude.
    Sim.RadioAlt = 0;
    Sim.RadioAltSmooth = 0;
}

// A 16-bit word read as a number: values above 32000 are negative.
double SignedWord(double word) {
    // Example: 65535 becomes -1, and 32001 becomes -33535.
    return word > 32000 ? word - 65536 : word;
}

}  // namespace

void ShowDataAltitudePlausibility() {
    if (Sim.Altitude > 70000 || Sim.Altitude < -1000) {
        Sim.Altitude = Sim.AltitudePrev;
        ClearRadioAltitude();
    }
}

void ShowDataAltitudeExtras() {
    // If Extras leaves a slot unwritten, it keeps its seed, so slots 2 and 3 stay 0.
    double extras[4] = {Sim.GpsAltitudeRaw, Sim.fsExtrasOut2, 0, 0};
    LinkSeam().Extras(extras);
    Sim.GpsAltitudeRaw = extras[0];
    Sim.fsExtrasOut2 = extras[1];
    // Above 50000 the smoothed value restarts from the barometric altitude. Each cycle then closes
    // one sixth of the gap, so 1000 moving toward a reading of 1600 becomes 1100.
    if (Sim.GpsAltitudeRaw > 50000) Sim.AltitudeGps = Sim.Altitude;
    Sim.AltitudeGps += (Sim.GpsAltitudeRaw - Sim.AltitudeGps) / 6;

    double angles[4] = {};
    // Example: a word of 1250 gives 2.
    if (LinkSeam().AnglesEx(angles) == 0) Sim.fsAnglesExOut4 = SignedWord(angles[3]) / 625;
    // Example: extras[3] = 1023 gives 32; an unwritten 0 gives 32768.
    Program.SimFrameRate = 32768 / (extras[3] + 1);
}

void ShowDataIlsSlip() {
    ReadIlsStation();
    Sim.IlsCourse = Norm360(Sim.IlsCourse);

    double slip[2] = {Sim.SlipBall, Sim.AoARaw};
    LinkSeam().SlipAoA(slip);
    // A byte above 127 wraps, so 200 becomes -56. Only 128 wraps to -128, which the clamp below
    // raises to -127.
    Sim.SlipBall = slip[0] > 127 ? slip[0] - 256 : slip[0];
    if (Sim.SlipBall < -127) Sim.SlipBall = -127;
    Sim.AoARaw = slip[1];
}

void ShowDataUpdateCounter() {
    // A cycle counts as fresh when the frame rate or the latitude differs from the last counted
    // cycle.
    if (Program.SimFrameRate == Sim.DataUpdateFrameRate && Sim.Latitude == Sim.DataUpdateLatitude)
        return;
    Sim.DataUpdateLatitude = Sim.Latitude;
    Program.DataCount++;
    Sim.DataUpdateFrameRate = Program.SimFrameRate;
}

void ShowDataAutopilot() {
    double ap[8] = {Sim.ApMaster,        Sim.ApFlags,  Sim.ApHeading, Sim.ApAltitude,
                    Sim.ApVerticalSpeed, Sim.ApFlags2, Sim.ApSpeed,   Sim.ApMach};
    LinkSeam().AutoPilotRead(ap);
    Sim.ApMaster = ap[0];
    Sim.ApFlags = ap[1];
    Sim.ApHeading = ap[2];
    Sim.ApAltitude = ap[3];
    Sim.ApVerticalSpeed = ap[4];
    Sim.ApFlags2 = ap[5];
    Sim.ApSpeed = ap[6];
    Sim.ApMach = ap[7];

    // The autopilot companion's mode word engages the autopilot that the simulator shows off.
    const int32_t modes = SimFlags.ApModeBits;
    // Both bits of 0x3000 are required, and this only ever raises ApMaster, never clears it.
    if (modes != 0 && Sim.ApMaster == 0 && (modes & 0x3000) == 0x3000) Sim.ApMaster = 1;
    Sim.OnGround = (ToInt32(Sim.ApFlags) & 64) ? -1 : 0;
    // The C++ % keeps the sign, so 5410 gives 50 and -5410 gives -50.
    if (std::fabs(Sim.ApHeading) > 5000) Sim.ApHeading = ToInt32(Sim.ApHeading) % 360;
    if (std::fabs(Sim.ApAltitude) > 100000) Sim.ApAltitude = 0;
    Sim.ApAltitude = 100.0 * ToInt16(Sim.ApAltitude / 100);
    // Above 100000 the altitude is zeroed along with the radio altitude; values between 65000 and
    // 100000 are clamped to 65000 instead.
    if (Sim.Altitude > 100000) {
        Sim.Altitude = 0;
        ClearRadioAltitude();
    }
    if (Sim.Altitude > 65000) Sim.Altitude = 65000;
}

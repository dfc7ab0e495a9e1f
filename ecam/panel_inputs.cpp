/*
 * Polls cockpit switches and ECAM control-panel keys and writes changes to simulator offsets
 * through LinkSeam. Key codes and light bits are written only when they differ from the last value
 * sent, which is kept in Ecam. Rudder trim switches are read at most every 0.1 s.
 */
#include "ecam/panel_inputs.h"

#include <cmath>

#include "core/clock.h"
#include "core/convert.h"
#include "core/link_calls.h"
#include "core/state/ecam_state.h"
#include "core/state/sim_data_flags.h"
#include "core/sysvar_access.h"

namespace {

constexpr double kRudderTrimPollSec = 0.1;
constexpr double kRudderTrimStep = 0.01;

bool On(const char* name) {
    return GetVar(name) != 0;
}

void StepRudderTrim(double step) {
    // The current trim is read back from the offset before the step is added, so a change made in
    // the simulator is kept.
    ReadDNumber(kRudderTrimOffset, Ecam.RudderTrimValue);
    Ecam.RudderTrimValue += step;
    LinkSeam().WriteD(kRudderTrimOffset, Ecam.RudderTrimValue);
    LinkSeam().Request();
}

void RudderTrim() {
    const double now = MonotonicSeconds();
    // A poll time of zero lets the first call through.
    if (std::fabs(Ecam.RudderTrimPollTime - now) <= kRudderTrimPollSec &&
        Ecam.RudderTrimPollTime != 0)
        return;
    Ecam.RudderTrimPollTime = now;
    // Each switch is read after the step before, so a reset also clears left and right.
    if (On("RuddTrimC")) {
        LinkSeam().WriteD(kRudderTrimOffset, 0.0);
        for (const char* name : {"RuddTrimC", "RuddTrimL", "RuddTrimR"}) SetVar(name, 0);
    }
    if (On("RuddTrimL")) StepRudderTrim(-kRudderTrimStep);
    if (On("RuddTrimR")) StepRudderTrim(kRudderTrimStep);
}

}  // namespace

void PollEcpKeysAndRudderTrim() {
    if (SimFlags.SystemsData1 == 0) return;
    // CLR counts 1 and STS counts 2, so both held give code 3.
    const int16_t code = ToInt16(std::fabs(GetVar("abclr")) + 2 * std::fabs(GetVar("absts")));
    if (code != Ecam.EcpKeysSent) {
        LinkSeam().WriteB(kEcpKeysOffset, static_cast<uint8_t>(code));
        Ecam.EcpKeysSent = code;
    }
    RudderTrim();
}

int16_t EcpLightByte() {
    int16_t bits = 0;
    if (!Ecam.InopItems.empty()) bits |= 1;
    // Bit 2 is set while a page step is running and is at most one past the limit; bit 8 is set
    // once the step reaches a non-zero limit.
    if (Ecam.EcamPageStep != 0 && Ecam.EcamPageStep <= Ecam.EcamPageLimit + 1) bits |= 2;
    if (Ecam.StatusPageRequested) bits |= 4;
    if (Ecam.EcamPageLimit != 0 && Ecam.EcamPageStep >= Ecam.EcamPageLimit) bits |= 8;
    return bits;
}

void MasterSwitchesAndEcpLights() {
    const bool unpowered =
        SimFlags.BattOn[1] == 0 && SimFlags.BattOn[2] == 0 && SimFlags.extpwron == 0;
    if (unpowered) {
        if (On("mastercaution")) SetVar("mastercautionswitch", 1);
        if (On("masterwarning")) SetVar("masterwarningswitch", 1);
    }
    const int16_t lights = EcpLightByte();
    if (lights != Ecam.EcpLightsSent) {
        LinkSeam().WriteB(kEcpLightsOffset, static_cast<uint8_t>(lights & 0xFF));
        Ecam.EcpLightsSent = lights;
    }
}

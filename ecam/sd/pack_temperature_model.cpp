// The pack compressor outlet temperature model of the bleed page.
#include "ecam/sd/pack_temperature_model.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/clock.h"
#include "core/failure_codes.h"
#include "core/state/ecam_state.h"
#include "core/state/engine_data.h"
#include "core/state/systems_state.h"
#include "core/sysvar_access.h"

namespace {

constexpr double kHeatRate = 8;          // deg C per second
constexpr double kCoolRate = 5;          // deg C per second, pack off
constexpr double kFaultThreshold = 195;  // pack fault above this

// The references into Ecam let ChooseTargets write one pack's text and target, although the struct
// itself is passed by value.
struct PackRefs {
    int32_t overheatCode;
    int16_t pack;
    double n1;
    std::string& outletText;
    double& target;
};

// Without the overheat failure the target is 170 and the text "25". With it, a pack at 1 with an
// empty tag heads for 275 with "15", and a pack at 0 gets 170. A pack at 1 with a tag set keeps
// its previous values. N1 below 10 sets the target to 25 last and leaves the text.
void ChooseTargets(PackRefs p) {
    if (Ecam.AtaCode == p.overheatCode) {
        if (Ecam.SysStateTag.empty() && p.pack == 1) {
            p.outletText = "15";
            p.target = 275;
        } else if (p.pack == 0) {
            p.outletText = "25";
            p.target = 170;
        }
    } else {
        p.outletText = "25";
        p.target = 170;
    }
    if (p.n1 < 10) p.target = 25;
}

// A pack at 0 moves both ways; any other pack only rises toward its target. Example: 170 toward
// 275 over 0.5 s becomes 174. The fault variable is written only when its state changes.
void Advance(int index, int16_t pack, double target, double dt) {
    double& temp = Ecam.PackTemp[index];
    const std::string n = std::to_string(index);
    if (pack == 0) {
        if (target < temp) {
            temp = std::max(target, temp - kCoolRate * dt);
            // Shared write: the failure keeps its targets while the pack cools.
            Ecam.SysStateTag = "washot" + n;
        } else {
            temp = std::min(target, temp + kHeatRate * dt);
        }
        const std::string fault = "pack" + n + "fault";
        // Simulator writes: the pack fault light follows the temperature.
        if (temp > kFaultThreshold && GetVar(fault) == 0) SetVar(fault, 1);
        if (temp <= kFaultThreshold && GetVar(fault) != 0) SetVar(fault, 0);
    } else if (target >= temp) {
        temp = std::min(target, temp + kHeatRate * dt);
    }
}

}  // namespace

void AdvancePackTemperatures() {
    ChooseTargets({kFailPack1Overheat, Systems.Pack1, Engines.Eng1N1, Ecam.PackOutletText1,
                   Ecam.PackCompTarget1});
    ChooseTargets({kFailPack2Overheat, Systems.Pack2, Engines.Eng2N1, Ecam.PackOutletText2,
                   Ecam.PackCompTarget2});
    const int32_t code = Ecam.AtaCode;
    // The leak codes override the targets just chosen.
    if (code == kFailEng1BleedLeak || code == kFailLeftWingLeak) {
        Ecam.PackOutletText1 = "80";
        Ecam.PackCompTarget1 = 80;
    }
    if (code == kFailEng2BleedLeak || code == kFailRightWingLeak) {
        Ecam.PackOutletText2 = "80";
        Ecam.PackCompTarget2 = 80;
    }
    const double now = MonotonicSeconds();
    // A time of 0 means there was no earlier pass; the infinite step makes min and max land
    // exactly on the target. A clock reading below the stamp counts as no time.
    const double dt = Ecam.PackTempTime == 0 ? std::numeric_limits<double>::infinity()
                                             : std::max(0.0, now - Ecam.PackTempTime);
    Advance(1, Systems.Pack1, Ecam.PackCompTarget1, dt);
    Advance(2, Systems.Pack2, Ecam.PackCompTarget2, dt);
    Ecam.PackTempTime = now;
}

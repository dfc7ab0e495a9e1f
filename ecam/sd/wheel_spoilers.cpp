// The spoilers of the wheel page: a base line per spoiler and wing, an arrow that grows
// with the deflection, an amber number when degraded and an amber X when lost.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/clock.h"
#include "core/convert.h"
#include "core/failure_codes.h"
#include "ecam/sd/sd_page.h"
#include "ecam/sd/wheel_page.h"

namespace {

// At 13000 units per second the slew covers the arrow range used in ArrowLength, which ends at
// 4800 + 11584 = 16384, in about 1.26 s.
constexpr double kSlewRate = 13000;       // lever units per second
constexpr double kGroundSpoilers = 4800;  // lever beyond this: ground spoilers
constexpr double kRollThreshold = 1000;

// The target is the rounded lever value once it passes the ground-spoiler threshold; otherwise it
// is the roll magnitude when that exceeds 1000, else 0. Example: lever 3000 and roll -2500 give a
// target of 2500.
double SpoilerTarget(double roll) {
    const auto lever = static_cast<int32_t>(std::lround(Sim.fsControlsOut2));
    if (lever > kGroundSpoilers) return lever;
    if (std::fabs(roll) > kRollThreshold) return std::lround(std::fabs(roll));
    return 0;
}

// Moves the slew toward the target at its rate over the monotonic time since the last
// update; the first update only starts the clock.
double Slew(double target) {
    const double now = MonotonicSeconds();
    // dt is 0 on the first call, while SpoilerClock is still 0, and is never negative if the clock
    // reads earlier. Example: slew 0, target 6000, dt 0.1 s gives min(6000, 1300) = 1300.
    const double dt = Ecam.SpoilerClock != 0 ? std::max(0.0, now - Ecam.SpoilerClock) : 0;
    Ecam.SpoilerClock = now;
    double& d = Ecam.SpoilerSlew;
    if (d < target)
        d = std::min(target, d + kSlewRate * dt);
    else
        d = std::max(target, d - kSlewRate * dt);
    // Keeps the slew at or above zero, whatever value it was stored with.
    d = std::max(0.0, d);
    return d;
}

void FillFaultTable(SpoilerStates& s) {
    const int32_t code = Ecam.AtaCode;
    auto set = [&](std::initializer_list<int> entries, int16_t v) {
        for (int e : entries) s[e] = v;
    };
    // This fault also draws the amber STEERING text, inside the caller's translated matrix, before
    // any spoiler is drawn.
    if (code == kFailAcBus1Fault) {
        s[3] = 1;
        glamber();
        glTextCenter("STEERING", 25, -20, 0, 10);
    }
    // With green/yellow low pressure, only spoilers 1 and 5 are degraded before page step 7; from
    // step 7 on, entries 0, 1, 2, 4 and 5 are degraded.
    if (code == kFailHydGreenYellowLoPress && Ecam.EcamPageStep < 7)
        set({1, 5}, 1);
    else if (code == kFailHydGreenYellowLoPress || code == kFailSec123Fault)
        set({0, 1, 2, 4, 5}, 1);
    else
        set({0, 1, 2, 4, 5}, 0);
    if (code == kFailHydGreenBlueLoPress) {
        s[0] = 0;
        s[1] = 1;
        // Spoiler 3 is degraded only while this analysis value is below 1500.
        if (Systems.MessageAnalyzeVar1[1] < 1500) s[3] = 1;
        s[5] = 1;
    }
    if (code == kFailSec123Fault) set({0, 1, 2, 3, 4, 5}, 2);
    if (code == kFailSec1Fault) {
        set({0, 1, 2, 5}, 0);
        set({3, 4}, 2);
    }
    if (code == kFailSec2Fault) s[5] = 2;
    if (code == kFailSec3Fault) set({1, 2}, 2);
    if (code == kFailAcBus1Fault || code == kFailAcBus2Fault) s[3] = 1;
    if (code == kFailHydYellowRsvrOvht) set({2, 4}, 1);
    // Applied last, so it marks spoilers 1, 2 and 5 lost whatever the code.
    if (SimFlags.DataInvalid2 != 0) set({1, 2, 5}, 2);
}

// Arrow length of spoiler i on the wing whose roll side is `side` (-1 left, 1 right).
double ArrowLength(int i, double d, double roll, int side) {
    // Roll is scaled so that 16384 gives 14 units. Example: a roll of 8192 gives 7.
    const double rollLength = std::fabs(roll) / 16384 * 14;
    double l;
    if (d >= kGroundSpoilers) {
        // The length comes from the excess over the threshold. Example: d = 10592 gives 5792 /
        // 11584 * 14 = 7. Spoiler 5 instead shows a fixed 5 on the ground and nothing airborne,
        // and a larger roll length on this wing's side wins.
        l = (d - kGroundSpoilers) / 11584 * 14;
        if (i == 5) l = Sim.OnGround != 0 ? 5 : 0;
        if (roll * side > kRollThreshold && rollLength > l) l = rollLength;
    } else {
        // Below the threshold, only the wing whose side matches the roll sign gets an arrow.
        l = roll * side > 0 ? rollLength : 0;
    }
    if (i == 2) l /= 2;
    if (l > 10) l = 10;
    // Lengths under 1 become 0, so the caller skips the arrow. Example: roll 1100 gives 0.94, so
    // no arrow.
    if (l < 1) l = 0;
    return l;
}

// Draws a shaft at x + 3 from the base up to y + l, a 6-unit crossbar at y + l, and a head whose
// point lies 6 units above.
void LeftArrow(double x, double y, double l) {
    glLine(x, y + l, x + 6, y + l);
    glLine(x, y + l, x + 3, y + l + 6);
    glLine(x + 3, y, x + 3, y + l);
    glLine(x + 6, y + l, x + 3, y + l + 6);
}

void RightArrow(double x, double y, double l) {
    glLine(x, y + l, x + 3, y + l + 6);
    glLine(x + 6, y + l, x + 3, y + l + 6);
    glLine(x + 3, y, x + 3, y + l);
    glLine(x, y + l, x + 6, y + l);
}

}  // namespace

// The slew is advanced and the fault table filled before any spoiler is drawn. Each spoiler pair
// is then placed symmetrically, stepping outward and slightly lower.
void DrawWheelSpoilers(SpoilerStates& state) {
    glPushMatrix();
    glTranslatef(-10, 20, 0);
    // The roll word is a signed 16-bit simulator word.
    const double roll = SignedWord16(static_cast<int64_t>(Sim.fsControlsOut4));
    const double slewed = Slew(SpoilerTarget(roll));
    FillFaultTable(state);
    for (int i = 1; i <= 5; ++i) {
        // Example: spoiler 3 sits at y = 61.2, left x = -25 and right x = 63.7.
        const double y = 65 - (i - 1) * 1.9;
        const double xl = 5 - (i - 1) * 15.0;
        const double xr = 33.7 + (i - 1) * 15.0;
        double d = slewed;
        // Spoiler 1 shows no deflection when airborne or when the lever is at zero.
        if (i == 1 && (Sim.OnGround == 0 || Sim.fsControlsOut2 == 0)) d = 0;
        Mygllinewidth(1.5);
        glGreen();
        if (state[i] == 1) {
            glamber();
            const std::string n = std::to_string(i);
            glTextCenter(n, static_cast<float>(xl + 2.5), static_cast<float>(y + 4.5), 0, 10);
            glTextCenter(n, static_cast<float>(xr + 2.5), static_cast<float>(y + 4.5), 0, 10);
        }
        if (state[i] == 2) {
            glamber();
            glTextCenter("X", static_cast<float>(xl + 2.5), static_cast<float>(y + 4.5), 0, 10);
            glTextCenter("X", static_cast<float>(xr + 2.5), static_cast<float>(y + 4.5), 0, 10);
            // A lost spoiler shows only the X, with no base line or arrow.
            continue;
        }
        glLineWidth(3);
        glLine(xl, y, xl + 6, y);
        glLine(xr, y, xr + 6, y);
        // A degraded spoiler keeps its base line and number but gets no arrow.
        if (d == 0 || state[i] != 0) continue;
        Mygllinewidth(2);
        const double left = ArrowLength(i, d, roll, -1);
        if (left != 0) LeftArrow(xl, y, left);
        const double right = ArrowLength(i, d, roll, 1);
        if (right != 0) RightArrow(xr, y, right);
    }
    glPopMatrix();
}

#include "app/cycle/throttle_learning.h"

#include <cmath>

#include "app/base/frame_clock.h"
#include "core/convert.h"
#include "core/log.h"
#include "core/state/engine_data.h"
#include "core/state/sim_data.h"
#include "core/state/throttle_detents.h"

namespace {

struct LearningState {
    int32_t DetentLastLever = 0;
    int32_t DetentLastN1x10 = 0;
    double DetentChangeTime = 0;  // monotonic seconds of the last change of either
    bool leverRangeLogged = false;
};

LearningState Learning;

constexpr int kFullLever = 100;
constexpr float kFullLeverN1 = -125;  // full lever is always anchored, as a learned point

float* Table() {
    return ThrottleCalibration.ThrottleDetents;
}

// Interpolated values below the new point that exceed it are cleared.
void ClearInterpolatedAbove(int p) {
    float* t = Table();
    for (int i = 0; i < p; ++i) {
        if (t[i] > 0 && std::fabs(t[i]) > std::fabs(t[p])) {
            t[i] = 0;
            i = -1;
        }
    }
}

// One pass over the learned points: fills the gaps between them, or removes one point that
// breaks the rising curve (the older one) and reports that the pass must start again.
bool RisingCurvePass(int p) {
    float* t = Table();
    int k = 0;
    float v = 0;
    for (int i = 0; i <= kFullLever; ++i) {
        if (t[i] >= 0) continue;
        if (k != 0 && std::fabs(v) > std::fabs(t[i])) {
            t[i != p ? i : k] = 0;
            return false;
        }
        if (k != 0) {
            for (int j = k + 1; j < i; ++j) {
                t[j] = std::fabs(v) + (std::fabs(t[i]) - std::fabs(v)) / (i - k) * (j - k);
            }
        }
        v = t[i];
        k = i;
    }
    return true;
}

void Learn(int p, int32_t n) {
    float* t = Table();
    t[0] = t[1];
    if (RoundHalfEven(std::fabs(t[p]) * 10) / 10 == n / 10.0) return;  // already learned
    t[p] = static_cast<float>(n / -10.0);
    Learning.DetentLastLever = p;
    t[kFullLever] = kFullLeverN1;
    do {
        ClearInterpolatedAbove(p);
    } while (!RisingCurvePass(p));
}

void StampN1(int32_t n) {
    Learning.DetentLastN1x10 = n;
    Learning.DetentChangeTime = MonotonicSeconds();
}

}  // namespace

void ResetThrottleLearning() {
    Learning = {};
}

void ShowDataThrottleLearning() {
    if (!(Engines.Eng1N1 > 12) || Sim.PositionFrozen) return;
    if (!(SecondsSince(Learning.DetentChangeTime) > 2) || !(Sim.Throttle1 <= kFullLever)) return;
    int p = static_cast<int>(RoundHalfEven(Sim.Throttle1));
    if (p < 0) {
        // Reverse thrust has no place in the table.
        if (!Learning.leverRangeLogged) LogMsg("throttle learning: lever below 0 % not learned");
        Learning.leverRangeLogged = true;
        return;
    }
    if (p != Learning.DetentLastLever) {
        Learning.DetentLastLever = p;
        Learning.DetentChangeTime = MonotonicSeconds();
        return;
    }
    const int32_t n = ToInt32(Engines.Eng1N1 * 10);
    if (n == Learning.DetentLastN1x10) {
        if (Sim.Throttle1 == 0) {
            Sim.Throttle1 = 1;
            p = 1;
        }
        Learn(p, n);
    }
    StampN1(n);
}

/*
 * Tests the throttle learning pass, which pairs engine 1's lever position with its N1 and stores a
 * learned point as a negative value at the lever's index of the detent table, filling the entries
 * between learned points with positive interpolated values. The fixture resets the sim, engine and
 * calibration state and the learner's own state, and replaces the monotonic clock with now_, which
 * Hold advances by 0.25 s per cycle so a steady hold can be simulated.
 */
#include "app/cycle/throttle_learning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "core/clock.h"
#include "core/state/engine_data.h"
#include "core/state/sim_data.h"
#include "core/state/throttle_detents.h"

namespace {

class ThrottleLearning : public ::testing::Test {
  protected:
    void SetUp() override {
        Sim = {};
        Engines = {};
        ThrottleCalibration = {};
        ResetThrottleLearning();
        SetMonotonicClock([this] { return now_; });
    }
    void TearDown() override { SetMonotonicClock(nullptr); }

    // Lever and N1 held for the given seconds, one cycle every 0.25 s.
    void Hold(double lever, double n1, double seconds = 6) {
        // The default 6 s hold is 24 cycles with the same lever and N1.
        for (double t = 0; t < seconds; t += 0.25) {
            Sim.Throttle1 = lever;
            Engines.Eng1N1 = n1;
            ShowDataThrottleLearning();
            now_ += 0.25;
        }
    }
    static float& T(int i) { return ThrottleCalibration.ThrottleDetents[i]; }
    static void Set(std::initializer_list<std::pair<int, float>> entries) {
        for (const auto& [i, v] : entries) T(i) = v;
    }
    // An all-zero table means nothing was learned and nothing interpolated.
    static bool Empty() {
        const float* t = ThrottleCalibration.ThrottleDetents;
        return std::all_of(t, t + ThrottleCalibrationState::Entries,
                           [](float v) { return v == 0; });
    }

    double now_ = 1000;
};

}  // namespace

TEST_F(ThrottleLearning, NothingIsLearnedWithoutASteadyRunningEngine) {
    // Ten one-second holds at different levers are never long enough to count as steady.
    for (int s = 0; s < 10; ++s) Hold(40 + s, 50, 1);  // lever moved every second
    EXPECT_TRUE(Empty());
    Hold(40, 11.9, 10);  // engine below 12 %
    EXPECT_TRUE(Empty());
    Sim.PositionFrozen = -1;  // simulator paused
    Hold(40, 50, 10);
    EXPECT_TRUE(Empty());
    Sim.PositionFrozen = 0;
    Hold(-20, 50, 10);  // reverse thrust
    EXPECT_TRUE(Empty());
}

TEST_F(ThrottleLearning, LeverAtZeroLearnsAtOneAndAnchorsFullLever) {
    Engines.Eng1N1 = 20.0;
    // The loop stops at the first cycle that learns; a lever of 0 is read as 1.
    for (int cycle = 0; cycle < 40 && T(1) == 0; ++cycle) {
        Sim.Throttle1 = 0;
        ShowDataThrottleLearning();
        now_ += 0.25;
    }
    EXPECT_EQ(Sim.Throttle1, 1);  // the cycle that learned reads the lever as 1
    EXPECT_EQ(T(1), -20);
    EXPECT_EQ(T(100), -125);
    // Between the learned 20 at index 1 and the anchor 125 at index 100 the values rise linearly:
    // at index 50, 20 + 105 / 99 × 49 is about 71.97.
    for (int i = 2; i < 100; ++i) EXPECT_NEAR(T(i), 20 + 105.0 / 99 * (i - 1), 1e-3) << i;
}

TEST_F(ThrottleLearning, InterpolatedValuesAboveANewPointAreReplaced) {
    Set({{20, -30}, {40, 70}, {100, -125}});
    Hold(50, 60.0);
    EXPECT_EQ(T(50), -60);
    // 70 at 40 lay above the new 60 at 50, so it is dropped and interpolated again: 30 + 30 × 20 /
    // 30 = 50.
    EXPECT_NEAR(T(40), 50, 1e-4);  // cleared and interpolated between 30 at 20 and 60 at 50
    EXPECT_NEAR(T(75), 60 + 65.0 / 50 * 25, 1e-4);
}

TEST_F(ThrottleLearning, ContradictingPointsAreRemoved) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<int, float>> stored;
        double lever, n1;
        int removed;  // learned before, no longer learned after
        int kept;
    } cases[] = {
        {"lower than a point at a smaller lever", {{30, -50}}, 50, 40, 30, 50},
        {"higher than a point at a larger lever", {{70, -60}}, 50, 80, 70, 50},
        {"two stored contradict each other", {{20, -60}, {30, -50}}, 80, 70, 30, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp is called again so each case starts from an empty table and a fresh learner.
        SetUp();
        Set(c.stored);
        Hold(c.lever, c.n1);
        EXPECT_GE(T(c.removed), 0);
        EXPECT_LT(T(c.kept), 0);
        EXPECT_EQ(T(static_cast<int>(c.lever)), -c.n1);
        float prev = 0;
        // Learned points are negative and interpolated ones positive, so magnitudes are compared
        // to check the curve never falls.
        for (int i = 1; i <= 100; ++i) {
            if (T(i) == 0) continue;
            EXPECT_GE(std::fabs(T(i)), prev) << i;  // the curve rises
            prev = std::fabs(T(i));
        }
    }
}

TEST_F(ThrottleLearning, TheSameN1AtTheSameLeverChangesNothing) {
    Set({{50, -60}, {100, -125}});
    // 60.04 against a stored 60 counts as the same N1: the point stays -60 and index 75 stays 0,
    // showing no interpolation pass ran.
    Hold(50, 60.04);
    EXPECT_EQ(T(50), -60);
    EXPECT_EQ(T(75), 0);  // no interpolation pass was made
}

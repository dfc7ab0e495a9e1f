/*
 * Checks the demo flight, which runs only with data and the DemoFlight setting on, and which moves
 * Sim's position, altitude and speed from a start position and autopilot targets. The fixture
 * swaps the monotonic clock for now_. Step advances now_ and then flies once, so each test sets
 * the gap between calls.
 */
#include "app/cycle/demo_flight.h"

#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/state/display_state.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"

namespace {

class DemoFlight : public ::testing::Test {
  protected:
    void SetUp() override {
        Sim = {};
        Display = {};
        Program = {};
        Settings = {};
        Program.RunWithData = true;
        Settings.DemoFlight = -1;
        Sim.Latitude = 33.93;
        Sim.Longitude = -118.41;
        Sim.Heading = 69;
        Sim.ApAltitude = 15000;
        Sim.ApSpeed = 250;
        ResetDemoFlight();
        SetMonotonicClock([this] { return now_; });
    }
    void TearDown() override { SetMonotonicClock(nullptr); }
    void Step(double seconds) {
        now_ += seconds;
        FlyDemoFlight();
    }
    double now_ = 2000;
};

}  // namespace

// The first call only records the time. The next, 0.05 s later, already puts the aircraft airborne
// at 2000 ft or more, 200 kt or more and standard pressure.
TEST_F(DemoFlight, FirstCallOnlyStartsTheClock) {
    Step(0);
    EXPECT_EQ(Sim.Altitude, 0);
    EXPECT_EQ(Sim.IAS, 0);
    Step(0.05);
    EXPECT_GE(Sim.Altitude, 2000);
    EXPECT_GE(Sim.IAS, 200);
    EXPECT_DOUBLE_EQ(Sim.BaroInHg, 29.92);
    EXPECT_EQ(Sim.OnGround, 0);
}

// A 3 s gap leaves altitude and latitude unchanged for that call, and the next short step moves
// again.
TEST_F(DemoFlight, LongPauseSkipsOneStep) {
    Step(0);
    Step(0.1);
    double alt = Sim.Altitude, lat = Sim.Latitude;
    Step(3);
    EXPECT_EQ(Sim.Altitude, alt);
    EXPECT_EQ(Sim.Latitude, lat);
    Step(0.1);
    EXPECT_NE(Sim.Latitude, lat);
}

TEST_F(DemoFlight, NothingWithoutDataOrWithTheSettingOff) {
    Program.RunWithData = false;
    Step(0);
    Step(0.1);
    EXPECT_EQ(Sim.Altitude, 0);
    Program.RunWithData = true;
    Settings.DemoFlight = 0;
    Step(0.1);
    EXPECT_EQ(Sim.Altitude, 0);
}

// The target grows with the heading error (1 gives 0, 1.5 gives 3, 3 gives 6, 5 gives 12) and is
// capped at 23 either way. It is 0 at 130 kt or at 900 ft.
TEST_F(DemoFlight, BankTargetByHeadingError) {
    struct Case {
        float e;
        double ias, alt;
        int32_t target;
    } cases[] = {
        {5, 250, 3000, 12},   {3, 250, 3000, 6},   {1, 250, 3000, 0},
        {-5, 250, 3000, -12}, {1.5, 250, 3000, 3}, {40, 250, 3000, 23},
        {40, 130, 3000, 0},   {40, 250, 900, 0},   {-30, 250, 3000, -23},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DemoBankTarget(c.e, c.ias, c.alt), c.target) << c.e;
    }
}

TEST_F(DemoFlight, ClimbsThroughTheScriptAndSwitchesTheRadarOnOnce) {
    Step(0);
    int radarSwitches = 0;
    bool radarBefore = false;
    double highest = 0;
    // Steps of 0.1 s run until above 5200 ft, with at most 2000 steps so a stall cannot hang the
    // test. Between 3100 and 3400 ft the ND must show mode 2 at range 40.
    for (int i = 0; i < 2000 && Sim.Altitude < 5200; ++i) {
        Step(0.1);
        if (Settings.ShowRadar && !radarBefore) ++radarSwitches;
        radarBefore = Settings.ShowRadar;
        highest = std::max(highest, Sim.Altitude);
        if (Sim.Altitude > 3100 && Sim.Altitude < 3400) {
            EXPECT_EQ(Display.NDMode, 2);
            EXPECT_EQ(Display.NDRange, 40);
        }
    }
    EXPECT_GT(highest, 5000);
    EXPECT_EQ(radarSwitches, 1);
    EXPECT_EQ(Display.NDRange, 320);
    EXPECT_EQ(Display.EfisOptionBits, 1);
    EXPECT_DOUBLE_EQ(Sim.ApVerticalSpeed, 3000);
    EXPECT_DOUBLE_EQ(Sim.ApHeading, 330);
}

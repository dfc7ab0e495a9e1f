/*
 * Drives the flight-control step and its neighbours through the simulator-cycle fixture and checks
 * what they leave in Sim, SimFlags, TypeData and Ecam. The direct tests set Sim inputs and call
 * ShowDataFlightControls several times, because the step keeps state between calls, such as the
 * release count, the previous lever word and the flap timer; Advance moves the fixture's clock
 * between calls. The host-backed tests write words into the fake host and run the steps through
 * Cycle, or call SyncMirror before the step reads them.
 */
#include "app/cycle/flight_controls.h"

#include "core/state/type_data.h"
#include "simhost_cycle_fixture.h"

using FlightControls = SimhostCycle;

// The brake sets on the first set reading but needs a run of released readings to clear. 16384
// does not set it and counts as the second released reading after 32767. The seventh entry, the
// sixth released reading in a row, brings 0, and 65535 sets the brake again at once.
TEST_F(FlightControls, ParkingBrakeSetsAtOnceAndReleasesAfterSixReleasedReadings) {
    struct Reading {
        double word;
        int16_t set;
    } readings[] = {{32767, -1}, {0, -1}, {16384, -1}, {0, -1}, {0, -1},
                    {0, -1},     {0, 0},  {65535, -1}, {0, -1}};
    for (const Reading& r : readings) {
        Sim.fsControlsOut8 = r.word;
        ShowDataFlightControls();
        EXPECT_EQ(Sim.ParkBrakeSet, r.set) << r.word << " after " << Sim.ParkBrakeReleaseCount;
    }
}

TEST_F(FlightControls, FlapLeverChangeMovesForSixTenthsAndReloadsTheType) {
    Sim.fsControlsOut1 = 1;
    ShowDataFlightControls();
    Advance(1);
    ShowDataFlightControls();
    ShowDataFlightControls();
    ASSERT_FALSE(Sim.FlapsMoving);
    ASSERT_EQ(Sim.FlapLeverPos, 1);

    // The flag is cleared here, so the final check passes only if the settled lever asks for a
    // reload again.
    TypeData.TypeReload = false;
    Sim.fsControlsOut1 = 2;
    ShowDataFlightControls();
    EXPECT_TRUE(Sim.FlapsMoving);
    EXPECT_EQ(Sim.FlapsMoveDelta, 1);
    EXPECT_EQ(Sim.FlapLeverPos, 1);
    EXPECT_EQ(Sim.ControlsOut1Prev, 2);
    // A tenth of a second in, the lever already reads 2 while the flaps still move. After 0.7 s in
    // all, past the 0.6 s travel, the movement ends and the delta returns to 0.
    Advance(0.1);
    ShowDataFlightControls();
    EXPECT_EQ(Sim.FlapLeverPos, 2);
    EXPECT_TRUE(Sim.FlapsMoving);
    Advance(0.6);
    ShowDataFlightControls();
    EXPECT_FALSE(Sim.FlapsMoving);
    EXPECT_EQ(Sim.FlapsMoveDelta, 0);
    EXPECT_TRUE(TypeData.TypeReload);  // asked again once the lever has settled
}

TEST_F(FlightControls, RudderOnTheGroundComesFromThePedalsWhenTheInputIsZero) {
    ReadOffset(0x0C0A, 4);
    host_.setU16(0x0C0A, 65000);
    SyncMirror();
    Sim.OnGround = -1;
    ShowDataFlightControls();
    EXPECT_EQ(Sim.fsControlsOut5, 535);

    Sim.fsControlsOut5 = 100;  // an input of its own is kept
    ShowDataFlightControls();
    EXPECT_EQ(Sim.fsControlsOut5, 100);

    Sim.fsControlsOut5 = 0;  // the most negative word has no negation: the nearest is taken
    host_.setU32(0x0C0A, 0x80000000u);
    SyncMirror();
    ShowDataFlightControls();
    EXPECT_EQ(Sim.fsControlsOut5, 2147483647);
}

TEST_F(FlightControls, ThrottleBlockModeAndTemperatureLimits) {
    Subscribe(ShowDataControlsEngines);
    Subscribe(ShowDataBrakesThrottle);
    struct Case {
        uint16_t block;
        int16_t mode;
        int16_t temperature;  // degrees C in the simulator
        double shown;
    } cases[] = {{0x0302, 3, 70, 61}, {0x0C00, 2, -60, -51}, {0x0100, 1, 15, 15}};
    for (const Case& c : cases) {
        host_.setU16(0x5910, c.block);
        // The host word holds the temperature times 256. 70 °C shows as 61 and -60 as -51, while
        // 15 passes unchanged.
        host_.setI16(0x11D0, static_cast<int16_t>(c.temperature * 256));
        Cycle([] {
            ShowDataControlsEngines();
            ShowDataBrakesThrottle();
        });
        EXPECT_EQ(SimFlags.ExtThrottleMode, c.mode) << c.block;
        EXPECT_EQ(Sim.TotalAirTemp, c.shown) << c.temperature;
    }

    // From 1 to 2 in flight during a failure: the STATUS page is asked for.
    Ecam.AtaCode = 2100010;
    host_.setU16(0x5910, 0x0200);
    Cycle(ShowDataBrakesThrottle);
    EXPECT_TRUE(Ecam.StatusPageRequested);
}

TEST_F(FlightControls, AutobrakeFromTheBrakeCompanionAndControlInputLimit) {
    Subscribe(ShowDataControlsEngines);
    Subscribe(ShowDataBrakesThrottle);
    // The companion byte alone sets the autobrake, and 20000 on the control input still leaves the
    // output at 0.
    host_.setU8(0x2F80, 2);
    host_.setU16(0x0BDC, 20000);
    Cycle([] {
        ShowDataControlsEngines();
        ShowDataBrakesThrottle();
    });
    EXPECT_EQ(Sim.AutoBrake, 2);
    EXPECT_EQ(Sim.fsControlsInOut1, 0);

    // A value at this second offset takes over from the earlier byte, which still holds 2.
    host_.setU8(0x55B0, 4);
    Cycle([] {
        ShowDataControlsEngines();
        ShowDataBrakesThrottle();
    });
    EXPECT_EQ(Sim.AutoBrake, 4);
}

/*
 * Exercises the data-conditioning steps end to end through the CycleLink fixture. Each ShowData
 * step reads raw values from Sim, from the fixture's sim variables or from the fake host, and
 * leaves conditioned or held values behind. The tests call the steps in a fixed order and repeat
 * them, because several steps keep state between calls: the previous airspeed sample, the
 * frozen-position count and the eased displayed values. Host words are brought in with Prime or
 * Poll, and Advance moves the clock that timed behaviour such as the discrepancy stamp and the
 * alert repeat reads.
 */
#include "app/cycle/flight_data_conditioning.h"

#include <cmath>

#include "app/cycle/autopilot_values.h"
#include "core/sysvar_access.h"
#include "cycle_fixture.h"

namespace {

using E2eConditioning = CycleLink;

// One row of the sensor-failure table. The failure code, side, page and switch positions go in,
// and the raw values expected after the unreliable-airspeed and conditioning steps come out.
struct FailureCase {
    const char* what;
    int32_t ata;
    bool captain;
    int16_t page;
    double adr;     // ADR 1 and ADR 3 switches
    double sw;      // attitude-heading switch
    double ias;     // IasPollRaw after the unreliable-airspeed step (250 before)
    double offset;  // pitch and bank offset of the attitude failure
    double hdg;     // heading offset of the heading failure
};

}  // namespace

TEST_F(E2eConditioning, SensorFailuresByCodeSideSwitchAndPage) {
    const FailureCase cases[] = {
        {"unreliable 1, captain", 3400091, true, 1, 1, 0, 140, 0, 0},
        {"unreliable 1, first officer", 3400091, false, 1, 1, 0, 290, 0, 0},
        {"unreliable 2, captain", 3400092, true, 4, 1, 0, 280, 0, 0},
        {"unreliable 2, first officer", 3400092, false, 4, 1, 0, 190, 0, 0},
        {"unreliable 3", 3400093, false, 1, 1, 0, 200, 0, 0},
        {"page 7 replaces nothing", 3400091, true, 7, 1, 0, 250, 0, 0},
        {"ADR 1 and 3 off", 3400091, true, 1, 0, 0, 250, 0, 0},
        {"attitude, captain", 3400041, true, 1, 1, 0, 250, 8, 0},
        {"attitude, captain switched", 3400041, true, 1, 1, 1, 250, 0, 0},
        {"attitude, other side never", 3400041, false, 1, 1, 0, 250, 0, 0},
        {"attitude, first officer", 3400042, false, 1, 1, 1, 250, 8, 0},
        {"attitude, first officer switched", 3400042, false, 1, 1, 2, 250, 0, 0},
        {"heading, captain", 3400051, true, 1, 1, 2, 250, 0, 8},
        {"heading, first officer switched", 3400052, false, 1, 1, 2, 250, 0, 0},
        {"heading, first officer", 3400052, false, 1, 1, 0, 250, 0, 8},
    };
    // Every row starts from the same raw values, so a zero offset means the failure left that
    // value alone. Page 7 and ADR 1 and 3 off both keep 250, and the attitude-heading switch
    // position decides per row whether the failing side still sees its offset of 8.
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        Ecam.AtaCode = c.ata;
        Settings.CaptainSide = c.captain;
        Layout.Page = c.page;
        SetSimVar("adr1", c.adr);
        SetSimVar("adr3", c.adr);
        SetSimVar("atthdgswitch", c.sw);
        // These are reset before each row, because both steps change the raw values in place.
        Sim.IasPollRaw = 250;
        Sim.PitchRaw = Sim.BankRaw = 2;
        Sim.HeadingRaw = 100;
        ShowDataUnreliableAirspeed();
        ShowDataConditioning();
        EXPECT_EQ(Sim.IasPollRaw, c.ias);
        EXPECT_EQ(Sim.PitchRaw, 2 + c.offset);
        EXPECT_EQ(Sim.BankRaw, 2 + c.offset);
        EXPECT_EQ(Sim.HeadingRaw, 100 + c.hdg);
    }
}

TEST_F(E2eConditioning, UnreliableAirspeedAlertRepeatsAboutEvery5Point3Seconds) {
    Ecam.AtaCode = 3400091;
    SetSimVar("adr1", 1);
    // Three 1030 sounds in 12 s fit a repeat near 5.3 s: at the start, near 5.3 s and near 10.6 s,
    // with a fourth not due before about 15.9 s.
    for (int i = 0; i < 120; ++i) {  // 12 s in steps of 0.1 s
        ShowDataUnreliableAirspeed();
        ShowDataConditioning();
        Advance(0.1);
    }
    EXPECT_EQ(std::vector<int32_t>(Ecam.SoundQueue.begin(), Ecam.SoundQueue.end()),
              (std::vector<int32_t>{1030, 1030, 1030}));
    EXPECT_NEAR(Sim.IAS, 140, 1);
}

TEST_F(E2eConditioning, HeadingEasesTheShortWayThrough360) {
    // Raw 359 is 2 degrees behind 1 the short way, and a sixth of that gap takes 1 to about 0.667.
    // Later steps cross 0 and wrap to just under 360 rather than sweeping the long way round.
    Sim.Heading = 1;
    Sim.HeadingRaw = 359;
    ShowDataConditioning();
    EXPECT_NEAR(Sim.Heading, 1 - 2.0 / 6, 1e-5);
    double prev = Sim.Heading;
    for (int i = 0; i < 60; ++i) {
        Sim.HeadingRaw = 359;
        ShowDataConditioning();
        EXPECT_GT(Sim.Heading, 0);
        EXPECT_LE(Sim.Heading, 360);
        const double step = std::fabs(Sim.Heading - prev);
        EXPECT_TRUE(step < 1 || step > 359) << Sim.Heading;  // no jump other than the wrap
        prev = Sim.Heading;
    }
    EXPECT_NEAR(Sim.Heading, 359, 0.01);
}

TEST_F(E2eConditioning, DroppedSamplesAreHeldOnlyWhereTheyAreDropped) {
    struct Case {
        const char* what;
        int16_t onGround;
        int32_t failureCode;
        double sample;
        double held;
    } cases[] = {
        {"zero in the air is held", 0, 0, 0, 230},
        {"zero on the ground is taken", -1, 0, 0, 0},
        {"a real sample is taken", 0, 0, 180, 180},
        {"airspeed failure reads zero", 0, 10, 180, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from a held 230 taken in the air, then feeds its own sample.
        ResetMainCycle();
        Sim.OnGround = 0;
        Sim.IasPollRaw = 230;
        ShowDataAirspeedHold();
        Sim.OnGround = c.onGround;
        Ecam.FailureCode = c.failureCode;
        Sim.IasPollRaw = c.sample;
        ShowDataAirspeedHold();
        ShowDataVerticalSpeed();
        EXPECT_EQ(Sim.IasPollRaw, c.held);
    }
    // The last row leaves the sample at 0, so conditioning moves IAS an eighth of the way there:
    // 100 becomes 87.5.
    Sim.IAS = 100;
    ShowDataConditioning();
    EXPECT_EQ(Sim.IAS, 100 - 100.0 / 8);  // the shown airspeed decays toward 0
}

TEST_F(E2eConditioning, FiltersClipsAndHolds) {
    Sim.VerticalSpeed = 100;
    Sim.VerticalSpeedRaw = 2100;
    SimFlags.SimStateFlags = 2;  // paused: held
    ShowDataVerticalSpeed();
    EXPECT_EQ(Sim.VerticalSpeed, 100);
    SimFlags.SimStateFlags = 0;
    // Unpaused, the filter covers a twentieth of the 2000 gap to the raw 2100, so 100 becomes 200.
    ShowDataVerticalSpeed();
    EXPECT_EQ(Sim.VerticalSpeed, 200);
    Sim.OnGround = -1;
    Sim.VerticalSpeedRaw = -400;  // on the ground below 60, negative included
    ShowDataVerticalSpeed();
    EXPECT_EQ(Sim.VerticalSpeedRaw, 0);

    // Altitude is clipped at 65000 and IAS at 580.
    Sim.AltitudeRaw = 70000;
    ShowDataAltitudeClip();
    EXPECT_EQ(Sim.AltitudeRaw, 65000);
    Sim.IAS = 600;
    ShowDataAirspeedLimit();
    EXPECT_EQ(Sim.IAS, 580);

    // A TAS of 0 after a real one counts as dropped, and the previous 300 is kept.
    Sim.TAS = 300;
    ShowDataTrueAirspeedHold();
    Sim.TAS = 0;
    ShowDataTrueAirspeedHold();
    EXPECT_EQ(Sim.TAS, 300);

    Sim.IasPollRaw = 250;
    Sim.WindshearSimStart = 1;
    Sim.WindSpeed = 30;
    Sim.WindDir = 90;
    Sim.TrackTrue = 90;  // a pure headwind is lost whole
    // With the wind along the track, the 30 knots come off the 250 sample whole, leaving 220.
    // Conditioning then takes 200 plus (220 - 200) / 4, which is 205.
    ShowDataWindshearLoss();
    EXPECT_NEAR(Sim.IasPollRaw, 220, 1e-6);
    Sim.IAS = 200;
    ShowDataConditioning();
    EXPECT_NEAR(Sim.IAS, 205, 1e-6);  // eased by a quarter during the windshear
}

TEST_F(E2eConditioning, StateFlagsFromTheLinkAndThePosition) {
    Prime(ShowDataStateFlags);
    // The position 47.5, 8.5 leaves the flags at 0, while 0.5, 0.5 gives 2.
    Sim.Latitude = 47.5;
    Sim.Longitude = 8.5;
    ShowDataStateFlags();
    EXPECT_EQ(SimFlags.SimStateFlags, 0);
    Sim.Latitude = 0.5;
    Sim.Longitude = 0.5;
    ShowDataStateFlags();
    EXPECT_EQ(SimFlags.SimStateFlags, 2);

    // Poll brings the pause word in; while it is set the flags read 2 even at 47.5.
    host_.setU16(0x0264, 1);  // paused
    Poll();
    Sim.Latitude = 47.5;
    ShowDataStateFlags();
    EXPECT_EQ(SimFlags.SimStateFlags, 2);
    host_.setU16(0x0264, 0);
    Poll();

    // A position frozen in the air for more than ten cycles, on the simulator version 13.
    SimFlags.SimVersion13 = -1;
    Sim.Latitude = 47.7;
    // The first call moves the latitude away from 47.5 and counts nothing. The twelve unchanged
    // calls that follow count to 12, past the ten that set the flags to 2, and the next change of
    // latitude resets the count.
    for (int i = 0; i < 13; ++i) ShowDataStateFlags();
    EXPECT_EQ(Sim.FrozenCount, 12);
    EXPECT_EQ(SimFlags.SimStateFlags, 2);
    Sim.Latitude = 47.6;
    ShowDataStateFlags();
    EXPECT_EQ(Sim.FrozenCount, 0);
}

// The state-flag step has the poll fetch the switch group, so the standby ball's power word
// at 0x3101 reaches the program and follows the simulator both ways.
TEST_F(E2eConditioning, StandbyBallPowerWordArrivesThroughTheStateFlagStep) {
    auto steps = [] {
        ShowDataStateFlags();
        ShowDataIlsSlip();
    };
    for (int32_t word : {65536, 0, 65536}) {
        host_.setI32(0x3101, word);
        Prime(steps);
        steps();
        EXPECT_EQ(static_cast<int32_t>(Sim.AoARaw) & 65536, word) << word;
    }
}

TEST_F(E2eConditioning, AltitudeDiscrepancyAgainstTheOtherSide) {
    host_.setI32(0x0574, 3048);  // 10000 ft
    host_.setU16(0x552E, 16211);
    Prime(ShowDataOtherSideAltitude);
    ShowDataOtherSideAltitude();
    ASSERT_NEAR(Sim.OtherSideAltitude, 10000, 1);
    ASSERT_NE(Sim.CopilotBaro, 0);
    // Off the standard setting, a 300 ft gap is flagged and a 200 ft gap is not. On standard, 300
    // passes and 501 is flagged.
    struct Case {
        double own;
        int16_t std;
        int16_t discrepancy;
    } cases[] = {{Sim.OtherSideAltitude + 300, 0, -1},
                 {Sim.OtherSideAltitude + 300, -1, 0},
                 {Sim.OtherSideAltitude - 501, -1, -1},
                 {Sim.OtherSideAltitude + 200, 0, 0}};
    for (const Case& c : cases) {
        Sim.Altitude = c.own;
        SimFlags.BaroStd = c.std;
        Advance(1);
        ShowDataOtherSideAltitude();
        EXPECT_EQ(Sim.AltiDiscrepancy, c.discrepancy) << c.own << " std " << c.std;
        // The stamp equals the current clock exactly on the cycles that show no discrepancy.
        EXPECT_EQ(Sim.AltiDiscrepancyTime == now_, c.discrepancy == 0);
        EXPECT_EQ(Sim.Altitude, c.own);  // the captain keeps the own altitude
    }
    // On the first officer's side, the other side's altitude replaces the own one.
    Settings.CaptainSide = false;
    ShowDataOtherSideAltitude();
    EXPECT_EQ(Sim.Altitude, Sim.OtherSideAltitude);
}

TEST_F(E2eConditioning, ThrottlesWeightsAndAccelerations) {
    // Half of 16384 reads as 50 %, and the 0.5 acceleration shows as -30, sixty times over with
    // the sign turned.
    host_.setI16(0x0924, 16384 / 2);  // lever 2 at 50 %
    host_.setF64(0x3068, 0.5);        // body acceleration behind output 2
    Prime([] {
        ShowDataThrottlesWeights();
        ShowDataAccelerations();
    });
    ShowDataThrottlesWeights();
    ShowDataAccelerations();
    EXPECT_NEAR(Sim.Throttle2, 50, 0.01);
    EXPECT_NEAR(Sim.fsAccelOut2, -30, 1e-9);
    host_.setU16(0x3308, 1);  // an interface that has no accelerations
    Poll();
    ShowDataAccelerations();
    EXPECT_EQ(Sim.fsAccelOut2, 999);
}

/*
 * Checks how the cycle converts simulator values into Sim and Program fields. Most tests use the
 * SimhostCycle fixture: they subscribe a ShowData function, set offsets on host_, run Cycle and
 * compare the converted fields. The plausibility and update-counter checks call their functions
 * directly on Sim.
 */
#include "app/cycle/autopilot_values.h"

#include <cmath>

#include "simhost_cycle_fixture.h"

namespace {

// The dword at 0x07D4 (metres times 65536) that the link reads as this many whole feet.
uint32_t SelectedAltitudeWord(double feet) {
    // Feet become metres by dividing by 3.2808339595794678, then 16.16 fixed point by multiplying
    // by 65536; ceil rounds the word up rather than truncating.
    return static_cast<uint32_t>(std::ceil(feet / 3.2808339595794678 * 65536));
}

}  // namespace

TEST(AltitudePlausibility, AnAltitudeOutOfRangeReturnsToTheCycleStartAndClearsRadioHeight) {
    struct Case {
        double altitude, expected;
        bool radioCleared;
    } cases[] = {
        {72000, 3000, true}, {-1500, 3000, true}, {69000, 69000, false}, {-900, -900, false}};
    for (const Case& c : cases) {
        Sim = {};
        Sim.AltitudePrev = 3000;
        Sim.Altitude = c.altitude;
        Sim.RadioAlt = 40;
        Sim.RadioAltSmooth = 41;
        ShowDataAltitudePlausibility();
        EXPECT_EQ(Sim.Altitude, c.expected) << c.altitude;
        EXPECT_EQ(Sim.RadioAlt == 0 && Sim.RadioAltSmooth == 0, c.radioCleared) << c.altitude;
    }
}

using AutopilotValues = SimhostCycle;

TEST_F(AutopilotValues, SelectedAltitudeIsRoundedToHundredsHalvesToEven) {
    Subscribe(ShowDataAutopilot);
    struct Case {
        double feet, expected;
    } cases[] = {{12350, 12400}, {1250, 1200}, {12249, 12200}, {150000, 0}};
    for (const Case& c : cases) {
        host_.setU32(0x07D4, SelectedAltitudeWord(c.feet));
        Cycle(ShowDataAutopilot);
        EXPECT_EQ(Sim.ApAltitude, c.expected) << c.feet;
    }
}

TEST_F(AutopilotValues, HeadingAbove5000IsFoldedIntoWholeTurns) {
    Subscribe(ShowDataAutopilot);
    struct Case {
        double selected, expected;
    } cases[] = {{5400.4, 0}, {5410, 10}, {361, 361}};
    for (const Case& c : cases) {
        host_.setU32(0x07CC, static_cast<uint32_t>(std::lround(c.selected / 360.088 * 65536)));
        Cycle(ShowDataAutopilot);
        EXPECT_NEAR(Sim.ApHeading, c.expected, 0.01) << c.selected;
    }
}

TEST_F(AutopilotValues, CompanionModeWordEngagesTheAutopilotAndTheGroundBitSetsOnGround) {
    Subscribe(ShowDataAutopilot);
    host_.setU16(0x0366, 1);
    SimFlags.ApModeBits = 0x1000;
    Cycle(ShowDataAutopilot);
    EXPECT_EQ(Sim.ApMaster, 0);
    EXPECT_EQ(Sim.OnGround, -1);

    host_.setU16(0x0366, 0);
    SimFlags.ApModeBits = 0x3000;
    Cycle(ShowDataAutopilot);
    EXPECT_EQ(Sim.ApMaster, 1);
    EXPECT_EQ(Sim.OnGround, 0);
}

TEST_F(AutopilotValues, AltitudeAbove65000IsLimitedAndAbove100000Dropped) {
    Subscribe(ShowDataAutopilot);
    Sim.Altitude = 80000;
    Cycle(ShowDataAutopilot);
    EXPECT_EQ(Sim.Altitude, 65000);

    Sim.Altitude = 120000;
    Sim.RadioAlt = 500;
    Cycle(ShowDataAutopilot);
    EXPECT_EQ(Sim.Altitude, 0);
    EXPECT_EQ(Sim.RadioAlt, 0);
}

using AttitudeExtras = SimhostCycle;

TEST_F(AttitudeExtras, SlipByteIsSignedAndLimited) {
    Subscribe(ShowDataIlsSlip);
    struct Case {
        uint8_t byte;
        double expected;
    } cases[] = {{200, -56}, {127, 127}, {128, -127}, {10, 10}};
    for (const Case& c : cases) {
        host_.setU8(0x036E, c.byte);
        Cycle(ShowDataIlsSlip);
        EXPECT_EQ(Sim.SlipBall, c.expected) << int(c.byte);
    }
}

TEST_F(AttitudeExtras, LoadFactorFrameRateAndGpsAltitude) {
    Subscribe(ShowDataAltitudeExtras);
    struct Case {
        uint16_t word;
        double g;
    } cases[] = {{625, 1.0}, {65000, -536.0 / 625}, {0, 0}};
    for (const Case& c : cases) {
        host_.setU16(0x11BA, c.word);
        Cycle(ShowDataAltitudeExtras);
        EXPECT_NEAR(Sim.fsAnglesExOut4, c.g, 1e-9) << c.word;
    }

    host_.setU16(0x0274, 1023);
    host_.setI32(0x0574, 1000);  // metres
    Sim.Altitude = 3000;
    Cycle(ShowDataAltitudeExtras);
    EXPECT_DOUBLE_EQ(Program.SimFrameRate, 32);
    // 1000 m is about 3281 ft, and the GPS altitude moves one sixth of the way there from its
    // previous 0.
    EXPECT_NEAR(Sim.AltitudeGps, 3281.0 / 6, 0.01);  // one sixth of the way from 0

    host_.setI32(0x0574, 20000);  // above 50000 ft the easing starts from the altitude
    Cycle(ShowDataAltitudeExtras);
    // 20000 m is about 65620 ft, so the sixth is taken from Sim.Altitude 3000 instead.
    EXPECT_NEAR(Sim.AltitudeGps, 3000 + (65620 - 3000) / 6.0, 0.01);
}

TEST_F(AttitudeExtras, LocaliserCourseIsNormalisedAndFreshDataIsCounted) {
    Subscribe(ShowDataIlsSlip);
    host_.setU16(0x0870, 0x4000);  // 90 degrees + 180
    Cycle(ShowDataIlsSlip);
    // 0x4000 is a quarter turn, 90 degrees, which plus 180 gives 270; 0xC000 gives 450, which
    // wraps to 90.
    EXPECT_NEAR(Sim.IlsCourse, 270, 1e-9);
    host_.setU16(0x0870, 0xC000);  // 270 + 180 = 450
    Cycle(ShowDataIlsSlip);
    EXPECT_NEAR(Sim.IlsCourse, 90, 1e-9);

    Program.SimFrameRate = 30;
    Sim.Latitude = 47;
    ShowDataUpdateCounter();
    ShowDataUpdateCounter();
    // A second call with an unchanged latitude adds nothing; only the changed latitude counts
    // again.
    EXPECT_EQ(Program.DataCount, 1);
    Sim.Latitude = 47.001;
    ShowDataUpdateCounter();
    EXPECT_EQ(Program.DataCount, 2);
}

#include "app/cycle/radio_navigation.h"

#include <cmath>

#include "app/cycle/wind_and_track.h"
#include "core/uniform_random.h"
#include "simhost_cycle_fixture.h"

namespace {

// The word of a radial or bearing of the radio block, 0.005493298 degrees a unit.
uint16_t AngleWord(double degrees) {
    return static_cast<uint16_t>(std::lround(degrees / 0.005493298));
}

// Four DME characters packed into a number, the first in the lowest byte.
uint32_t PackedDme(const char (&text)[5]) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(text[i]);
    return v;
}

}  // namespace

using RadioNavigation = SimhostCycle;

// The DME distances computed from the navaid database stand while the simulator, which has
// no station for the tuned frequency, reports none.
TEST_F(RadioNavigation, ComputedDmeDistancesHoldWhileTheSimulatorReportsNone) {
    struct Case {
        const char* what;
        bool searching;
        uint32_t nav1, nav2;  // the words at 0x0C29 and 0x0C33
        uint32_t dme1, dme2;
    } cases[] = {
        {"computed, simulator silent", true, 0, 0, PackedDme("03.5"), PackedDme("07.0")},
        {"computed, simulator reports", true, PackedDme("12.3"), PackedDme("45.6"),
         PackedDme("12.3"), PackedDme("45.6")},
        {"simulator's own stations", false, 0, 0, 0, 0},
    };
    Subscribe(ShowDataRadioNav);
    for (const Case& c : cases) {
        host_.setU32(0x0C29, c.nav1);
        host_.setU32(0x0C33, c.nav2);
        SimFlags.NavSearchEnabled = c.searching ? -1 : 0;
        Radio.fsNavsOut5 = PackedDme("03.5");  // as the navaid bearings step computed them
        Radio.Nav2Var = PackedDme("07.0");
        Cycle(ShowDataRadioNav);
        EXPECT_EQ(static_cast<uint32_t>(Radio.fsNavsOut5), c.dme1) << c.what;
        EXPECT_EQ(static_cast<uint32_t>(Radio.Nav2Var), c.dme2) << c.what;
    }
}

TEST_F(RadioNavigation, RadialsAndBearingsTurnTheShortWayByOneEighth) {
    Subscribe(ShowDataRadioNav);
    host_.setU16(0x0C50, AngleWord(350));
    host_.setU8(0x0C4B, 1);  // TO
    host_.setU16(0x0C6A, AngleWord(100));
    Radio.fsNavsOut6 = 10;
    Radio.fsNavsOut14 = 50;
    Radio.AdfBearing = 90;
    Cycle(ShowDataRadioNav);
    EXPECT_NEAR(Radio.NavVar1, 350, 0.01);
    EXPECT_NEAR(Radio.fsNavsOut6, 7.5, 0.01);
    EXPECT_EQ(Radio.fsNavsOut14, 50);  // NAV2 without TO/FROM flag is not eased
    EXPECT_NEAR(Radio.AdfBearing, 91.25, 0.01);
}

TEST_F(RadioNavigation, AltimeterSelectionIsWrittenOnceThenFollowsTheSimulator) {
    Subscribe(ShowDataRadioNav);
    host_.setU16(0x0330, 16211);
    Cycle(ShowDataRadioNav);
    EXPECT_NEAR(Display.BaroSelected, 29.92, 0.001);  // taken from the simulator

    Display.BaroSelected = 29.92;
    Display.BaroWritten = 30.01;  // changed by a key
    host_.setU16(0x0330, 16300);
    Cycle(ShowDataRadioNav);
    Flush();
    EXPECT_EQ(host_.u16(0x0330), 16211);
    EXPECT_EQ(Display.BaroWritten, 29.92);

    host_.setU16(0x0330, 16300);  // changed in the simulator: the selection follows
    Cycle(ShowDataRadioNav);
    Cycle(ShowDataRadioNav);
    EXPECT_NEAR(Display.BaroSelected, 16300 / 16.0 * 0.000986972 * 29.92, 1e-6);
    EXPECT_EQ(host_.u16(0x0330), 16300);
}

TEST_F(RadioNavigation, RadioAltitudeZeroHighUpTakesTheAltitudeAndIsEased) {
    Subscribe(ShowDataRadioNav);
    struct Case {
        double altitude, radio, smooth;
    } cases[] = {{12000, 12000, 1200}, {8000, 0, 0}};
    for (const Case& c : cases) {
        Radio = {};
        Sim.Altitude = c.altitude;
        Sim.RadioAlt = 0;
        Cycle(ShowDataRadioNav);
        EXPECT_EQ(Sim.RadioAlt, c.radio) << c.altitude;
        EXPECT_NEAR(Sim.RadioAltSmooth, c.smooth, 1e-9) << c.altitude;
    }
}

TEST_F(RadioNavigation, WindshearWarningAbove50FtForFiveSecondsNeverOnTheFirstReadings) {
    Subscribe(ShowDataRadioNav);
    host_.setU16(0x0E90, 25);
    Sim.RadioAlt = 2000;
    Radio.RadioAltFilter = 2000;
    Cycle(ShowDataRadioNav);  // the first reading after connection
    Cycle(ShowDataRadioNav);
    EXPECT_EQ(Sim.WindSpeed, 25);
    EXPECT_EQ(Radio.Windshear, 0);

    struct Case {
        double height;
        int16_t warning;
    } cases[] = {{40, 0}, {60, 1}};
    for (const Case& c : cases) {
        Radio.Windshear = 0;
        Sim.RadioAlt = c.height;
        Radio.RadioAltFilter = c.height;
        host_.setU16(0x0E90, 10);
        Cycle(ShowDataRadioNav);
        host_.setU16(0x0E90, 18);
        Radio.WindshearTime = 0;
        Cycle(ShowDataRadioNav);
        EXPECT_NE(Radio.WindshearTime, 0) << c.height;
        EXPECT_EQ(Radio.Windshear, c.warning) << c.height;
    }
    now_ += 4.8;
    Cycle(ShowDataRadioNav);
    EXPECT_EQ(Radio.Windshear, 1);
    now_ += 0.3;
    Cycle(ShowDataRadioNav);
    EXPECT_EQ(Radio.Windshear, 0);
}

TEST_F(RadioNavigation, ReconnectionStartsTheWindshearBaselineAgain) {
    Subscribe(ShowDataRadioNav);
    Sim.RadioAlt = 2000;
    Radio.RadioAltFilter = 2000;
    host_.setU16(0x0E90, 10);
    Cycle(ShowDataRadioNav);
    Cycle(ShowDataRadioNav);
    ForgetWindReading();
    host_.setU16(0x0E90, 30);
    Cycle(ShowDataRadioNav);
    Cycle(ShowDataRadioNav);
    EXPECT_EQ(Radio.Windshear, 0);
    EXPECT_EQ(Sim.WindSpeed, 30);
}

TEST_F(RadioNavigation, SimulatedWindIsPublishedByTheCaptainAndTakenByTheFirstOfficer) {
    Subscribe(ShowDataRadioNav);
    // What the captain side draws with the test's seed.
    SeedUniformRandom(3);
    const double period = 2 * UniformRandom() + 0.5;
    const double dir = 60 * UniformRandom() - 30 + 180;
    const double speed = 10 * UniformRandom() + 17;
    SeedUniformRandom(3);

    Sim.WindshearSimStart = now_ - 6;  // running for longer than the first period of 5 s
    Radio.Windshear = 1;
    Radio.WindshearTime = now_;
    Cycle(ShowDataRadioNav);
    Flush();
    const int32_t word = 1000 * int32_t(std::floor(speed)) + int32_t(std::floor(dir));
    EXPECT_EQ(host_.i32(0x5950), word);
    EXPECT_NEAR(Radio.WindshearPeriod, period, 1e-6);
    EXPECT_NEAR(Sim.WindSpeed, speed / 4, 1e-9);
    EXPECT_NEAR(Sim.WindDir, dir / 4, 1e-9);

    // The first-officer instance reads the same word back after a second.
    const double captainStart = Sim.WindshearSimStart;
    Radio = {};
    Sim.WindSpeed = 0;
    Sim.WindDir = 0;
    Settings.CaptainSide = false;
    Radio.Windshear = 1;
    Radio.WindshearTime = now_;
    Sim.WindshearSimStart = captainStart;
    now_ += 1.1;
    Cycle(ShowDataRadioNav);
    EXPECT_EQ(Radio.WindshearTargetSpeed, std::floor(speed));
    EXPECT_EQ(Radio.WindshearTargetDir, std::floor(dir));
    EXPECT_NEAR(Sim.WindSpeed, std::floor(speed) / 4, 1e-9);
}

TEST_F(RadioNavigation, TrackFlightPathAngleAndAirspeedFloor) {
    Subscribe(ShowDataRadioNav);
    Settings.MinIAS = 30;
    Sim.IAS = 0;
    Sim.Heading = 90;
    Sim.Latitude = 47;
    Sim.Longitude = 8;
    Sim.AltitudeRaw = 1000;
    Cycle(ShowDataRadioNav, 1.5);
    EXPECT_EQ(Sim.IAS, 30);
    EXPECT_EQ(Radio.IASSample, 0);
    EXPECT_EQ(Sim.TrackTrue, 90);  // below 70 ft the track is the heading

    // One nautical mile north while climbing 607.6 ft: about 5.7 degrees.
    Sim.Latitude = 47 + 1.0 / 60;
    Sim.AltitudeRaw = 1607.6;
    Cycle(ShowDataRadioNav, 1.5);
    EXPECT_NEAR(Radio.FlightPathAngle, std::atan(0.1) * 180 / M_PI, 0.05);
    EXPECT_NEAR(Radio.TrackFromPos, 360, 0.01);

    // Paused: the angle of the sample before holds and the sample is tried every cycle.
    const double held = Radio.FpaPrev;
    const double sampleTime = Radio.FpaTime;
    Cycle(ShowDataRadioNav, 1.5);
    Cycle(ShowDataRadioNav, 1.5);
    EXPECT_EQ(Radio.FlightPathAngle, held);
    EXPECT_EQ(Radio.FpaTime, sampleTime);
}

TEST_F(RadioNavigation, SystemVariableStartsAndStopsTheSimulatedWindshear) {
    Subscribe(ShowDataRadioNav);
    SetSimVar("windshearsim", 1);
    Cycle(ShowDataRadioNav);
    EXPECT_EQ(Radio.Windshear, 1);
    EXPECT_NE(Sim.WindshearSimStart, 0);

    SetSimVar("windshearsim", 0);
    Advance(5.1);
    Cycle(ShowDataRadioNav);  // the warning ends 5 s after its trigger
    Cycle(ShowDataRadioNav);  // and with the variable off the simulation stops
    EXPECT_EQ(Radio.Windshear, 0);
    EXPECT_EQ(Sim.WindshearSimStart, 0);
}

TEST(TrackAndFlightPath, TheNdTrackFollowsTheHeadingPlusTheSmoothedDrift) {
    Sim = {};
    Radio = {};
    Sim.Heading = 355;
    Sim.RadioAltSmooth = 5000;
    Radio.DriftSmooth = 10;
    Radio.DriftRaw = 10;
    TrackAndFlightPath();
    EXPECT_NEAR(Sim.MagTrackSmooth, 5, 0.5);  // past north: the drift eases toward 0
    EXPECT_EQ(Sim.MagTrackSmooth, Sim.HeadingCopy);
}

// The track the ND shows comes from the heading while the aircraft is too slow for a
// track, and from positions only once two real positions were sampled.
TEST(TrackAndFlightPath, TrackOfASlowOrJustStartedAircraftIsTheHeading) {
    struct Case {
        const char* what;
        double groundSpeed;
        bool moved;       // 1 NM north between the two samples
        bool noPosition;  // the first sample finds no position yet (0 N 0 E)
        double track;
    } cases[] = {
        {"at rest in the air, engines stopped", 0, false, false, 70},
        {"slow, moving north", 20, true, false, 70},
        {"flying north on positions", 250, true, false, 360},
        {"first sample before a position exists", 250, false, true, 70},
    };
    for (const Case& c : cases) {
        double now = 100;
        SetMonotonicClock([&] { return now; });
        Sim = {};
        Radio = {};
        SimFlags = {};
        SimFlags.EngineOut = -1;  // the track from positions
        Sim.Heading = 80;
        Sim.MagVarNeg = 10;  // true heading 70
        Sim.RadioAltSmooth = 5000;
        Sim.GroundSpeed = c.groundSpeed;
        if (!c.noPosition) {
            Sim.Latitude = 34;
            Sim.Longitude = -118.4;
        }
        TrackAndFlightPath();
        now += 1.5;
        Sim.Latitude = 34 + (c.moved ? 1.0 / 60 : 0);
        Sim.Longitude = -118.4;
        TrackAndFlightPath();
        now += 1.5;
        TrackAndFlightPath();
        SetMonotonicClock(nullptr);
        EXPECT_NEAR(Sim.TrackTrue, c.track, 0.01) << c.what;
    }
}

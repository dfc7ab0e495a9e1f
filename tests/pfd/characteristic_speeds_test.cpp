// The characteristic speeds as tables: flap rows and configuration texts, the low-speed
// formulas below and above 20000 ft, green dot, smoothing, published speeds and alerts.
#include "pfd/characteristic_speeds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/clock.h"
#include "core/fake_link.h"
#include "core/state/auto_flight.h"
#include "core/state/cdu_data.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/pfd_tapes.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "speed_fixture.h"

namespace {

// Copies the sound queue into a vector so a test can compare the whole queue, order included, in
// one EXPECT_EQ.
std::vector<int32_t> Queued() {
    return {Ecam.SoundQueue.begin(), Ecam.SoundQueue.end()};
}

// Every test starts from cleared shared records and the A320 flap table, with time read from the
// fixture's own `now`, so a test moves time simply by adding seconds to `now` between calls.
class CharacteristicSpeeds : public ::testing::Test {
  protected:
    void SetUp() override {
        Sim = {};
        SimFlags = {};
        Settings = {};
        Display = {};
        TypeData = {};
        CduData = {};
        PfdTapes = {};
        Ecam = {};
        Systems = {};
        AutoFlight = {};
        UseA320FlapTable();
        // The clock captures this fixture; TearDown removes it, so a later test never reads the
        // `now` of a fixture that no longer exists.
        SetMonotonicClock([this] { return now; });
    }
    void TearDown() override { SetMonotonicClock(nullptr); }

    // Sets the lever, then runs the lever step before the row step; the tests read the row's
    // results only after both have run.
    void flapRow(double lever) {
        SetFlapLever(lever);
        SpeedsFlapLever();
        SpeedsFlapRow();
    }
    // Gives the values written at one offset in write order, so a test checks both the value and
    // how many times it was written.
    std::vector<double> writesAt(int32_t offset) const {
        std::vector<double> values;
        for (const auto& w : link.writes)
            if (w.offset == offset) values.push_back(w.value);
        return values;
    }
    // Cruise-like flight at `altitude` and `ias`, clean, some time after lift-off.
    void InFlight(double altitude, double ias) {
        Sim.Altitude = altitude;
        Sim.IAS = ias;
        Sim.RadioAltSmooth = 2500;
        PfdTapes.AirborneSince = now - 60;
        flapRow(0);
        SpeedsFrameStart();
    }

    // Starting time in seconds; the tests add to it between calls to make the frame factor and the
    // alert timers run.
    double now = 500;
    // Its writes list records what the speeds publish; writesAt reads it.
    FakeLink link;
};

}  // namespace

// A lever between two rows takes the higher one: 5 and 8 both give row 2, " 1", FS 173, VMAX 230.
TEST_F(CharacteristicSpeeds, LeverFindsTheFirstRowNotBelowIt) {
    struct Case {
        double lever;
        int row;
        const char* text;
        double fs, vmax, vfeNext;
    };
    // At lever 40, row 6, VMAX and the next VFE are both 177.
    const Case cases[] = {
        {0, 1, "UP", 0, 350, 230},     {5, 2, " 1", 173, 230, 215},  {8, 2, " 1", 173, 230, 215},
        {16, 3, " 11", 173, 215, 200}, {24, 4, " 2", 137, 200, 185}, {40, 6, " 4", 137, 177, 177},
    };
    for (const Case& c : cases) {
        flapRow(c.lever);
        EXPECT_EQ(PfdTapes.FlapRow, c.row) << c.lever;
        EXPECT_EQ(Display.FlapConfigText, c.text) << c.lever;
        EXPECT_EQ(PfdTapes.FSSpeed, c.fs) << c.lever;
        EXPECT_EQ(PfdTapes.VMaxSpeed, c.vmax) << c.lever;
        EXPECT_EQ(PfdTapes.VfeNext, c.vfeNext) << c.lever;
    }
}

// A non-zero external index chooses the row instead of the lever, except where the comment below
// lets the lever choose between rows 2 and 3.
TEST_F(CharacteristicSpeeds, ExternalFlapIndexPicksItsRowsAndLimits) {
    struct Case {
        int m;
        double lever;
        int row;
        double vmax, vfeNext;
    };
    // m 1: rows 1 and 2; m 2: row 3 for a 1+F lever row, else 2, and row 4; m 3: m+1, m+2.
    const Case cases[] = {{1, 0, 1, 350, 230},
                          {2, 16, 3, 215, 200},
                          {2, 8, 2, 230, 200},
                          {3, 0, 3, 200, 185},
                          {4, 0, 4, 185, 177}};
    for (const Case& c : cases) {
        SimFlags.ExtThrottleMode = static_cast<int16_t>(c.m);
        flapRow(c.lever);
        EXPECT_EQ(PfdTapes.FlapRow, c.row) << c.m << " " << c.lever;
        EXPECT_EQ(PfdTapes.VMaxSpeed, c.vmax) << c.m << " " << c.lever;
        EXPECT_EQ(PfdTapes.VfeNext, c.vfeNext) << c.m << " " << c.lever;
    }
}

// The earlier values must survive an index with no table entries: row 3, stall speed 112 and VMAX
// 200 stay, for 12 and for -1 alike.
TEST_F(CharacteristicSpeeds, AnIndexOutsideTheTablesKeepsTheLastValidRow) {
    SimFlags.ExtThrottleMode = 3;
    flapRow(0);
    // Set before the frame start, so the current stall speed is taken from entry 3 while index 3
    // is valid.
    TypeData.VssByFlap[3] = 112;
    SpeedsFrameStart();
    SimFlags.ExtThrottleMode = 12;  // rows 12 to 14 and stall entry 12 do not exist
    EXPECT_NO_THROW(SpeedsFrameStart());
    EXPECT_NO_THROW(flapRow(0));
    EXPECT_EQ(PfdTapes.FlapRow, 3);
    EXPECT_EQ(TypeData.VssCurrent, 112);
    EXPECT_EQ(PfdTapes.VMaxSpeed, 200);
    SimFlags.ExtThrottleMode = -1;
    EXPECT_NO_THROW(flapRow(0));
    EXPECT_EQ(PfdTapes.FlapRow, 3);
}

// The FS speed steps at the threshold: 132276 lb keeps 173, one pound more gives 186, and 154324
// lb gives 196.
TEST_F(CharacteristicSpeeds, WeightAddsKnotsToTheFsSpeedFromTheThreshold) {
    for (auto [weight, fs] : {std::pair{132276.0, 173.0}, {132277.0, 186.0}, {154324.0, 196.0}}) {
        flapRow(8);
        Sim.GrossWeightShown = weight;
        SpeedsLowSpeeds();
        EXPECT_EQ(PfdTapes.FSSpeed, fs) << weight;
    }
}

// At 19990 ft B = 120 + 0.035 × 19.99² − 10 ≈ 123.99 and VLS = B × 1.28 ≈ 158.70; at 20010 ft the
// −10 and the factor go, B2 ≈ 134.01 and VLS = B2 + 4 ≈ 138.01.
TEST_F(CharacteristicSpeeds, LowSpeedFormulaChangesAt20000Feet) {
    TypeData.VssCurrent = 120;
    InFlight(19990, 200);
    Sim.IAS = 150;  // near enough to MinSpeed + 36 for the in-flight speeds
    SpeedsLowSpeeds();
    const double B = 120 + 0.035 * std::pow(19.99, 2) - 10;
    EXPECT_NEAR(PfdTapes.VLS, B * 1.28, 1e-9);
    EXPECT_NEAR(PfdTapes.VAlphaMax, 120 + (B * 1.28 - 120) / 4, 1e-9);
    EXPECT_NEAR(PfdTapes.VAlphaProt, 120 + 0.75 * (B * 1.28 - 120), 1e-9);

    InFlight(20010, 150);
    SpeedsLowSpeeds();
    const double B2 = 120 + 0.035 * std::pow(20.01, 2);
    EXPECT_NEAR(PfdTapes.VLS, B2 + 4, 1e-9);
    EXPECT_NEAR(PfdTapes.VAlphaMax, B2 + 4, 1e-9);
    EXPECT_NEAR(PfdTapes.VAlphaProt, B2 + 12, 1e-9);
    EXPECT_NEAR(PfdTapes.VlsDrawn, B2 + 18, 1e-9);
}

TEST_F(CharacteristicSpeeds, GreenDotByTypeWeightAndAltitude) {
    struct Case {
        const char* type;
        double weight, altitude, vls;
        int16_t dot;
    };
    const Case cases[] = {
        {"A320", 143300, 10000, 0, 215},      // 2 W + 85 with W = 65 t
        {"A330-300", 396832, 10000, 0, 215},  // 0.6 W + 107, W = 180 t
        {"A340-600", 396832, 10000, 0, 223},  // 0.6 W + 115
        {"A320", 143300, 30000, 0, 225},      // + 10 above 20000 ft
        {"A320", 143300, 10000, 230, 235},    // below VLS: VLS + 5
        {"A320", 0, 10000, 0, 170},           // below 101: 170
    };
    // VLS is set for each case because a green dot below VLS is raised to VLS + 5.
    for (const Case& c : cases) {
        TypeData.AircraftType = c.type;
        Sim.GrossWeightShown = c.weight;
        Sim.Altitude = c.altitude;
        PfdTapes.VLS = c.vls;
        SpeedsGreenDotAndPublish();
        EXPECT_EQ(PfdTapes.GreenDotSpeed, c.dot) << c.type << " " << c.weight << " " << c.altitude;
    }
}

// The second call adds no write; values are rounded before writing, 131.4 to 131 and 120.6 to 121.
TEST_F(CharacteristicSpeeds, PublishedSpeedsAreWrittenOnceEachOnTheCaptainSideOnly) {
    PfdTapes.VlsDrawn = 131.4;
    PfdTapes.VAlphaProtShown = 120.6;
    PfdTapes.VMaxWritten = 350;
    Sim.GrossWeightShown = 143300;
    SpeedsGreenDotAndPublish();
    SpeedsGreenDotAndPublish();
    EXPECT_EQ(writesAt(0x550A), std::vector<double>{131});
    EXPECT_EQ(writesAt(0x550C), std::vector<double>{350});
    EXPECT_EQ(writesAt(0x5518), std::vector<double>{215});
    EXPECT_EQ(writesAt(0x5508), std::vector<double>{121});

    // On the first officer's side the speed is still computed into the CDU value but nothing
    // reaches the link.
    link.writes.clear();
    PfdTapes = {};
    Settings.CaptainSide = false;
    PfdTapes.VlsDrawn = 131.4;
    SpeedsGreenDotAndPublish();
    EXPECT_TRUE(link.writes.empty());
    EXPECT_EQ(PfdTapes.qoCDUValuesOut1, 131) << "still computed";

    TypeData.AircraftType.clear();
    Settings.CaptainSide = true;
    SpeedsGreenDotAndPublish();
    EXPECT_TRUE(link.writes.empty()) << "no type, no published speeds";
}

// The first call only starts the frame clock; then 1 s gives 1 kt (the per-frame cap), 0.1 s gives
// 0.3 kt (3 kt a second), and within 5 kt a gap of 4 closes by 4 / 20 = 0.2.
TEST_F(CharacteristicSpeeds, ShownAlphaProtectionMovesThreeKnotsASecondThenEases) {
    TypeData.VssCurrent = 120;
    InFlight(5000, 150);
    PfdTapes.VAlphaProtShown = 100;
    SpeedsLowSpeeds();  // first frame: frame factor 0
    const double target = PfdTapes.VAlphaProt;
    // The gap must exceed 20 kt so that the rate cap, not the easing, sets the first steps.
    ASSERT_GT(target - 100, 20);
    now += 1.0;  // one second later: capped at 1 kt per frame
    SpeedsLowSpeeds();
    EXPECT_NEAR(PfdTapes.VAlphaProtShown, 101, 1e-9);
    now += 0.1;  // 100 ms: 0.3 kt
    SpeedsLowSpeeds();
    EXPECT_NEAR(PfdTapes.VAlphaProtShown, 101.3, 1e-9);
    PfdTapes.VAlphaProtShown = target - 4;  // within 5 kt: a twentieth of the gap
    SpeedsLowSpeeds();
    EXPECT_NEAR(PfdTapes.VAlphaProtShown, target - 4 + 0.2, 1e-9);
}

// On the ground with a companion value present, one zero goes to 0x551C and the shown low speeds
// restart from 0.
TEST_F(CharacteristicSpeeds, GroundWithCompanionAlphaProtWritesZeroAndRestarts) {
    Sim.OnGround = -1;
    Sim.qoCDUValuesOut5 = 125;
    PfdTapes.VlsShown = PfdTapes.VAlphaMaxShown = PfdTapes.VAlphaProtShown = 130;
    flapRow(0);
    SpeedsFrameStart();
    SpeedsLowSpeeds();
    EXPECT_EQ(writesAt(0x551C), std::vector<double>{0});
    EXPECT_EQ(PfdTapes.VlsShown, 0);
    EXPECT_EQ(PfdTapes.VAlphaMaxShown, 0);
}

// With IAS 150 below the shown VLS 160, sound 1030 is queued; 5 s later it is not repeated, 5.5 s
// later it is, and once NormalLaw is set no further alert is queued.
TEST_F(CharacteristicSpeeds, StallAlertOutsideNormalLawOnceEvery5Point3Seconds) {
    SimFlags.FbwValue = 1;
    TypeData.VssCurrent = 120;
    InFlight(5000, 150);
    PfdTapes.VlsShown = 160;
    Sim.IAS = 150;
    SpeedsLowSpeeds();
    EXPECT_EQ(Queued(), (std::vector<int32_t>{1030}));
    now += 5;
    SpeedsLowSpeeds();
    EXPECT_EQ(Queued(), (std::vector<int32_t>{1030}));
    now += 0.5;
    SpeedsLowSpeeds();
    EXPECT_EQ(Queued(), (std::vector<int32_t>{1030, 1030}));
    AutoFlight.NormalLaw = -1;
    now += 10;
    SpeedsLowSpeeds();
    EXPECT_EQ(Queued(), (std::vector<int32_t>{1030, 1030}));
}

// Failure code 20 latches 100000 plus the flap position, 104096; moving the flaps queues 1010 only
// once over two calls and locks the flaps until the code clears.
TEST_F(CharacteristicSpeeds, FlapLockSoundsOnceWhenTheFlapsMove) {
    Ecam.FailureCode = 20;
    Sim.fsControlsOut1 = 4096;
    SpeedsFlapLock();
    EXPECT_EQ(PfdTapes.FlapLockLatch, 104096);
    Sim.fsControlsOut1 = 5000;
    SpeedsFlapLock();
    SpeedsFlapLock();
    EXPECT_EQ(Queued(), (std::vector<int32_t>{1010}));
    EXPECT_TRUE(Ecam.FlapsLocked);
    Ecam.FailureCode = 0;
    SpeedsFlapLock();
    EXPECT_FALSE(Ecam.FlapsLocked);
}

// A lock already set with no failure code is left set by the flap-lock step.
TEST_F(CharacteristicSpeeds, FlapLockOfTheWarningsOutlivesTheSpeedScale) {
    Ecam.FlapsLocked = -1;  // latched by the failure logic, not by this failure
    SpeedsFlapLock();
    SpeedsFlapLock();
    EXPECT_TRUE(Ecam.FlapsLocked);
}

// Row 2 shows the letter S; the clean row shows none. The Mach limit is IAS / Mach × 0.82: 300 /
// 0.8 × 0.82 = 307.5, written and shown alike, with the tape top at 360.
TEST_F(CharacteristicSpeeds, FsLetterAndMachLimit) {
    Sim.RadioAltSmooth = 1000;
    Sim.Altitude = 5000;
    flapRow(8);
    EXPECT_TRUE(SpeedsFsLetter());
    EXPECT_EQ(PfdTapes.FSLetter, "S");
    flapRow(0);
    SpeedsFsLetter();
    EXPECT_EQ(PfdTapes.FSLetter, "") << "no letter for UP";
    flapRow(0);
    Sim.IAS = 300;
    Sim.Mach = 0.8;
    SpeedsMaximum();
    EXPECT_NEAR(PfdTapes.VMaxWritten, 300 / 0.8 * 0.82, 1e-9);
    EXPECT_NEAR(PfdTapes.VMaxSpeed, 300 / 0.8 * 0.82, 1e-9);
    EXPECT_EQ(PfdTapes.VMaxTop, 360);
}

// Scales and readout texts of the engine dials and the arc gauge, the E/WD thrust-limit
// mode and bleed memo, and the landing elevation of the CRUISE page.
#include <gtest/gtest.h>

#include <cmath>

#include "core/state/plan_state.h"
#include "ecam/ewd/engine_dials.h"
#include "ecam/ewd/engine_display.h"
#include "ecam/sd/cruise_page.h"
#include "ecam/sd/engine_arc_gauge.h"
#include "ecam/sd/engine_pages.h"
#include "ecam_fixture.h"

namespace {

// Normalises an angle into 0 to 360 for any input from -720 upward, so 430 becomes 70; below -720,
// fmod keeps the negative sign.
double Compass(double a) {
    return std::fmod(a + 720, 360);
}

TEST(EngineScales, DialAngles) {
    struct Case {
        const char* what;
        double angle, expected;
    };
    // Each case pairs a computed angle with its expected value. Compass is applied only where the
    // raw angle is compared as a compass heading, and the last gauge case subtracts 450 to measure
    // how far it reaches past the right end.
    const Case cases[] = {
        {"N1 0 %", N1Deflection(0) + 250, 230},
        {"N1 25 %", N1Deflection(25) + 250, 250},
        {"N1 50 %", N1Deflection(50) + 250, 330},
        {"N1 100 %", Compass(N1Deflection(100) + 250), 70},
        {"N1 120 %", N1Deflection(120) + 250, 440},
        {"three-segment N1 10 % is held at 0", ThreeSegmentDeflection(10), 0},
        {"EPR 1.0", ScaleEPR(0), 250},
        {"EPR 1.2", ScaleEPR(200), 320},
        {"EPR 1.4 straight up", Compass(ScaleEPR(400)), 0},
        {"EPR 1.8", ScaleEPR(800), 120},
        {"gauge 0 of 25 to the left", ArcGaugeAngle(0, 25), 270},
        {"gauge 25 of 25 to the right", ArcGaugeAngle(25, 25), 450},
        {"gauge 30 of 25: 36 degrees below the right horizontal", ArcGaugeAngle(30, 25) - 450, 36},
    };
    // A tolerance of 1e-9 absorbs floating-point error only, and the case's text names any
    // failure.
    for (const auto& c : cases) EXPECT_NEAR(c.angle, c.expected, 1e-9) << c.what;
}

TEST(EngineScales, N1Readouts) {
    struct Case {
        double v;
        const char *whole, *tenth;
    };
    // The whole part is right-aligned in three characters and the tenth is cut, not rounded, so
    // 99.99 reads " 99" and ".9" rather than "100" and ".0".
    const Case cases[] = {
        {100.0, "100", ".0"}, {9.5, "  9", ".5"}, {25.37, " 25", ".3"}, {99.99, " 99", ".9"}};
    for (const auto& c : cases) {
        const N1Readout r = N1ReadoutText(c.v);
        EXPECT_EQ(r.whole, c.whole) << c.v;
        EXPECT_EQ(r.tenth, c.tenth) << c.v;
    }
}

class EngineLogic : public EcamTest {};

TEST_F(EngineLogic, ThrustLimitModes) {
    struct Case {
        double radioAlt;
        int detent, thrustOut3;
        double n1;
        int16_t flex;
        const char* text;
        int underline;
    };
    const Case cases[] = {
        {3000, 2, 3, 80, 0, "CL", 10},      // CL detent, in flight
        {3000, 2, 3, 5, 0, "THR MCT", 38},  // both engines below 8 %
        {3000, 0, 1, 5, 0, "TOGA", 23},     // TOGA is kept
        {3000, 4, 1, 60, 0, "MREV", 23},    // reverse
        {0, 1, 1, 30, 55, "FLX", 18},       // flex take-off on the ground
        {3000, 1, 4, 80, 0, "MCT", 18},
        {0, -1, -1, 30, 0, "", 0},  // negative codes, no flight director: no mode
    };
    // Every field read by ThrustLimitMode is set again in each pass, so no case depends on the one
    // before.
    for (const auto& c : cases) {
        Sim.RadioAltSmooth = c.radioAlt;
        AutoFlight.ThrustDetent = static_cast<int16_t>(c.detent);
        AutoFlight.FmaModeA = 1;
        Engines.fsThrustOut3 = static_cast<int16_t>(c.thrustOut3);
        CduData.FlexTemp = c.flex;
        // The same N1 goes to both engines, so the 5 % cases put both below the 8 % threshold.
        const ThrustModeText m = ThrustLimitMode(c.n1, c.n1);
        EXPECT_EQ(m.text, c.text) << c.radioAlt << " detent " << c.detent;
        EXPECT_EQ(m.underline, c.underline) << c.text;
    }
    // The last case wrote -1 and it is still there, so ThrustLimitMode reads the code without
    // rewriting it.
    EXPECT_EQ(Engines.fsThrustOut3, -1) << "the shared mode code is left alone";
}

TEST_F(EngineLogic, BleedDemandMemo) {
    Sim.OnGround = 1;
    Var("Pack1", 1);
    Var("antiiceeng2", 1);
    Var("antiicewing", 1);
    // The memo joins the active demands with slashes, in the order PACKS, NAI, WAI.
    EXPECT_EQ(BleedDemandMemo(20, 30), "PACKS/NAI/WAI");
    AutoFlight.AirbusExtra5Low = 4;
    EXPECT_EQ(BleedDemandMemo(20, 30), "") << "a lever in CL";
    // The lever value is cleared again so the later checks see only the bleed variables.
    AutoFlight.AirbusExtra5Low = 0;
    Var("Pack1", 0);
    Var("antiiceeng2", 0);
    EXPECT_EQ(BleedDemandMemo(20, 30), "WAI");
    Sim.OnGround = 0;
    EXPECT_EQ(BleedDemandMemo(20, 30), "") << "not due in flight above the reduction altitude";
}

TEST_F(EngineLogic, LandingElevation) {
    // The plan is emptied at the start and again at the end, so no runway elevation leaks into
    // other tests.
    Plan = {};
    LandingElevation e = LandingElevationShown();
    EXPECT_TRUE(e.automatic);
    EXPECT_EQ(e.feet, 300) << "AUTO without a plan";
    Plan.PlanRunwayElevation = 1234.7;
    // 1234.7 shows as 1234: the elevation is cut down, not rounded.
    EXPECT_EQ(LandingElevationShown().feet, 1234);
    Var("compmode", 1);
    e = LandingElevationShown();
    EXPECT_FALSE(e.automatic);
    EXPECT_EQ(e.feet, -3000) << "knob 0, no landing altitude";
    Plan = {};
}

TEST_F(EngineLogic, FuelUsedInTens) {
    EXPECT_EQ(FuelUsedTens(1234), 1230);
    Settings.Kgs = true;
    // With kilograms set, the converted amount is still cut down to tens: 2345 gives 1060, not
    // 1070.
    EXPECT_EQ(FuelUsedTens(1234), 550);
    EXPECT_EQ(FuelUsedTens(2345), 1060);
}

}  // namespace

// Engine oil values and cabin zone temperatures of the ECAM pages.
#include "core/ecam_values.h"

#include <filesystem>

#include "core/failure_codes.h"
#include "core/state/systems_state.h"
#include "core/sysvar_map.h"
#include "core_fixture.h"

namespace {

// Starts each test with the link connected, a 0.05 s cycle and raw oil words that convert to 70
// deg C, 65 psi and 14 quarts.
class EcamValues : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        Systems = {};
        Program.LinkConnected = true;
        Program.CycleDtSec = 0.05;
        // Raw words of two running engines: 70 deg C, 65 psi, 14 quarts.
        link.oils[0] = link.oils[2] = 70.0 / 140 * 16384;
        link.oils[1] = link.oils[3] = 65.0 / 260 / 1.2 * 16384;
        link.oilsExtra[4] = link.oilsExtra[5] = 14.0 / 17.3 * 16384;
    }
    // Runs the oil step over n cycles.
    static void Cycles(int n) {
        // Only a new CycleSerial lets a call move the lagged values, so each cycle must advance
        // it.
        for (int i = 0; i < n; ++i) {
            ++Program.CycleSerial;
            EngineOilValuesOncePerCycle();
        }
    }
};

TEST_F(EcamValues, OilValuesEaseTowardsTheConvertedWords) {
    // 400 cycles of 0.05 s are enough for the eased values to settle within 0.1 of their targets.
    Cycles(400);
    EXPECT_NEAR(Systems.Eng1OilTemp, 70, 0.1);
    EXPECT_NEAR(Systems.Eng2OilPress, 65, 0.1);
    EXPECT_NEAR(Systems.Eng1OilQty, 14, 0.1);
}

// A failure code with a mode forces that value, a mode of 999 forces nothing, a fire status drives
// engine 2 to 131 deg C, and engine 2 quantity below 4 quarts forces 150 deg C and 129 psi.
TEST_F(EcamValues, FailuresFireAndLowQuantityForceTheValues) {
    struct Case {
        const char* what;
        int32_t ata;
        int32_t mode;
        int16_t fire;
        double qty2Raw;
        double temp1, temp2, press2;
    } cases[] = {
        {"oil temperature failure", kFailEng1OilTemp, 180, 0, 14, 180, 70, 65},
        {"failure without a value", kFailEng1OilTemp, 999, 0, 14, 70, 70, 65},
        {"engine 2 fire", 0, 0, 52, 14, 70, 131 * 1.02, 65},
        {"engine 2 low quantity", 0, 0, 0, 3, 70, 150, 129},
        {"oil pressure failure", kFailEng2OilPress, 12, 0, 14, 70, 70, 12},
    };
    for (const Case& c : cases) {
        Systems = {};
        Systems.EngScatter[2] = 0.4;  // engine 2 reads 2 % high
        Ecam.AtaCode = c.ata, Ecam.AtaMode = c.mode, Ecam.FireStatus = c.fire;
        link.oilsExtra[5] = c.qty2Raw / 17.3 * 16384;
        Cycles(600);
        EXPECT_NEAR(Systems.Eng1OilTemp, c.temp1, 0.5) << c.what;
        // Engine 2's 2 % scatter is applied on top only where no forced value replaces the
        // reading.
        const double temp2 = c.fire || c.qty2Raw < 4 ? c.temp2 : c.temp2 * 1.02;
        EXPECT_NEAR(Systems.Eng2OilTemp, temp2, 0.5) << c.what;
        const double press2 =
            c.qty2Raw < 4 || c.ata == kFailEng2OilPress ? c.press2 : c.press2 * 1.02;
        EXPECT_NEAR(Systems.Eng2OilPress, press2, 0.5) << c.what;
    }
}

TEST_F(EcamValues, OilPressureShowsAtMost200) {
    // The converted 312 psi is shown clamped to 200.
    link.oils[1] = 16384;  // 312 psi converted
    Cycles(600);
    EXPECT_EQ(Systems.Eng1OilPress, 200);
}

// A second call within the same serial leaves both oil and cabin values unchanged and reads the
// link only once.
TEST_F(EcamValues, LagsAdvanceOncePerCycleHoweverOftenTheyAreAsked) {
    ++Program.CycleSerial;
    EngineOilValuesOncePerCycle();
    const double once = Systems.Eng1OilTemp;
    EngineOilValuesOncePerCycle();
    CabinZoneTemperaturesOncePerCycle();
    const double cabin = Systems.CabinZoneTemps[1];
    CabinZoneTemperaturesOncePerCycle();
    EXPECT_EQ(Systems.Eng1OilTemp, once);
    EXPECT_EQ(Systems.CabinZoneTemps[1], cabin);
    EXPECT_EQ(link.oilsCalls, 1);
    ++Program.CycleSerial;
    EngineOilValuesOncePerCycle();
    EXPECT_GT(Systems.Eng1OilTemp, once);
}

// Without the companion data flag every zone targets 22; zones are indexed 1 to 6, so index 0
// stays 0.
TEST_F(EcamValues, CabinZonesSettleAt22WithoutTheSystemsCompanion) {
    Sim.TotalAirTemp = 5;
    for (int i = 0; i < 4000; ++i) CabinZoneTemperatures();
    for (size_t zone = 1; zone <= 6; ++zone) {
        EXPECT_EQ(Systems.CabinZoneTargets[zone], 22) << zone;
        EXPECT_NEAR(Systems.CabinZoneTemps[zone], 22, 0.05) << zone;
    }
    EXPECT_EQ(Systems.CabinZoneTemps[0], 0) << "index 0 is never written";
}

// With the variable file and flag present, CockPitTemp at 6 gives zone 1 a target of 28 and a
// selector at 0 gives 16; the zone starts at 10 and moves 0.1 deg/s, so one 0.05 s call adds
// 0.005.
TEST_F(EcamValues, CabinTargetsFollowTheSelectorsWithTheCompanion) {
    std::filesystem::copy_file(LUMENFOLD_SOURCE_DIR "/data/sysvarbase.txt", "sysvar.txt");
    SimFlags.SystemsData1 = 1;
    const SysVarDef* def = LookupSysVar("CockPitTemp");
    ASSERT_NE(def, nullptr);
    SysVars.SimPages[static_cast<size_t>(def->offset)] = 6;  // selector fully warm
    CabinZoneTemperatures();
    EXPECT_EQ(Systems.CabinZoneTargets[1], 28);
    EXPECT_EQ(Systems.CabinZoneTargets[2], 16) << "a selector at 0";
    EXPECT_EQ(Systems.CabinZoneTemps[1], 10 + 0.1 * 0.05) << "starts at 10, 0.1 deg/s";
}

}  // namespace

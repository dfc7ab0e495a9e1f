/*
 * Checks that the data cycle's throttle/weight reader and its other-side altitude reader copy what
 * the link answers into Sim, and that a reader whose link call fails leaves Sim as it was.
 * AnsweringLink gives fixed figures, or returns 2 without writing when answers is cleared. The
 * fixture resets program records before and after each test.
 */
#include <gtest/gtest.h>

#include "../core/fake_link.h"
#include "app/cycle/flight_data_conditioning.h"
#include "core/state/sim_data.h"
#include "support/program_records.h"

namespace {

// A link that answers the data cycle's throttle, weight and other-side altitude readers.
class AnsweringLink : public FakeLink {
  public:
    // Cleared, every override returns 2 and leaves its out array unwritten.
    bool answers = true;
    int32_t Throttles(double o[3]) override {
        if (!answers) return 2;
        o[0] = 40, o[1] = 50, o[2] = 60;
        return 0;
    }
    int32_t Weights(double o[4]) override {
        if (!answers) return 2;
        o[0] = 140000, o[1] = 120000, o[2] = 1, o[3] = 2;
        return 0;
    }
    int32_t CopilotAlt(double o[3]) override {
        if (!answers) return 2;
        o[0] = 5000, o[1] = 29.92, o[2] = 7;
        return 0;
    }
};

class LinkReaders : public ::testing::Test {
  protected:
    void SetUp() override { ResetProgramRecords(); }
    void TearDown() override { ResetProgramRecords(); }
    AnsweringLink link;
};

TEST_F(LinkReaders, DataCycleReadsGoThroughTheGateway) {
    Sim.Altitude = 4000;
    ShowDataThrottlesWeights();
    ShowDataOtherSideAltitude();
    // The three answered throttles land in Throttle2 to Throttle4: o[0] = 40 goes to Throttle2 and
    // o[2] = 60 to Throttle4.
    EXPECT_EQ(Sim.Throttle2, 40);
    EXPECT_EQ(Sim.Throttle4, 60);
    EXPECT_EQ(Sim.GrossWeight, 140000);
    EXPECT_EQ(Sim.fsWeightsOut2, 120000);
    EXPECT_EQ(Sim.OtherSideAltitude, 5000);
    EXPECT_DOUBLE_EQ(Sim.CopilotBaro, 29.92);
    EXPECT_EQ(Sim.AltiDiscrepancy, -1) << "1000 ft apart is a discrepancy";
}

TEST_F(LinkReaders, AnUnansweredReaderLeavesTheValuesAsTheyWere) {
    link.answers = false;
    // Presets differ from every answered figure, so an overwrite would show.
    Sim.Throttle3 = 33;
    Sim.GrossWeight = 99000;
    Sim.OtherSideAltitude = 1200;
    ShowDataThrottlesWeights();
    ShowDataOtherSideAltitude();
    EXPECT_EQ(Sim.Throttle3, 33);
    EXPECT_EQ(Sim.GrossWeight, 99000);
    EXPECT_EQ(Sim.OtherSideAltitude, 1200);
}

}  // namespace

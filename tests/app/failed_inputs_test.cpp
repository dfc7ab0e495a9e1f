/*
 * Tests ShowDataFailedInputs. Given a failure code and a PFD flag mask, it is expected to clear
 * the landing-system switch and the NAV statuses that the displays read, and to hold the NAV 2
 * radial while the link is up. SetUp gives every input a nonzero value, so any clearing shows.
 */
#include "app/cycle/failed_inputs.h"

#include <gtest/gtest.h>

#include "core/failure_codes.h"
#include "support/program_records.h"

namespace {

class FailedInputs : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProgramRecords();
        Panel.LsOn = -1;
        Sim.fsNavsOut1 = 3;
        Radio.fsNavsOut9 = 4;
    }
    void TearDown() override { ResetProgramRecords(); }
};

TEST_F(FailedInputs, ALostUnitClearsWhatEveryDisplayReads) {
    struct Case {
        const char* name;
        int32_t ata;
        int32_t flagMask;
        int16_t lsOn;
        double nav1Status, nav2Status;
    } cases[] = {
        {"nothing lost", 0, 0, -1, 3, 4},
        {"FCU lost", kFailFcu12Fault, 0, 0, 3, 4},
        {"navigation lost", 0, kNavFailedBit, -1, 0, 0},
        {"other PFD parts lost", kFailAdr1Fault, 0x7F & ~kNavFailedBit, -1, 3, 4},
    };
    for (const Case& c : cases) {
        // SetUp runs again for each case, or one case's clearing would carry into the next.
        SetUp();
        Ecam.AtaCode = c.ata;
        AutoFlight.PfdFlagMask = c.flagMask;
        ShowDataFailedInputs();
        EXPECT_EQ(Panel.LsOn, c.lsOn) << c.name;
        EXPECT_EQ(Sim.fsNavsOut1, c.nav1Status) << c.name;
        EXPECT_EQ(Radio.fsNavsOut9, c.nav2Status) << c.name;
    }
}

TEST_F(FailedInputs, Nav2RadialHeldWhileTheLinkIsUp) {
    Program.LinkConnected = true;
    Radio.fsNavsOut14 = 77;
    ShowDataFailedInputs();
    // A zero read while connected keeps the last radial, which is also stored in NavsOut14Last.
    Radio.fsNavsOut14 = 0;
    ShowDataFailedInputs();
    EXPECT_EQ(Radio.fsNavsOut14, 77);
    EXPECT_EQ(Nav.NavsOut14Last, 77);
}

}  // namespace

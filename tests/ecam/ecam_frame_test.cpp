// The ECAM frame's call: roles, power, what it restores and what runs once per cycle.
#include "ecam/ecam_frame.h"

#include "core/state/settings.h"
#include "ecam/sd_page_choice.h"
#include "ecam_fixture.h"

namespace {

// Picks the role through Settings.LowerECAMF3 and draws the frame at the origin, so each test
// chooses upper or lower per call.
class EcamFrame : public EcamTest {
  protected:
    void Frame(bool lower) {
        Settings.LowerECAMF3 = lower;
        crtEngine(0, 0);
    }
};

TEST_F(EcamFrame, LowerRoleEnginePageGivesBackThePageSelection) {
    // SdPage 1 is the engine page; the lower role must hand back whatever selection it found,
    // checked with two values so a fixed reset to 0 would fail the second.
    Display.SdPageSel = 0;
    Ecam.SdPage = 1;
    Frame(true);
    EXPECT_EQ(Display.SdPageSel, 0);
    Display.SdPageSel = 3;
    Frame(true);
    EXPECT_EQ(Display.SdPageSel, 3);
}

TEST_F(EcamFrame, SystemPageNamesByRole) {
    Program.LinkConnected = false;  // the page choice keeps its hands off SdPage
    Ecam.SdPageName = "HYD";
    Display.SdPageSel = 15;  // no page of the table: the previous name again
    Layout.Page = 3;
    SimFlags.EngineCount = 4;
    Frame(false);
    EXPECT_EQ(Ecam.SdPageName, "HYD");
    Ecam.SdPage = 8;
    Frame(true);
    // With the link off the page choice leaves SdPage alone, so the lower role names page 8
    // itself; the four-engine count gives the larger page maximum.
    EXPECT_EQ(Ecam.SdPageName, "COND");
    EXPECT_EQ(Ecam.SdPageMax, 19);
}

TEST_F(EcamFrame, PowerBitsByRole) {
    SimFlags.PowerUpState = 8;
    Frame(false);
    EXPECT_EQ(Systems.StepCycleSerial, -1) << "the upper role stops at the power check";
    EXPECT_TRUE(Display.EwdDrawnFlag);
    Frame(true);
    EXPECT_EQ(Systems.StepCycleSerial, Program.CycleSerial) << "the lower role draws";
    SimFlags.LowerEcamReq = -1;
    Systems.StepCycleSerial = -1;
    Frame(true);
    EXPECT_EQ(Systems.StepCycleSerial, -1) << "a requested lower ECAM follows the upper bits";
}

TEST_F(EcamFrame, OperatorSettingsSurviveTheFrame) {
    Settings.OldECAMPage = true;
    Settings.ShowControls = true;
    Frame(false);
    EXPECT_TRUE(Settings.OldECAMPage);
    EXPECT_TRUE(Settings.ShowControls);
    EXPECT_FALSE(TypeData.IsA330) << "the type's own flags stay";
}

TEST_F(EcamFrame, TwoEcamCallsInOneCycleStepTheLagsOnce) {
    // A non-zero oil word makes a second oil step visible in the temperature, so equal values and
    // one oil call show the step ran once per cycle.
    link.oils[0] = 8192;
    Frame(false);
    const double temp = Systems.Eng1OilTemp;
    const double cabin = Systems.CabinZoneTemps[1];
    Frame(true);
    EXPECT_EQ(Systems.Eng1OilTemp, temp);
    EXPECT_EQ(Systems.CabinZoneTemps[1], cabin);
    EXPECT_EQ(link.oilsCalls, 1);
}

TEST_F(EcamFrame, WithoutTheLinkThePhaseAndPageFreeze) {
    // Even on the ground the phase stays 0 and no flight-phase byte goes out while the link is
    // down.
    Program.LinkConnected = false;
    Sim.OnGround = 1;
    Frame(false);
    EXPECT_EQ(Ecam.FlightPhase, 0);
    EXPECT_TRUE(WritesAt(kFlightPhaseOffset, 'B').empty());
}

}  // namespace

// The ECAM flight phase, the SD page choice and what the frame writes into the offset space.
#include "ecam/sd_page_choice.h"

#include "ecam/panel_inputs.h"
#include "ecam_fixture.h"

namespace {

// Fixture for the frame's phase, page and cruise steps; it only adds helpers on top of EcamTest.
class SdPageChoice : public EcamTest {
  protected:
    // The part of an ECAM frame that runs with the link.
    void LinkedFrame() {
        // The phase is updated before the page is chosen, so a phase change and the page it brings
        // appear in the same call. In the flight table, the row that first reaches phase 2 already
        // expects page 10.
        UpdateFlightPhase();
        ChooseSdPage();
        UpdateCruisePageFlag();
    }
    // Both engines at the same N1 and N2.
    static void Engines2(double n1, double n2) {
        Engines.Eng1N1 = Engines.Eng2N1 = n1;
        Engines.Eng1N2 = Engines.Eng2N2 = n2;
    }
};

// One step of the flight. The clock first moves on by seconds, then the row's inputs are set and
// one frame runs; phase and sdPage are the values expected after that frame.
struct FlightRow {
    const char* what;
    double seconds;  // time since the previous row
    bool onGround;
    // gear goes to fsControlsOut7. The table uses 16383 in the gear-down rows and 0 in the gear-up
    // and cruise rows.
    double ias, n1, n2, radioAlt, gear;
    int startSelect;
    int phase;
    int sdPage;
};

// Timers seen along the way: the door page (9) replaces page 0 only after 1.5 s. Phase 10 still
// holds 59 s after engine shutdown but gives phase 1 at 61 s (59 + 2).
TEST_F(SdPageChoice, AFlightFromEngineStartToLandingAndBack) {
    const FlightRow rows[] = {
        {"cold and dark", 0, true, 0, 0, 0, 0, 16383, 1, 1, 0},
        {"door page after a second", 1.5, true, 0, 0, 0, 0, 16383, 1, 1, 9},
        {"start selector to IGN", 1, true, 0, 0, 0, 0, 16383, 2, 1, 1},
        {"engine 1 starting", 10, true, 0, 5, 45, 0, 16383, 2, 1, 1},
        {"both running, selector NORM", 30, true, 0, 20, 65, 0, 16383, 1, 2, 10},
        {"take-off power", 60, true, 30, 90, 95, 0, 16383, 1, 3, 1},
        {"80 kt", 10, true, 100, 90, 95, 0, 16383, 1, 4, 1},
        {"lift-off", 10, false, 160, 90, 95, 500, 16383, 1, 5, 1},
        {"through 1500 ft", 10, false, 180, 90, 95, 1600, 16383, 1, 5, 1},
        {"climbing, gear down", 10, false, 200, 85, 95, 3000, 16383, 1, 6, 10},
        {"gear up", 5, false, 220, 85, 95, 4000, 0, 1, 6, 1},
        {"cruise", 600, false, 280, 80, 90, 20000, 0, 1, 6, 1},
        {"approach, gear down", 600, false, 180, 50, 80, 1000, 16383, 1, 6, 10},
        {"below 800 ft", 30, false, 150, 50, 80, 700, 16383, 1, 6, 10},
        {"final", 1, false, 140, 50, 80, 600, 16383, 1, 7, 10},
        {"touchdown", 20, true, 130, 30, 70, 0, 16383, 1, 8, 10},
        {"below 80 kt", 10, true, 70, 30, 70, 0, 16383, 1, 9, 10},
        {"engines off", 120, true, 0, 0, 20, 0, 16383, 1, 10, 9},
        {"59 s later", 59, true, 0, 0, 0, 0, 16383, 1, 10, 9},
        {"61 s later", 2, true, 0, 0, 0, 0, 16383, 1, 1, 9},
    };
    for (const FlightRow& r : rows) {
        // Advance comes first, so a row's seconds pass before its own inputs take effect.
        Advance(r.seconds);
        Sim.OnGround = r.onGround ? 1 : 0;
        Sim.IAS = r.ias;
        Engines2(r.n1, r.n2);
        Sim.RadioAltSmooth = r.radioAlt;
        Sim.fsControlsOut7 = r.gear;
        Var("startselect", r.startSelect);
        LinkedFrame();
        EXPECT_EQ(Ecam.FlightPhase, r.phase) << r.what;
        EXPECT_EQ(Ecam.SdPage, r.sdPage) << r.what;
        // LastSdPageSent matching SdPage shows that each page chosen in a frame is published in
        // that same frame.
        EXPECT_EQ(Ecam.LastSdPageSent, r.sdPage) << r.what << ": page published";
    }
    // 130 kt is the IAS of the touchdown row; the final row before it flew 140 kt.
    EXPECT_EQ(Ecam.TransitionSpeed, 130);
}

// Four frames give only two phase writes, because the repeated phase 1 and the repeated phase 2
// write nothing.
TEST_F(SdPageChoice, EachPhaseIsWrittenOnceWhenItChanges) {
    Var("startselect", 1);
    Sim.OnGround = 1;
    LinkedFrame();
    LinkedFrame();
    Engines2(20, 65);
    LinkedFrame();
    LinkedFrame();
    EXPECT_EQ(WritesAt(kFlightPhaseOffset, 'B'), (std::vector<double>{1, 2}));
    // Entering phase 2 also asks the simulator for the WHEEL page.
    const auto pages = WritesAt(kSdPageOffset, 'I');
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.back(), 10);
    // The CLR handler clears the flag: the phase goes out again.
    Ecam.EcamClearFlag1 = 0;
    // Phase 2 has not changed, yet it goes out a third time because the flag was cleared.
    LinkedFrame();
    EXPECT_EQ(WritesAt(kFlightPhaseOffset, 'B'), (std::vector<double>{1, 2, 2}));
}

// In phase 2 on page 10, a rudder input of 1900 switches to page 11 (F/CTL). The page comes back
// between 8.9 s and 9.1 s after that frame.
TEST_F(SdPageChoice, RudderMovementInPhase2ShowsFlightControlsFor9Seconds) {
    Var("startselect", 1);
    Sim.OnGround = 1;
    Engines2(20, 65);
    LinkedFrame();
    ASSERT_EQ(Ecam.SdPage, 10);
    Sim.fsControlsOut5 = 1900;
    LinkedFrame();
    EXPECT_EQ(Ecam.SdPage, 11);
    Sim.fsControlsOut5 = 1000;  // a smaller movement does not restart the check
    Advance(8.9);
    LinkedFrame();
    EXPECT_EQ(Ecam.SdPage, 11);
    Advance(0.2);
    LinkedFrame();
    EXPECT_EQ(Ecam.SdPage, 10);
    // The check's timer is back at zero once the old page returns.
    EXPECT_EQ(Ecam.FctlCheckTime, 0);
    const auto pages = WritesAt(kSdPageOffset, 'I');
    EXPECT_NE(std::find(pages.begin(), pages.end(), 11.0), pages.end());
    EXPECT_EQ(pages.back(), 10) << "the page before the check";
}

// Each case differs from the first in one input: rudder 1700, 45 kt, or engine 1 at N1 66. Any one
// of these keeps page 11 away.
TEST_F(SdPageChoice, FlightControlCheckNeedsLowSpeedAndLowThrust) {
    struct Case {
        double ias, n1, rudder;
        bool shown;
    } cases[] = {
        {0, 20, 1900, true}, {0, 20, 1700, false}, {45, 20, 1900, false}, {0, 66, 1900, false}};
    for (const Case& c : cases) {
        // The state is reset so that a page 11 or check timer from the previous case does not
        // carry over.
        Ecam = {};
        Var("startselect", 1);
        Sim.OnGround = 1;
        Engines2(20, 65);
        Sim.fsControlsOut5 = 0;
        // This frame, with the rudder at rest, sets up phase 2 before the case's speed, thrust and
        // rudder are applied.
        LinkedFrame();
        Sim.IAS = c.ias;
        Engines.Eng1N1 = c.n1;
        Sim.fsControlsOut5 = c.rudder;
        LinkedFrame();
        EXPECT_EQ(Ecam.SdPage == 11, c.shown) << c.ias << " kt, N1 " << c.n1 << ", " << c.rudder;
    }
}

// The sequence is phase 9 for 200 s, then phase 8 for 200 s, then phase 9 again. Phase 1 follows
// only 301 s after that, so the 300 s limit counts from the latest entry into phase 9.
TEST_F(SdPageChoice, APhaseLeftEarlyDoesNotCarryItsTimer) {
    Sim.OnGround = 1;
    // With these two values set, the first frame on the ground at 70 kt already gives phase 9
    // without flying an approach.
    Ecam.ApproachLatch = -1;
    Ecam.TransitionSpeed = 130;
    Engines2(30, 70);
    Sim.IAS = 70;
    LinkedFrame();
    ASSERT_EQ(Ecam.FlightPhase, 9);
    Advance(200);
    Sim.IAS = 85;  // back above 80 kt: phase 8
    LinkedFrame();
    ASSERT_EQ(Ecam.FlightPhase, 8);
    Advance(200);
    Sim.IAS = 70;
    LinkedFrame();
    EXPECT_EQ(Ecam.FlightPhase, 9) << "a fresh phase 9, not one 400 s old";
    Advance(301);
    LinkedFrame();
    EXPECT_EQ(Ecam.FlightPhase, 1) << "a phase 9 that lasts 300 s ends";
}

// With selector 1, engine 1 at 45 % N2 alone gives phase 2. With selector 2 the same N2 stays in
// phase 1, and both engines at 61 % are needed. Selector 0 with both engines at 39 % stays in
// phase 1.
TEST_F(SdPageChoice, PhaseOnTheGroundByStartSelectorAndN2) {
    struct Case {
        int select;
        double n2a, n2b;
        int phase;
    } cases[] = {{1, 45, 0, 2}, {2, 45, 0, 1}, {2, 61, 61, 2}, {0, 39, 39, 1}};
    for (const Case& c : cases) {
        Ecam = {};
        Sim.OnGround = 1;
        Var("startselect", c.select);
        Engines.Eng1N2 = c.n2a, Engines.Eng2N2 = c.n2b;
        LinkedFrame();
        EXPECT_EQ(Ecam.FlightPhase, c.phase) << c.select << " " << c.n2a << " " << c.n2b;
    }
}

// The first frame only starts the timer. Each frame 2.1 s later writes the next page, 1 to 11 and
// then 1 again, and also writes the selector light byte.
TEST_F(SdPageChoice, AllKeyStepsThroughThePagesEveryTwoSeconds) {
    Var("allpage", 1);
    Sim.OnGround = 1;
    LinkedFrame();  // the first press starts the timer
    EXPECT_TRUE(WritesAt(kSdPageOffset, 'I').empty());
    std::vector<double> expected;
    for (int step = 1; step <= 12; ++step) {
        Advance(2.1);
        LinkedFrame();
        // Step 12 follows page 11 and wraps to 12 - 11 = 1.
        expected.push_back(step > 11 ? step - 11 : step);
    }
    EXPECT_EQ(WritesAt(kSdPageOffset, 'I'), expected);
    EXPECT_EQ(WritesAt(kEcamSelLightOffset, 'B').size(), 12u);
    EXPECT_EQ(Ecam.FlightPhase, 1) << "the phase is still computed";
    Var("allpage", 0);
    LinkedFrame();
    EXPECT_EQ(Ecam.AllPageIndex, 0);
}

// EcpPage 5 holds the SD on page 5. When EcpPage returns to 0, the unchanged phase 1 is written
// again.
TEST_F(SdPageChoice, AManualRequestHoldsTheSdAndItsEndForcesAPhaseWrite) {
    Sim.OnGround = 1;
    LinkedFrame();
    Ecam.EcpPage = 5;
    LinkedFrame();
    EXPECT_EQ(Ecam.SdPage, 5);
    Ecam.EcpPage = 0;
    // Only the release frame's writes remain, so the single 1 cannot be the first frame's phase
    // write.
    link.writes.clear();
    LinkedFrame();
    EXPECT_EQ(WritesAt(kFlightPhaseOffset, 'B'), (std::vector<double>{1}));
}

// FailureSdPage 6 differs from the manual 5, so the result shows which one won. The request is
// cleared, page 6 is written first and the selector light byte goes to 0.
TEST_F(SdPageChoice, AFailurePageTakesOverAManualRequest) {
    Sim.OnGround = 1;
    Ecam.EcpPage = 5;
    Ecam.AtaCode = 2900101;
    Ecam.FailureSdPage = 5 + 1;
    LinkedFrame();
    EXPECT_EQ(Ecam.EcpPage, 0);
    EXPECT_EQ(Ecam.LastFailureSdPage, 6);
    EXPECT_EQ(WritesAt(kEcamSelLightOffset, 'B'), (std::vector<double>{0}));
    EXPECT_EQ(WritesAt(kSdPageOffset, 'I').front(), 6);
}

// Airborne at 20000 ft with ClimbLatch -1 and thrust detent 1, the cruise flag is off on the first
// frame and on after 61 s.
TEST_F(SdPageChoice, CruisePageAfterAMinuteCleanInPhase6) {
    Sim.OnGround = 0;
    Sim.RadioAltSmooth = 20000;
    Ecam.ClimbLatch = -1;
    AutoFlight.ThrustDetent = 1;
    LinkedFrame();
    EXPECT_FALSE(Ecam.CruisePageActive);
    Advance(61);
    LinkedFrame();
    EXPECT_TRUE(Ecam.CruisePageActive);
    Ecam.EcpPage = 1;
    LinkedFrame();
    EXPECT_FALSE(Ecam.CruisePageActive) << "the ENG key shows ENGINE";
}

// For 1, 15 and 40 the call returns false and the name is unchanged. Page 4 depends on the engine
// count: ELEC by default and EL/AC with four engines.
TEST_F(SdPageChoice, PageNamesOfTheTable) {
    std::string name = "HYD";
    EXPECT_FALSE(SdPageNameFor(15, name));
    EXPECT_FALSE(SdPageNameFor(1, name));
    EXPECT_FALSE(SdPageNameFor(40, name));
    EXPECT_EQ(name, "HYD") << "numbers outside the table keep the name";
    ASSERT_TRUE(SdPageNameFor(11, name));
    EXPECT_EQ(name, "F/CTL");
    SdPageNameFor(4, name);
    EXPECT_EQ(name, "ELEC");
    SimFlags.EngineCount = 4;
    SdPageNameFor(4, name);
    EXPECT_EQ(name, "EL/AC");
    EXPECT_FALSE(TypeData.IsWidebody) << "the type's flag stays as the type file set it";
    SdPageNameFor(18, name);
    EXPECT_EQ(name, "EL/DC");
}

class PanelInputs : public EcamTest {};

// Both keys held give code 3, written once across two polls; both released give 0, also written
// once.
TEST_F(PanelInputs, ClrAndStsTogetherAreWrittenOnceAndTheirRelease) {
    SimFlags.SystemsData1 = 1;
    Var("abclr", 1);
    Var("absts", 1);
    PollEcpKeysAndRudderTrim();
    PollEcpKeysAndRudderTrim();
    EXPECT_EQ(WritesAt(kEcpKeysOffset, 'B'), (std::vector<double>{3}));
    Var("abclr", 0);
    Var("absts", 0);
    PollEcpKeysAndRudderTrim();
    PollEcpKeysAndRudderTrim();
    EXPECT_EQ(WritesAt(kEcpKeysOffset, 'B'), (std::vector<double>{0}));
}

// Twenty polls 50 ms apart with the left key held bring the trim to about -0.1, ten steps of
// -0.01.
TEST_F(PanelInputs, RudderTrimStepsTenTimesASecond) {
    SimFlags.SystemsData1 = 1;
    Var("RuddTrimL", 1);
    for (int i = 0; i < 20; ++i) {  // one second in frames of 50 ms
        PollEcpKeysAndRudderTrim();
        Advance(0.05);
    }
    double trim = 0;
    ReadDNumber(kRudderTrimOffset, trim);
    EXPECT_NEAR(trim, -0.1, 0.011);
    EXPECT_GE(link.requests, 9);
}

// With the trim at 0.3, holding centre and left together writes 0.0 once and clears the left key's
// variable.
TEST_F(PanelInputs, RudderTrimResetWinsOverLeft) {
    SimFlags.SystemsData1 = 1;
    link.put<double>(kRudderTrimOffset, 0.3);
    Var("RuddTrimC", 1);
    Var("RuddTrimL", 1);
    PollEcpKeysAndRudderTrim();
    EXPECT_EQ(WritesAt(kRudderTrimOffset, 'D'), (std::vector<double>{0.0}));
    EXPECT_EQ(GetVar("RuddTrimL"), 0);
}

// SystemsData1 is left at its fixture value here, so no key or trim poll writes anything.
TEST_F(PanelInputs, NothingIsPolledWithoutTheSystemsCompanion) {
    Var("abclr", 1);
    Var("RuddTrimL", 1);
    PollEcpKeysAndRudderTrim();
    EXPECT_TRUE(link.writes.empty());
}

// Step 3 of a 3-page procedure with inop items gives light byte 11, written once across two calls.
TEST_F(PanelInputs, LightByteOfAProcedureAtItsLastPageWithInopItems) {
    Ecam.EcamPageStep = 3;
    Ecam.EcamPageLimit = 3;
    Ecam.InopItems = "F/CTL";
    MasterSwitchesAndEcpLights();
    MasterSwitchesAndEcpLights();
    EXPECT_EQ(WritesAt(kEcpLightsOffset, 'B'), (std::vector<double>{11}));
}

// A mastercaution press reaches mastercautionswitch only while BattOn[1] is 0.
TEST_F(PanelInputs, MasterSwitchesOnlyWhileUnpowered) {
    Var("mastercaution", 1);
    SimFlags.BattOn[1] = -1;
    MasterSwitchesAndEcpLights();
    EXPECT_EQ(GetVar("mastercautionswitch"), 0);
    SimFlags.BattOn[1] = 0;
    MasterSwitchesAndEcpLights();
    EXPECT_NE(GetVar("mastercautionswitch"), 0);
}

}  // namespace

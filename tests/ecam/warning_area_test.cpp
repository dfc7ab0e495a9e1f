// The E/WD warning pass without drawing: the master lights latched from the keys, the
// built-in warnings (A/THR OFF thrust lock, VFE and VMO overspeed) and the flap lever
// position from the flap table.
#include <gtest/gtest.h>

#include "core/failure_codes.h"
#include "core/state/auto_flight.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/ewd_message_display.h"
#include "warnings_fixture.h"

namespace {

// Each test sets state, runs one or more warning passes and reads keys, master lights, the sound
// queue and the message text afterwards; nothing is drawn.
class WarningArea : public WarningsTest {
  protected:
    void SetUp() override {
        WarningsTest::SetUp();
        Sim.FuelLeft = Sim.FuelRight = 5000;  // no wing-tank procedure joins the text
    }
    void Pass() { MessageDisplay(1); }
    // Keys that a producer of this frame raises for the next pass.
    void Raise(const std::string& warning, const std::string& caution = "") {
        // Both keys are overwritten on every call, so raising only a warning also clears any
        // caution key left from before.
        Ecam.CurWarningKey = warning;
        Ecam.CurAlertKey = caution;
    }
    // Counts the queued sounds equal to n, so a test can tell whether a pass added a chime.
    size_t Chimes(int32_t n) const {
        return static_cast<size_t>(std::count(Ecam.SoundQueue.begin(), Ecam.SoundQueue.end(), n));
    }
};

TEST_F(WarningArea, AKeyLatchesItsLightOnceAndANewKeyAgain) {
    // Without an active failure code the acknowledgement would not persist between these passes.
    Ecam.AtaCode = 9700001;  // an acknowledgement lasts while a failure is active
    Raise("eng1fire");
    Pass();
    EXPECT_EQ(GetVar("masterwarning"), 1);
    Put("masterwarningswitch", 1);
    Raise("eng1fire");
    Pass();
    EXPECT_EQ(GetVar("masterwarning"), 0) << "the pushbutton puts it out";
    EXPECT_EQ(GetVar("masterwarningswitch"), 0);
    EXPECT_NE(Ecam.MasterAck, 0);
    Raise("eng1fire");
    Pass();
    EXPECT_EQ(GetVar("masterwarning"), 0) << "the same key does not light it again";
    // A different key relights the lamp after the acknowledgement.
    Raise("eng2fire");
    Pass();
    EXPECT_EQ(GetVar("masterwarning"), 1);
}

TEST_F(WarningArea, CautionChimesExceptForTheAthrOffCode) {
    Raise("", "fuelimbalance");
    Pass();
    EXPECT_EQ(GetVar("mastercaution"), 1);
    EXPECT_EQ(Chimes(1010), 1u);
    // The light is reset by hand so the next pass must relight it; the chime count staying at one
    // shows that under kFailAthrOff the caution lights without queuing another chime.
    Put("mastercaution", 0);
    Ecam.AtaCode = kFailAthrOff;
    Raise("", "other");
    Pass();
    EXPECT_EQ(GetVar("mastercaution"), 1);
    EXPECT_EQ(Chimes(1010), 1u);
}

TEST_F(WarningArea, DisplayPowerForcesTheLightsOffAndLatchesNothing) {
    Put("masterwarning", 1);
    // With PowerUpState set, the pass forces the light off and latches no key, so the same key
    // still counts as new once power is back.
    SimFlags.PowerUpState = 1;
    Raise("eng1fire");
    Pass();
    EXPECT_EQ(GetVar("masterwarning"), 0);
    EXPECT_EQ(Ecam.LastWarningKey, "");
    SimFlags.PowerUpState = 0;
    Raise("eng1fire");
    Pass();
    EXPECT_EQ(GetVar("masterwarning"), 1) << "the key latches in the first pass with power";
}

TEST_F(WarningArea, ThrustLockedAfterFiveSecondsUntilTheLeversMove) {
    // A first pass with no failure, before the timed case starts.
    Pass();
    Ecam.AtaCode = kFailAthrOffThrustLocked1;
    Ecam.EcamPageStep = 1;
    Ecam.EcamPageLimit = 1;
    Sim.ExtThrottle2 = Sim.ExtThrottle3 = 3000;
    Pass();
    EXPECT_EQ(Ecam.EcamMsgText, "auAUTO FLTn A/THR OFF|");
    // The THRUST LOCKED lines appear only once more than five seconds have passed with the levers
    // still; 5.5 s is just past that.
    Advance(5.5);
    Pass();
    EXPECT_EQ(Ecam.EcamMsgText,
              "auAUTO FLTn A/THR OFF|auENGn THRUST LOCKED|b -THR LEVERS........MOVE|");
    EXPECT_EQ(Ecam.LastCautionKey, " 2200020") << "latched in the same pass";
    // Moving lever 2 by 100 and back is enough to suppress the locked lines for good.
    Sim.ExtThrottle2 = 3100;
    Pass();
    Sim.ExtThrottle2 = 3000;
    Pass();
    EXPECT_EQ(Ecam.EcamMsgText, "auAUTO FLTn A/THR OFF|") << "never again once moved";
}

TEST_F(WarningArea, VfeAtThePlacardAndHalfAKnotAbove) {
    // With ExtThrottleMode 3 the pass sets a VFE of 200; at exactly 200 nothing shows, and 200.5
    // raises OVER SPEED.
    SimFlags.ExtThrottleMode = 3;
    Sim.IAS = 200;
    Pass();
    EXPECT_EQ(Ecam.EcamMsgText, "");
    EXPECT_EQ(Ecam.VfeLimit, 200);
    Sim.IAS = 200.5;
    Pass();
    EXPECT_NE(Ecam.EcamMsgText.find("OVER SPEED"), std::string::npos);
    EXPECT_NE(Ecam.EcamMsgText.find("-VFE"), std::string::npos);
    EXPECT_NE(Ecam.EcamMsgText.find("200|"), std::string::npos);
    EXPECT_EQ(Ecam.CurWarningKey, "overspeedflaps");
}

TEST_F(WarningArea, VmoOnlyWithoutAnEarlierText) {
    // The CDU mode flag with 350 sets the limit used for the plain overspeed key, which ends its
    // text with "#".
    Panel.fsCDUModesOut6 = 1;
    Sim.qoCDUValuesOut6 = 350;
    Sim.IAS = 340;
    Pass();
    EXPECT_EQ(Ecam.CurWarningKey, "overspeed");
    EXPECT_EQ(Ecam.EcamMsgText.back(), '#');
    // Once a VFE overspeed text is built, the VMO text is not added.
    SimFlags.ExtThrottleMode = 4;
    Pass();
    EXPECT_EQ(Ecam.CurWarningKey, "overspeedflaps");
    EXPECT_EQ(Ecam.EcamMsgText.find("VNE"), std::string::npos);
}

TEST_F(WarningArea, FlapLeverFromTheTableStopsAtItsLastRow) {
    Ecam.AtaCode = kFailFlapsFault;
    // Index 0 of each table column is left unused; rows 1 to 6 hold flap angles and lever numbers.
    const double angles[] = {0, 0, 10, 15, 20, 35, 40};
    const double levers[] = {0, 0, 1, 1, 2, 3, 4};
    for (int i = 1; i <= 6; ++i) {
        TypeData.TypeApLines[1][i] = angles[i];
        TypeData.TypeApLines[2][i] = levers[i];
    }
    struct Row {
        int16_t count;
        double control;
        int16_t lever;
    };
    // Half lever travel gives lever 3 with six rows but lever 1 with only three; a count of 400
    // acts like six, and a negative count gives lever 1.
    for (const Row row : {Row{6, 16383 * 0.5, 3}, Row{6, 0, 1}, Row{6, 16383, 5},
                          Row{3, 16383 * 0.5, 1}, Row{400, 16383 * 0.5, 3}, Row{-3, 16383, 1}}) {
        SCOPED_TRACE(row.count);
        TypeData.FlapPosCount = row.count;
        Sim.fsControlsOut1 = row.control;
        Pass();
        EXPECT_EQ(Ecam.VfeLeverPos, row.lever);
    }
}

// The first pass only prepares the AP OFF page; the message text and the red master warning come
// on the second pass.
TEST_F(WarningArea, ApOffAndGeneratorTextInOnePass) {
    Ecam.AtaCode = kFailAp1Fault;
    SimFlags.FmaModeCLatch = 1;
    Pass();
    EXPECT_EQ(Ecam.EcamPageLimit, 1);
    EXPECT_EQ(Ecam.EcamPageStep, 1) << "the generator's epilogue";
    EXPECT_EQ(Ecam.SysStateTag, "AP");
    Pass();
    EXPECT_EQ(Ecam.EcamMsgText, "ruAUTO FLTn AP OFF");
    EXPECT_EQ(GetVar("masterwarning"), 1);
}

}  // namespace

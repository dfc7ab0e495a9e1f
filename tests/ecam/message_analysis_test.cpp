// The message analysis: what each situation puts on the E/WD, which keys, pages and
// aural alerts it raises and what it writes, frame by frame on the test's clock.
#include "core/failure_codes.h"
#include "warnings_fixture.h"

namespace {

// Adds frame stepping on the test clock and a sound reader to the warnings fixture.
class MessageAnalysis : public WarningsTest {
  protected:
    // Draws a frame, then advances the clock by step, n times; at the default 0.05, 20 frames make
    // one second.
    void Frames(int n, double step = 0.05) {
        for (int i = 0; i < n; ++i) {
            Frame();
            Advance(step);
        }
    }
    // The sounds queued since the last call.
    std::vector<int32_t> TakeSounds() {
        // Copies the queue, then clears it, so each call returns only what arrived since the last
        // call and a test can check sounds phase by phase.
        std::vector<int32_t> s(Ecam.SoundQueue.begin(), Ecam.SoundQueue.end());
        Ecam.SoundQueue.clear();
        return s;
    }
};

TEST_F(MessageAnalysis, FlagWordsSelectLinesOfTheMessageSet) {
    Cruise();
    // Index 0 holds an empty line, so flag n's line is element n.
    Ecam.SysMessages.assign(1, "");
    for (int n = 1; n <= 40; ++n) Ecam.SysMessages.push_back("4 FLAG " + std::to_string(n));
    PutWord32(0x54A0, INT32_MIN);     // sign bit only: flag 32
    PutWord32(0x54A4, 1 | (1 << 8));  // flags 33 and 41, beyond the 40 lines
    PutWord32(0x54AC, INT32_MIN);     // the last word's sign bit carries nothing
    Frame();
    std::vector<std::string> flags;
    for (const std::string& l : Lines())
        if (l.find("FLAG") != std::string::npos) flags.push_back(l);
    EXPECT_EQ(flags, (std::vector<std::string>{"4 FLAG 32", "4 FLAG 33"}));
    // Clearing the word removes its line on the next frame.
    PutWord32(0x54A0, 0);
    Frame();
    EXPECT_FALSE(Shows("4 FLAG 32")) << "a flag line goes with its bit";
}

TEST_F(MessageAnalysis, TakeoffThrustWithFlapsUpGivesTheConfigWarningAndItsKey) {
    OnGroundEnginesRunning();
    Sim.fsControlsOut1 = 0;
    AutoFlight.ThrustDetent = 0;  // TOGA
    // On the ground with flaps word 0 and TOGA, one frame gives the four config lines and the
    // flaps key.
    Frame();
    for (const char* line : {"7 CONFIG_ ^^", "7 SLATS NOT IN T.O. CONFIG", "7 CONFIG_ ^",
                             "7 FLAPS NOT IN T.O. CONFIG"})
        EXPECT_TRUE(Shows(line)) << line;
    EXPECT_EQ(Ecam.CurWarningKey, "toconffl");
    EXPECT_NE(Ecam.TakeoffThrust, 0);
    // An IAS of 81 drops the flaps and config lines on the next frame.
    Sim.IAS = 81;
    Frame();
    EXPECT_FALSE(Shows("7 FLAPS NOT IN T.O. CONFIG"));
    EXPECT_FALSE(Shows("7 CONFIG_ ^^"));
}

TEST_F(MessageAnalysis, ConfigKeysFollowEachWrongItemTheLastWinning) {
    struct Case {
        double flaps, spoilers, trim;
        int16_t parkBrake;
        const char* key;
        const char* line;
    };
    // In the third case both the speed brakes and the trim are wrong, and the trim key is the one
    // left.
    const Case cases[] = {
        {4096, 5000, 0, 0, "toconfsp", "7 SPD BRK NOT RETRACTED"},
        {4096, 0, 6000, 0, "toconftr", "7 CONFIG_ PITCH TRIM"},
        {0, 5000, -6000, 0, "toconftr", "7     NOT IN T.O RANGE"},
        {4096, 0, 0, -1, "toconfpb", nullptr},
    };
    for (const Case& c : cases) {
        // Cleared each case, so a key from the previous case cannot remain.
        Ecam = {};
        OnGroundEnginesRunning();
        AutoFlight.ThrustDetent = 0;
        Sim.fsControlsOut1 = c.flaps;
        Sim.fsControlsOut2 = c.spoilers;
        Sim.fsControlsOut6 = c.trim;
        Sim.ParkBrakeSet = c.parkBrake;
        Frame();
        EXPECT_EQ(Ecam.CurWarningKey, c.key);
        if (c.line) {
            EXPECT_TRUE(Shows(c.line)) << c.line;
        }
    }
}

// At 2.9 s in the detent, no line and no sound show. Once past 3 s, the line and its action show
// with a single sound.
TEST_F(MessageAnalysis, ThrustLeversNotSetShowsAfterThreeSecondsWithOneAlert) {
    OnGroundEnginesRunning();
    AutoFlight.ThrustDetent = 1;  // FLX/MCT without a flex temperature
    Frame();
    Advance(2.9);
    Frame();
    EXPECT_FALSE(Shows("4 ENG_ THR LEVERS NOT SET ^^"));
    EXPECT_TRUE(TakeSounds().empty());
    Advance(0.2);
    // Three frames pass, yet the queue holds one sound.
    Frames(3);
    EXPECT_TRUE(Shows("4 ENG_ THR LEVERS NOT SET ^^"));
    EXPECT_TRUE(Shows("5  -THR LEVERS.......TO/GA ^^^"));
    EXPECT_EQ(TakeSounds(), (std::vector<int32_t>{1301}));
    // Back to idle and out again: the delay starts afresh.
    AutoFlight.ThrustDetent = 3;
    Frame();
    EXPECT_FALSE(Shows("4 ENG_ THR LEVERS NOT SET ^^"));
    AutoFlight.ThrustDetent = 1;
    // One second after re-entering the detent is below the 3 s delay, so the line stays away: the
    // delay counts from the new entry.
    Frames(20);  // one second
    EXPECT_FALSE(Shows("4 ENG_ THR LEVERS NOT SET ^^"));
}

TEST_F(MessageAnalysis, ClimbDetentWithAFlexTemperatureAsksForMctFlex) {
    OnGroundEnginesRunning();
    AutoFlight.ThrustDetent = 2;
    // 70 frames make 3.5 s, past the delay. With a flex temperature set, the action asks for
    // MCT/FLX and not TO/GA.
    CduData.FlexTemp = 50;
    Frames(70);
    EXPECT_TRUE(Shows("5  -THR LEVERS.....MCT/FLX ^^^"));
    EXPECT_FALSE(Shows("5  -THR LEVERS.......TO/GA ^^^"));
}

TEST_F(MessageAnalysis, TheThrustLeverDelayIsNotCutShortAtMidnight) {
    OnGroundEnginesRunning();
    AutoFlight.ThrustDetent = 1;
    // The wall clock sits one second before a whole-day boundary and then crosses it. The test
    // clock moves only about two seconds in all, so the 3 s delay has not passed.
    SetWallClock(
        [] { return WallTime{} + std::chrono::hours(24 * 20000) - std::chrono::seconds(1); });
    Frame();
    Advance(1);
    SetWallClock([] { return WallTime{} + std::chrono::hours(24 * 20000); });
    Frames(20);
    EXPECT_FALSE(Shows("4 ENG_ THR LEVERS NOT SET ^^"));
}

TEST_F(MessageAnalysis, BleedOffAfterLiftOffCallsUpTheBleedPageUntilItIsBackOn) {
    Cruise().AirborneFor(180);
    Put("eng1bleed", 0);
    Frame();
    EXPECT_TRUE(Shows("4 AIR@ BLEED 1 OFF"));
    EXPECT_EQ(Ecam.CurAlertKey, "bleedoff");
    EXPECT_EQ(Ecam.EcpPage, 2);
    Ecam.EcpPage = 4;  // the crew selects another page
    Frame();
    // The bleed page is called again on each frame while the line stands.
    EXPECT_EQ(Ecam.EcpPage, 2);
    Put("eng1bleed", 1);
    Frame();
    EXPECT_FALSE(Shows("4 AIR@ BLEED 1 OFF"));
    // With the bleed back on, the line goes and the page returns to 0.
    EXPECT_EQ(Ecam.EcpPage, 0);
}

TEST_F(MessageAnalysis, BleedOffOnTheGroundShowsWithoutCallingThePage) {
    OnGroundEnginesRunning();
    Put("eng1bleed", 0);
    Frame();
    EXPECT_TRUE(Shows("4 AIR@ BLEED 1 OFF"));
    // On the ground the line shows with no page call and no alert key.
    EXPECT_EQ(Ecam.EcpPage, 0);
    EXPECT_EQ(Ecam.CurAlertKey, "");
}

TEST_F(MessageAnalysis, BothGeneratorsOffInFlightCallTheElecPage) {
    Cruise().AirborneFor(180);
    Put("gen1", 0);
    Put("gen2", 0);
    Frame();
    EXPECT_TRUE(Shows("4 ELEC@ GEN 1 OFF"));
    EXPECT_TRUE(Shows("4 ELEC@ GEN 2 OFF"));
    // Both generators off give one combined key and page 4.
    EXPECT_EQ(Ecam.CurAlertKey, "gen12 3");
    EXPECT_EQ(Ecam.EcpPage, 4);
}

TEST_F(MessageAnalysis, LandAsapRedAndAmber) {
    struct Case {
        const char* what;
        bool airborne;
        int32_t ata;
        int16_t engFail;
        int32_t green, blue;
        bool red, amber;
    };
    // One failed engine (mask 1) gives the amber line, and both (mask 3) give neither. Avionics
    // smoke gives amber only when airborne. The emergency configuration gives red, not amber, even
    // with an engine failed. Green and blue at 1000 give red; green alone gives nothing.
    const Case cases[] = {
        {"engine 1 failed", true, 0, 1, 3000, 3000, false, true},
        {"both engines failed", true, 0, 3, 3000, 3000, false, false},
        {"avionics smoke in flight", true, kFailAvionicsSmoke, 0, 3000, 3000, false, true},
        {"avionics smoke on the ground", false, kFailAvionicsSmoke, 0, 3000, 3000, false, false},
        {"emergency configuration", true, kFailElecEmerConfig, 1, 3000, 3000, true, false},
        {"green and blue lost", true, 0, 0, 1000, 1000, true, false},
        {"green lost alone", true, 0, 0, 1000, 3000, false, false},
    };
    for (const Case& c : cases) {
        Ecam = {};
        Cruise();
        Sim.OnGround = c.airborne ? 0 : 1;
        Ecam.AtaCode = c.ata;
        Engines.EngFailMask = c.engFail;
        Systems.MessageAnalyzeVar1[0] = c.green;
        Systems.MessageAnalyzeVar1[1] = c.blue;
        Frame();
        EXPECT_EQ(Shows("0 LAND ASAP"), c.red) << c.what;
        EXPECT_EQ(Shows("2 LAND ASAP_"), c.amber) << c.what;
    }
}

TEST_F(MessageAnalysis, BitVariablesCountWhenSetSelectorsByTheirValue) {
    Cruise();
    for (const char* bit : {"gpwsterroff", "gpwssysoff", "gpwsgsoff", "gpwsflap3on"}) Put(bit, 1);
    Put("tcasaltmode", 1);
    Put("Startselect", 1);
    Frame();
    for (const char* line :
         {"2 GPWS TERR OFF", "1 GPWS SYS OFF", "2 GPWS GS MODE OFF", "1 GPWS FLAP 3"})
        EXPECT_TRUE(Shows(line)) << line;
    // Clearing one bit removes its line on the next frame.
    Put("gpwssysoff", 0);
    Frame();
    EXPECT_FALSE(Shows("1 GPWS SYS OFF"));
}

TEST_F(MessageAnalysis, ApuBleedAndApuAvailFollowTheBleedSwitch) {
    OnGroundEnginesRunning();
    // With APU start available and its bleed valve open, APU BLEED shows in place of APU AVAIL;
    // closing the valve swaps them.
    Systems.ApuStartAvail = -1;
    Systems.ApuBleedValve = 1;  // the bleed switch on, APU hot
    Frame();
    EXPECT_TRUE(Shows("1 APU BLEED"));
    EXPECT_FALSE(Shows("1 APU AVAIL"));
    Systems.ApuBleedValve = 0;
    Frame();
    EXPECT_FALSE(Shows("1 APU BLEED"));
    EXPECT_TRUE(Shows("1 APU AVAIL"));
}

TEST_F(MessageAnalysis, HydraulicPairsBelow1500PsiNameTheRightSystems) {
    struct Case {
        int32_t green, blue, yellow;
        const char* line;
    };
    // A pair line needs exactly two of the three pressures below 1500: one low or all three low
    // give no pair line.
    const Case cases[] = {
        {1000, 1000, 3000, "4 G+B SYS LO PR"}, {1000, 3000, 1000, "4 G+Y SYS LO PR"},
        {3000, 1000, 1000, "4 B+Y SYS LO PR"}, {1000, 3000, 3000, nullptr},
        {1000, 1000, 1000, nullptr},
    };
    for (const Case& c : cases) {
        Ecam = {};
        OnGroundEnginesRunning();
        Systems.MessageAnalyzeVar1[0] = c.green;
        Systems.MessageAnalyzeVar1[1] = c.blue;
        Systems.MessageAnalyzeVar1[2] = c.yellow;
        Frame();
        std::vector<std::string> pairs;
        for (const std::string& l : Lines())
            if (l.find("SYS LO PR") != std::string::npos) pairs.push_back(l);
        EXPECT_EQ(pairs, c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{})
            << c.green << " " << c.blue << " " << c.yellow;
    }
}

TEST_F(MessageAnalysis, ThePtuRunsWhenExactlyOneEnginePumpRuns) {
    Cruise();
    // With both engine pumps on, the PTU shows, writes and sounds nothing. Engine pump 2 off
    // leaves one running, and within three frames the line, the write and one sound appear.
    Put("hydptu", 1);
    Frame();
    EXPECT_FALSE(Shows("1 HYD PTU")) << "both pumps on";
    EXPECT_FALSE(WrittenOn("hydpturun"));
    EXPECT_TRUE(TakeSounds().empty());
    Put("hydeng2", 0);
    Frames(3);
    EXPECT_TRUE(Shows("1 HYD PTU"));
    EXPECT_TRUE(WrittenOn("hydpturun"));
    EXPECT_EQ(TakeSounds(), (std::vector<int32_t>{3001}));
}

TEST_F(MessageAnalysis, FuelLowLevelAndImbalance) {
    struct Case {
        double leftKg, rightKg;
        std::vector<std::string> lines;
        int32_t failure;
    };
    // Quantities are given in kilograms and divided by 0.4536 into pounds. A 2701 lb difference
    // with neither tank low sets failure 2700 and shows no line. A low left tank with the same
    // difference shows only its low line, and no failure is set.
    const Case cases[] = {
        {500, 700, {"4 FUEL@ TANK LOW LEFT"}, 0},
        {700, 500, {"4 FUEL@ TANK LOW RIGHT"}, 0},
        {500, 500, {"4 FUEL@ L+R WING TK LO LVL"}, 0},
        {5000, 5000 + 2701 * 0.4536, {}, 2700},
        {500, 500 + 2701 * 0.4536, {"4 FUEL@ TANK LOW LEFT"}, 0},
    };
    for (const Case& c : cases) {
        Ecam = {};
        Cruise();
        Sim.FuelLeft = c.leftKg / 0.4536;
        Sim.FuelRight = c.rightKg / 0.4536;
        Frame();
        std::vector<std::string> fuel;
        for (const std::string& l : Lines())
            if (l.find("FUEL@") != std::string::npos) fuel.push_back(l);
        EXPECT_EQ(fuel, c.lines) << c.leftKg << " " << c.rightKg;
        EXPECT_EQ(Ecam.FailureCode, c.failure) << c.leftKg << " " << c.rightKg;
    }
}

TEST_F(MessageAnalysis, CompanionMemosShowFor150SecondsAfterTheLinkComesUp) {
    Cruise();
    // Peer value 0, CDU modes word 0 and directory error -1 give three N/A memos.
    SimFlags.SystemsPeerValue = 0;
    Panel.fsCDUModesOut6 = 0;
    Program.NetDirError = -1;
    Frame();
    for (const char* line : {"2 SYS N/A", "2 MCDU N/A", "2 MCDU LINK N/A"})
        EXPECT_TRUE(Shows(line)) << line;
    // After 151 s, two memos time out while MCDU LINK N/A stays.
    Advance(151);
    Frame();
    EXPECT_FALSE(Shows("2 SYS N/A"));
    EXPECT_FALSE(Shows("2 MCDU N/A"));
    EXPECT_TRUE(Shows("2 MCDU LINK N/A"));
    // Marking the link down brings SYS N/A back on the next frame.
    Program.LinkConnected = false;
    Frame();
    EXPECT_TRUE(Shows("2 SYS N/A"));
}

TEST_F(MessageAnalysis, WithoutTheSystemsCompanionItsSwitchesAreSetOn) {
    Cruise();
    SimFlags.SystemsPeerValue = 0;
    // The switches put to 0 are written on. gen2 and acessfeed, never put here, are written as
    // well, and ctr1pump, reading 1, is left alone.
    for (const char* name : {"hydeng1", "hydeng2", "hydelec1", "hydptu", "gen1"}) Put(name, 0);
    Put("ctr1pump", 1);
    Frame();
    for (const char* name :
         {"hydeng1", "hydeng2", "hydelec1", "hydptu", "gen1", "gen2", "acessfeed"})
        EXPECT_TRUE(WrittenOn(name)) << name;
    EXPECT_FALSE(WrittenOn("ctr1pump")) << "written only while it reads 0";
}

TEST_F(MessageAnalysis, AutopilotFailureCommandsTheDisconnectEveryFrame) {
    Cruise();
    // With the failure seen, the autopilot disconnect code and FmaModeC at 4, each of the three
    // frames writes 99 at the same offset.
    Ecam.FailureSeen = -1;
    Ecam.AtaCode = kFailAp1Disconnect;
    AutoFlight.FmaModeC = 4;
    Frames(3);
    EXPECT_EQ(WritesAt(0x04F2), (std::vector<double>{99, 99, 99}));
}

// Golden table: the whole E/WD list of a cruise with one ADR and bleed 1 off, for each
// failure code that the analysis itself reacts to.
TEST_F(MessageAnalysis, GoldenListsPerFailureCode) {
    struct Case {
        int32_t ata;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {0, {"1 AUTOBRK MAX", "4 AIR@ BLEED 1 OFF", "4 NAV@ ADR 2 OFF"}},
        {kFailAcarsFault, {"1 AUTOBRK MAX", "4 uCOMn ACARS FAULT"}},
        {kFailAdrFamily * 10 + 1, {"1 AUTOBRK MAX", "4 NAV@ ADR 2 OFF"}},
        {kFailElecEmerConfig, {"0 LAND ASAP", "1 AUTOBRK MAX"}},
        {kFailAvionicsSmoke, {"2 LAND ASAP_", "1 AUTOBRK MAX"}},
        {kFailFac12Fault, {"1 AUTOBRK MAX"}},
    };
    // With no code, the bleed and ADR lines show. The ACARS code replaces both with its own line,
    // and the ADR code keeps only the ADR line. The emergency configuration and avionics smoke
    // drop both and put their LAND ASAP line ahead of AUTOBRK MAX. The FAC code leaves AUTOBRK MAX
    // alone.
    for (const Case& c : cases) {
        Ecam = {};
        Cruise().AirborneFor(180);
        // AutoBrake at 0 gives the AUTOBRK MAX memo found in every row.
        Sim.AutoBrake = 0;
        Put("eng1bleed", 0);
        Put("adr2", 0);
        Ecam.FailureSeen = -1;
        Ecam.AtaCode = c.ata;
        Frames(2);
        EXPECT_EQ(Lines(), c.lines) << c.ata;
        Put("eng1bleed", 1);
        Put("adr2", 1);
    }
}

}  // namespace

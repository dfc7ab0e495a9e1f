// Engine 1 FADEC fault, the thrust-lever supervision of the autothrust-related failures and
// the repeated AP OFF and A/THR aurals, on the shipped chain and the fake clock.
#include <algorithm>
#include <vector>

#include "core/failure_codes.h"
#include "core/state/auto_flight.h"
#include "core/state/engine_data.h"
#include "core/state/sim_data.h"
#include "procedure_golden.h"

namespace {

// After the base setup, every test starts with SystemsNormal in place.
class FadecThrustLever : public ProcedureGolden {
  protected:
    void SetUp() override {
        ProcedureGolden::SetUp();
        SystemsNormal();
    }
    // Frames every half second for the given time; returns the aurals queued meanwhile.
    std::vector<int32_t> FramesFor(double seconds) {
        // The queue is cleared so only this call's sounds are returned. Each loop pass advances
        // the clock by 0.5 s and runs one frame, so 5 s is ten frames and 0.5 s is one.
        Ecam.SoundQueue.clear();
        for (double t = 0; t < seconds; t += 0.5) {
            Advance(0.5);
            AtaHandle();
        }
        return Sounds();
    }
    static size_t Count(const std::vector<int32_t>& sounds, int32_t n) {
        return static_cast<size_t>(std::count(sounds.begin(), sounds.end(), n));
    }
};

// The FADEC family covers 7000160 to 7000169, and the key is the code itself. N1 at 25 gives the
// fault procedure. N1 at exactly 18 gives the shut-down text with no key. 7000170 is outside the
// family and gives nothing.
TEST_F(FadecThrustLever, FadecFaultGolden) {
    auto n1 = [](double v) { return [v] { Engines.Eng1N1 = v; }; };
    const std::string fault =
        "auENG 1n FADEC FAULT|b-THR LVR 1.........IDLE|b-ENG 1 PARAMETERS.CHECK|"
        "w.IF ABN ENG OPERATION:|b-ENG MASTER 1.......OFF|";
    const std::string shutDown =
        "auENG 1n asSHUT DOWNt|b -ENG MODE SEL.......IGN|w .IF NO FUEL LEAK:|"
        "b -IMBALANCE......MONITOR|b -TCAS MODE SEL.......TA|";
    CheckRows({
        {.name = "running engine, first code of the family",
         .code = 7000160,
         .state = n1(25),
         .text = fault,
         .alertKey = " 7000160",
         .pageLimit = 1},
        {.name = "any last digit, the key is the code",
         .code = 7000169,
         .state = n1(25),
         .text = fault,
         .alertKey = " 7000169",
         .pageLimit = 1},
        {.name = "N1 exactly 18: shut down, no key",
         .code = 7000163,
         .state = n1(18),
         .text = shutDown,
         .pageLimit = 1},
        {.name = "outside the family", .code = 7000170, .state = n1(25), .pageLimit = 1},
    });
}

// rfind with position 0 checks that the text starts with the earlier line followed by the
// shut-down header.
TEST_F(FadecThrustLever, ShutDownAppendsToWhatEarlierBlocksLeft) {
    Engines.Eng1N1 = 10;
    Ecam.AtaCode = 7000161;
    Ecam.EcamMsgText = "wEARLIER|";
    AtaHandle();
    EXPECT_EQ(Ecam.EcamMsgText.rfind("wEARLIER|auENG 1n asSHUT DOWNt|", 0), 0u);
}

// One frame of a lever scenario: the time since the failure began, lever 1 in percent, the
// A/THR column's mode and the supervision state expected after the frame.
struct LeverFrame {
    double at;
    double lever;
    int16_t fma;
    int16_t state;
};

// One scenario: its trace name, the failure code, and frames in rising time order.
struct LeverCase {
    const char* name;
    int32_t code;
    std::vector<LeverFrame> frames;
};

// Frames are times after the failure starts. In the first case the lever rests at 40. Going to 44
// at 7 s stays inside the band, so the state stays 1. Going to 46 at 8 s gives 2, which holds even
// when the lever goes back to 20. Codes without supervision stay at 0.
TEST_F(FadecThrustLever, LeverSupervisionScenarios) {
    const std::vector<LeverCase> cases{
        {"at 40 %: a move inside the 5 % band is no move, one out of it after 6 s is",
         kFailAthrOffThrustLocked1,
         {{0, 40, 0, 1}, {7, 44, 0, 1}, {8, 46, 0, 2}, {9, 20, 0, 2}}},
        {"the same move in the first 6 s is undone in its frame and never seen",
         kFailAthrOffThrustLocked1,
         {{0, 40, 0, 1}, {2, 46, 0, 1}, {6.1, 46, 0, 1}, {20, 46, 0, 1}}},
        {"at 3 %: a move to 30 % leaves state 1, a later one to 36 % gives 2",
         kFailAthrOffThrustLocked1,
         {{0, 3, 0, 1}, {7, 30, 0, 1}, {8, 36, 0, 2}}},
        {"a lever back into the lowest band is seen", kFailAthrOff, {{0, 30, 0, 1}, {7, 2, 0, 2}}},
        {"an A/THR mode after the first 6 s", kFailFcu12Fault, {{0, 40, 0, 1}, {7, 40, 1, 2}}},
        {"an A/THR mode in the first 6 s is undone too",
         kFailFac12Fault,
         {{0, 40, 0, 1}, {1, 40, 1, 1}, {2, 40, 0, 1}, {6.5, 40, 0, 1}}},
        {"an A/THR mode with the lever in the lowest band",
         kFailAthrOffThrustLocked2,
         {{0, 3, 0, 1}, {7, 3, 1, 2}}},
        {"the AP/A/THR family", 2200051, {{0, 40, 0, 1}, {7, 50, 0, 2}}},
        {"emergency configuration", kFailElecEmerConfig, {{0, 40, 0, 1}}},
        {"AC bus 1", kFailAcBus1Fault, {{0, 40, 0, 1}}},
        {"AC bus 2", kFailAcBus2Fault, {{0, 40, 0, 1}}},
        {"a code without supervision", kFailGen1Fault, {{0, 40, 0, 0}, {7, 60, 1, 0}}},
    };
    for (const LeverCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Ecam and the A/THR mode are reset for each case. One frame runs with no code, so the
        // failure begins on the first scenario frame.
        Ecam = {};
        AutoFlight.FmaModeA = 0;
        AtaHandle();  // a frame without a failure
        Ecam.AtaCode = c.code;
        double elapsed = 0;
        for (const LeverFrame& f : c.frames) {
            SCOPED_TRACE(f.at);
            // Advances by the difference from the previous frame, so the clock reaches each
            // frame's time exactly.
            Advance(f.at - elapsed);
            elapsed = f.at;
            Sim.Throttle1 = f.lever;
            AutoFlight.FmaModeA = f.fma;
            AtaHandle();
            EXPECT_EQ(Ecam.AthrLeverState, f.state);
        }
    }
}

// Ten frames, up to 5 s, are silent. The frame at 5.5 s queues 1021, and the next 6 s queue one
// more. Moving the lever to 46 sets state 2 and stops the aural.
TEST_F(FadecThrustLever, AthrAuralRepeatsUntilTheLeversMove) {
    Ecam.AtaCode = kFailAthrOffThrustLocked1;
    Sim.Throttle1 = 40;
    AtaHandle();
    std::vector<int32_t> sounds = FramesFor(5);
    EXPECT_TRUE(sounds.empty()) << "nothing in the first 5 s";
    sounds = FramesFor(0.5);
    EXPECT_EQ(sounds, std::vector<int32_t>{1021}) << "the first just after 5 s";
    sounds = FramesFor(6);
    EXPECT_EQ(sounds, std::vector<int32_t>{1021}) << "then one every 5 s";
    Sim.Throttle1 = 46;
    sounds = FramesFor(20);
    EXPECT_EQ(Ecam.AthrLeverState, 2);
    EXPECT_TRUE(sounds.empty()) << "moved levers end the aural";
}

// A move to 60 between 2 s and 6 s is undone, and the state stays 1. Over 30 s at one aural every
// 5.5 s, 30 / 5.5 gives 5 sounds.
TEST_F(FadecThrustLever, MoveInTheHoldIsUndoneAndTheAuralGoesOn) {
    Ecam.AtaCode = kFailAthrOffThrustLocked1;
    Sim.Throttle1 = 40;
    AtaHandle();
    FramesFor(2);
    Sim.Throttle1 = 60;
    FramesFor(4);
    EXPECT_EQ(Ecam.AthrLeverState, 1);
    EXPECT_EQ(Count(FramesFor(30), 1021), 5u) << "one every 5.5 s, as before the move";
}

// The AP OFF aural is 1020 without supervision and 1022 with it. Within each case it is the only
// aural.
TEST_F(FadecThrustLever, ApOffAuralRepeatsUntilAcknowledgedAndHasPriority) {
    struct Case {
        const char* name;
        int32_t code;
        int32_t sound;
    };
    for (const Case& c : {Case{"no supervision", kFailGen1Fault, 1020},
                          Case{"supervised code", kFailAthrOffThrustLocked1, 1022}}) {
        SCOPED_TRACE(c.name);
        Ecam = {};
        Sim.Throttle1 = 40;
        Ecam.AtaCode = c.code;
        Ecam.ApOffWarnShown = -1;  // a later block of the chain shows the AP OFF line
        AtaHandle();
        EXPECT_TRUE(FramesFor(5).empty());
        EXPECT_EQ(FramesFor(0.5), std::vector<int32_t>{c.sound});
        EXPECT_EQ(FramesFor(5.5), std::vector<int32_t>{c.sound}) << "no A/THR aural meanwhile";
        EXPECT_TRUE(FramesFor(5).empty());
        // Acknowledgement clears ApOffWarnShown. After that, 20 s of frames queue nothing.
        Ecam.MasterAck = -1;
        EXPECT_EQ(FramesFor(0.5), std::vector<int32_t>{c.sound})
            << "the frame of acknowledgement may sound once more";
        EXPECT_EQ(Ecam.ApOffWarnShown, 0);
        EXPECT_EQ(Count(FramesFor(20), c.sound), 0u);
    }
}

// Setting AtaCode to 0 clears ApOffWarnShown and AthrLeverState in the same frame, with no sound.
TEST_F(FadecThrustLever, NoFailureEndsTheWarningAndTheSupervisionInOneFrame) {
    Ecam.AtaCode = kFailAthrOffThrustLocked1;
    Sim.Throttle1 = 40;
    Ecam.ApOffWarnShown = -1;
    AtaHandle();
    FramesFor(5);
    Ecam.AtaCode = 0;
    EXPECT_TRUE(FramesFor(0.5).empty());
    EXPECT_EQ(Ecam.ApOffWarnShown, 0);
    EXPECT_EQ(Ecam.AthrLeverState, 0);
    EXPECT_TRUE(FramesFor(20).empty());
}

}  // namespace

// Failure procedures through the E/WD frame as page 3 draws it: the thrust-lever supervision
// keeps its THR LEVERS MOVE lines and the A/THR aural after a move in its first 6 s, a code
// that follows another directly keeps its pages, and an FWC fault raised by its failure
// number alone cannot be paged away.
#include <algorithm>
#include <string>
#include <vector>

#include "core/failure_codes.h"
#include "ecam/warnings/ecam_keys.h"
#include "ewd_render_fixture.h"

namespace {

class RenderEwdProcedures : public RenderEwd {
  protected:
    // The procedure letters of the last frame in the order drawn: each row's cells are
    // contiguous, so a line of the procedure is a substring.
    static std::string DrawnLetters() {
        std::string out;
        for (const ColouredText& t : texts_)
            if (t.text.size() == 1 && t.text != "_") out += t.text;
        return out;
    }
    static bool Drawn(const std::string& line) {
        return DrawnLetters().find(line) != std::string::npos;
    }
    // Frames every half second up to the given time since the failure began.
    void FramesUntil(double at) {
        while (now_ + 0.5 <= start_ + at) {
            now_ += 0.5;
            DrawFrame();
        }
    }
    static size_t Queued(int32_t sound) {
        return static_cast<size_t>(
            std::count(Ecam.SoundQueue.begin(), Ecam.SoundQueue.end(), sound));
    }
    // A CLR press as Shift+C makes it (no acknowledgement), past the debounce time, and the
    // next frame.
    void Clear() {
        now_ += 1;
        EcamClear(1);
        DrawFrame();
    }

    double start_ = now_;
};

// One moment of a lever scenario: the time since the failure began, lever 1 in percent, the
// THR LEVERS MOVE line drawn, and a 1021 aural queued since the moment before.
struct LeverMoment {
    double at;
    double lever;
    bool linesShown;
    bool aural;
};

struct LeverRow {
    const char* name;
    int32_t code;
    int16_t apMaster;  // the autopilot stays engaged where its AP OFF line would sound 1022
    std::vector<LeverMoment> moments;
};

TEST_F(RenderEwdProcedures, ThrustLeverLinesAndAuralFollowTheSupervision) {
    // A move in the first 6 s is undone: band 9 is stored, so 46 % stays "not moved".
    const std::vector<LeverMoment> movedInHold{{0, 40, true, false},
                                               {2, 46, true, false},
                                               {8, 46, true, true},
                                               {9, 52, false, false},
                                               {16, 52, false, false}};
    // Out of the lowest band no move is compared; the next band change is one.
    const std::vector<LeverMoment> outOfIdle{
        {0, 3, true, false}, {7, 30, true, true}, {8, 36, false, false}, {16, 36, false, false}};
    const std::vector<LeverRow> rows{
        {"FCU 1+2, moved in the first 6 s", kFailFcu12Fault, 1, movedInHold},
        {"FAC 1+2, moved in the first 6 s", kFailFac12Fault, 0, movedInHold},
        {"A/THR OFF, moved in the first 6 s", kFailAthrOff, 1, movedInHold},
        {"FCU 1+2, from 3 % to 30 %", kFailFcu12Fault, 1, outOfIdle},
        {"FAC 1+2, from 3 % to 30 %", kFailFac12Fault, 0, outOfIdle},
        {"A/THR OFF, from 3 % to 30 %", kFailAthrOff, 1, outOfIdle},
    };
    for (const LeverRow& row : rows) {
        SCOPED_TRACE(row.name);
        Ecam = {};
        Sim.OnGround = 0;
        Sim.IAS = 250;
        Sim.ApMaster = row.apMaster;
        SimFlags.FmaModeALatch = 1;  // the auto-thrust was active before the failure
        DrawFrame();                 // a frame without a failure
        start_ = now_;
        Ecam.AtaCode = row.code;
        for (const LeverMoment& m : row.moments) {
            SCOPED_TRACE(m.at);
            Ecam.SoundQueue.clear();
            FramesUntil(m.at - 0.5);
            Sim.Throttle1 = m.lever;
            now_ = start_ + m.at;
            DrawFrame();
            EXPECT_EQ(Drawn("THR LEVERS"), m.linesShown) << DrawnLetters();
            EXPECT_EQ(Queued(1021) > 0, m.aural);
        }
    }
}

// A code that follows another without passing through 0 starts at the step the old one had
// reached; the flame-out keeps the old limit, so its warning stays on page 3.
TEST_F(RenderEwdProcedures, FlameOutAfterAnEngineFailureKeepsItsPage) {
    Sim.OnGround = 0;
    Sim.IAS = 250;
    Engines.Eng1N1 = Engines.Eng2N1 = 30;
    Ecam.AtaCode = kFailEng1FailWindmill;
    DrawFrame();
    Clear();
    Clear();
    ASSERT_EQ(Ecam.EcamPageStep, 3);
    ASSERT_EQ(Ecam.EcamPageLimit, 5);
    Ecam.AtaCode = kFailAllEngFlameOut;
    DrawFrame();
    EXPECT_EQ(Ecam.EcamPageLimit, 5);
    EXPECT_TRUE(Drawn("ALL ENG FLAME OUT")) << DrawnLetters();
}

// FWC 1 or 2 raised by the failure number alone: the limit only, so CLR has no page to move
// on from and the title stays.
TEST_F(RenderEwdProcedures, FwcFaultByItsNumberAloneStaysThroughClr) {
    for (int32_t number : {kFailNumFwc1Fault, kFailNumFwc2Fault}) {
        SCOPED_TRACE(number);
        Ecam = {};
        Ecam.FailureCode = static_cast<int16_t>(number);
        DrawFrame();
        EXPECT_EQ(Ecam.EcamPageLimit, 1);
        EXPECT_EQ(Ecam.EcamPageStep, 0);
        Clear();
        Clear();
        EXPECT_EQ(Ecam.EcamPageStep, 0);
        EXPECT_EQ(Ecam.StatusPageRequested, 0);
        EXPECT_TRUE(Drawn(number == kFailNumFwc1Fault ? "FWC 1 FAULT" : "FWC 2 FAULT"))
            << DrawnLetters();
    }
}

}  // namespace

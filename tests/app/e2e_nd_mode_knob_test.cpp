// The ND mode knob of a companion panel against the whole program: simhost holds the panel
// command word, lmfd runs paced at 20 cycles a second or free-running in real time, and the
// command the knob chains into the word turns the ND.
#include <gtest/gtest.h>

#include <string>

#include "app/base/frame_clock.h"
#include "core/clock.h"
#include "core/state/display_state.h"
#include "core/state/program_state.h"
#include "program_fixture.h"
#include "simhost/sim_host.h"

namespace {

constexpr uint32_t kCommandWord = 0x04F4;

// The parameter: true for the frame timer at its default 20 cycles a second, false for the
// free-running loop.
class E2eNdModeKnob : public ProgramFixture, public testing::WithParamInterface<bool> {
  protected:
    E2eNdModeKnob() : ProgramFixture(1) {}
    void SetUp() override {
        ProgramFixture::SetUp();
        ChangeSetting("Benchmark=On", "Benchmark=Off");
        if (GetParam()) ChangeSetting("UseTimer=Off", "UseTimer=On");
    }
};

bool RoseVor() {
    return Display.NDMode == 0 && Display.NDSubModeFlag == 0 && Display.NDPlanIndex == 0;
}
bool RoseIls() {
    return Display.NDMode == 0 && Display.NDSubModeFlag == -1 && Display.NDPlanIndex == 0;
}

}  // namespace

// The companion turns the ND to ARC with command 1, then clicks the knob twice; each click
// is sent once the word has gone back to 0, as a panel program sees it free again.
TEST_P(E2eNdModeKnob, TwoClicksFromArcTurnTheNdToTheRoseIlsAndThenTheRoseVor) {
    SimHost host;
    ASSERT_TRUE(host.start());
    host.setI32(0x0564, static_cast<int32_t>(47.5 / 8.998425275576774e-06));  // 47.5 N

    enum Phase { Connecting, Arc, FirstClick, SecondClick, Done } phase = Connecting;
    int connected = 0;
    double since = 0, deadline = 0;
    SetAfterCycleHook([&] {
        if (deadline == 0) deadline = MonotonicSeconds() + 20;
        if (MonotonicSeconds() > deadline) return window_.requestClose();
        switch (phase) {
            case Connecting:
                if (Program.RunWithData && Program.LinkConnected && ++connected > 10) {
                    host.setU16(kCommandWord, 1);
                    phase = Arc;
                }
                break;
            case Arc:
                if (Display.NDMode != 1) break;
                if (since == 0) since = MonotonicSeconds();
                if (SecondsSince(since) < 0.3) break;  // past the guard of the change to 1
                host.setU16(kCommandWord, 29);
                phase = FirstClick;
                break;
            case FirstClick:
                if (!RoseIls() || host.u16(kCommandWord) != 0) break;
                host.setU16(kCommandWord, 29);
                phase = SecondClick;
                break;
            case SecondClick:
                if (!RoseVor()) break;
                phase = Done;
                window_.requestClose();
                break;
            case Done:
                break;
        }
    });
    const auto [code, err] = RunProgram();
    host.stop();
    EXPECT_EQ(code, 0) << err;
    EXPECT_EQ(phase, Done) << "ND mode " << Display.NDMode << " sub-mode " << Display.NDSubModeFlag;
    EXPECT_TRUE(RoseVor()) << "as command 3 turns it";
}

INSTANTIATE_TEST_SUITE_P(PacedAndFreeRunning, E2eNdModeKnob, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Paced" : "FreeRunning");
                         });

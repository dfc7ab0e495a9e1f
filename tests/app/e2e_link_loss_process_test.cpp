// The built lmfd against the simhost program, which then stops (SIGSTOP) or is killed while
// the link is up: the program goes on drawing from the values it last held, and takes the link
// back once the simulator answers again. Frames are counted by a preloaded counter of buffer
// swaps; every wait is for an event or a count, with a limit that only ends a run that hangs.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/child_process.h"
#include "support/program_copy.h"
#include "support/simhost_process.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLimitMs = 120000;        // only ends a run that hangs
constexpr uintmax_t kFramesAway = 100;  // frames drawn while the simulator is away

class E2eLinkLossProcess : public ::testing::Test {
  protected:
    void SetUp() override {
        copy_.changeSetting("Benchmark=On", "Benchmark=Off");
        script_ = dir_.write("parked.txt", "set 0564 4 5278703\nset 02BC 4 32000\n");
    }

    bool startSimulator(SimhostProcess& simhost) {
        std::string error;
        const bool started =
            simhost.start(LUMENFOLD_BIN_DIR, copy_.runtime.string(), {"--script", script_}, &error);
        EXPECT_TRUE(started) << error;
        return started;
    }
    // Starts lmfd with its frames counted and waits until it draws connected.
    bool startProgram() {
        lmfd_ = copy_.start("offscreen", {"LD_PRELOAD=" LUMENFOLD_TESTS_DIR "/frame_counter.so",
                                          "LUMENFOLD_FRAME_COUNT_FILE=" + frames_.string()});
        return lmfd_ > 0 && WaitWhileRunning(lmfd_, kLimitMs, [&] {
                   return frames() > 30 && logHolds("looking for fspath");
               });
    }
    uintmax_t frames() const {
        std::error_code ec;
        const uintmax_t n = fs::file_size(frames_, ec);
        return ec ? 0 : n;
    }
    bool logHolds(const std::string& text) const {
        return copy_.log().find(text) != std::string::npos;
    }
    bool waitForLog(const std::string& text) {
        return WaitWhileRunning(lmfd_, kLimitMs, [&] { return logHolds(text); });
    }
    // True once the program has drawn kFramesAway frames since the loss was noted; before the
    // fix it drew none until the simulator came back.
    bool drawsWhileAway() {
        const uintmax_t before = frames();
        return WaitWhileRunning(lmfd_, kLimitMs, [&] { return frames() >= before + kFramesAway; });
    }
    // SIGTERM ends the program; its exit status.
    int endProgram() {
        kill(lmfd_, SIGTERM);
        return WaitForExit(lmfd_, 60000);
    }

    TempDir dir_;
    ProgramCopy copy_{dir_.path()};
    fs::path frames_ = dir_.path() / "frames";
    std::string script_;
    pid_t lmfd_ = -1;
};

}  // namespace

TEST_F(E2eLinkLossProcess, AStoppedSimulatorLeavesTheFramesGoingAndIsTakenBackWhenItGoesOn) {
    SimhostProcess simhost;
    ASSERT_TRUE(startSimulator(simhost));
    ASSERT_TRUE(startProgram()) << copy_.errText() << copy_.log();

    kill(simhost.pid(), SIGSTOP);
    const bool lost = waitForLog("simulator link lost: no data from the simulator");
    const bool drawn = lost && drawsWhileAway();
    kill(simhost.pid(), SIGCONT);
    const bool back = lost && waitForLog("simulator link back");
    const uintmax_t afterBack = frames();
    const bool drawsOn =
        back && WaitWhileRunning(lmfd_, kLimitMs, [&] { return frames() > afterBack + 30; });
    const int status = endProgram();

    EXPECT_TRUE(lost) << copy_.log();
    EXPECT_TRUE(drawn) << "no frames while the simulator was stopped";
    EXPECT_TRUE(back) << copy_.log();
    EXPECT_TRUE(drawsOn);
    EXPECT_EQ(status, 0) << copy_.errText();
}

TEST_F(E2eLinkLossProcess, AKilledSimulatorLeavesTheFramesGoingAndIsTakenBackWhenStartedAgain) {
    {
        SimhostProcess simhost;
        ASSERT_TRUE(startSimulator(simhost));
        ASSERT_TRUE(startProgram()) << copy_.errText() << copy_.log();
        kill(simhost.pid(), SIGKILL);
    }  // reaped; its socket file stays behind and refuses
    const bool lost = waitForLog("simulator link lost: no data from the simulator");
    const bool drawn = lost && drawsWhileAway();
    SimhostProcess again;
    const bool restarted = lost && startSimulator(again);
    const bool back = restarted && waitForLog("simulator link back");
    const int status = endProgram();

    EXPECT_TRUE(lost) << copy_.log();
    EXPECT_TRUE(drawn) << "no frames while the simulator was gone";
    EXPECT_TRUE(back) << copy_.log();
    EXPECT_EQ(status, 0) << copy_.errText();
}

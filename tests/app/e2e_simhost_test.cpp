#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../platform/fake_window.h"
#include "app/main_cycle.h"
#include "app/program.h"
#include "app/startup/shutdown.h"
#include "core/clock.h"
#include "core/state/display_state.h"
#include "core/state/engine_data.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "folder_fixture.h"
#include "program_fixture.h"
#include "simhost/sim_host.h"
#include "support/simhost_process.h"

namespace fs = std::filesystem;

namespace {

// A parked aircraft at 47.5 N, 8.5 E with the given indicated airspeed.
void SetAircraft(SimHost& host, double ias) {
    host.setI32(0x0564, static_cast<int32_t>(47.5 / 8.998425275576774e-06));
    host.setU32(0x0560, 0);
    host.setI32(0x056C, static_cast<int32_t>(8.5 / 8.381903171539307e-08 / 4294967296.0));
    host.setU32(0x02BC, static_cast<uint32_t>(ias * 128));
}

// The program's time runs 20 times faster than the steady clock.
class E2eSimhost : public ProgramFixture {
  protected:
    E2eSimhost() : ProgramFixture(20) {}
};

}  // namespace

TEST_F(E2eSimhost, ConnectsReadsWritesSurvivesLossAndReconnects) {
    SimHost host;
    ASSERT_TRUE(host.start());
    SetAircraft(host, 250);

    enum Phase { Connecting, Writing, Lost, Reconnecting, Done } phase = Connecting;
    int cycles = 0, lostCycles = 0, swapsAtLoss = 0, swapsWhileLost = -1;
    double iasSeen = 0;
    SetAfterCycleHook([&] {
        ++cycles;
        switch (phase) {
            case Connecting:
                if (Program.LinkConnected && cycles > 20) {
                    iasSeen = Sim.IasPollRaw;
                    Display.BaroSelected = 29.92;  // the display's own setting, never written
                    phase = Writing;
                }
                break;
            case Writing:
                if (host.u16(0x0330) == 16211) {
                    host.stop();
                    swapsAtLoss = window_.swapCount();
                    phase = Lost;
                }
                break;
            case Lost:
                // The cycle that gives up its retries draws nothing; every later one takes
                // the reconnection path and draws from the values last held.
                if (++lostCycles == 250) {
                    swapsWhileLost = window_.swapCount() - swapsAtLoss;
                    SetAircraft(host, 180);
                    host.start();
                    phase = Reconnecting;
                }
                break;
            case Reconnecting:
                if (Program.LinkConnected && Sim.IasPollRaw > 170) phase = Done;
                break;
            case Done:
                window_.requestClose();
                break;
        }
        if (cycles > 20000) window_.requestClose();
    });
    const auto [code, err] = RunProgram();
    host.stop();
    EXPECT_EQ(code, 0) << err;
    EXPECT_EQ(phase, Done) << "cycles " << cycles << "\n" << err;
    // The reconnection poll wrote 180 into IAS itself, as the start-up poll wrote 250.
    EXPECT_NEAR(Sim.IAS, 180, 0.01);
    EXPECT_NEAR(iasSeen, 250, 0.01);
    EXPECT_EQ(lostCycles, 250);
    EXPECT_GE(swapsWhileLost, 248);
    EXPECT_NEAR(Sim.IasPollRaw, 180, 0.01);
    EXPECT_FALSE(Exists("start.txt"));
    EXPECT_TRUE(Exists("throttleset.txt"));
}

// A simulator that stops answering altogether (its process halted) must not freeze the
// program: its cycles and window messages go on through the loss and hundreds of searches
// for the halted simulator, the loss is logged once, and the data is back within a few
// cycles of the simulator going on. The halt lasts a count of cycles; the wall-clock limit
// only ends a run whose cycles stopped.
TEST_F(E2eSimhost, AHaltedSimulatorNeitherFreezesTheCycleNorTheReconnection) {
    std::ofstream(dir_.path() / "aircraft.txt") << "set 0564 4 5278703\nset 02BC 4 32000\n";
    SimhostProcess simhost;
    std::string error;
    ASSERT_TRUE(simhost.start(LUMENFOLD_BIN_DIR, runtime_.string(),
                              {"--script", (dir_.path() / "aircraft.txt").string()}, &error))
        << error;
    // Each cycle without data reopens the link and searches for the simulator anew.
    constexpr int kCyclesHaltedAfterLoss = 500, kCyclesToReconnect = 100;
    using Clock = std::chrono::steady_clock;
    const auto limit = Clock::now() + std::chrono::seconds(120);
    enum Phase { Connecting, Halted, Lost, Resumed, Done } phase = Connecting;
    int cycles = 0, cyclesAtLoss = 0, cyclesAtResume = 0, reconnectCycles = -1;
    SetAfterCycleHook([&] {
        ++cycles;
        if (Clock::now() > limit) window_.requestClose();
        switch (phase) {
            case Connecting:
                if (Program.LinkConnected && cycles > 20) {
                    kill(simhost.pid(), SIGSTOP);
                    phase = Halted;
                }
                break;
            case Halted:
                // The first failed exchange waits out its time-outs, then the loss is logged.
                if (Exists("lmfd.log") &&
                    dir_.read("lmfd.log").find("link lost") != std::string::npos) {
                    cyclesAtLoss = cycles;
                    phase = Lost;
                }
                break;
            case Lost:
                if (cycles - cyclesAtLoss >= kCyclesHaltedAfterLoss) {
                    Sim.IasPollRaw = 0;
                    kill(simhost.pid(), SIGCONT);
                    cyclesAtResume = cycles;
                    phase = Resumed;
                }
                break;
            case Resumed:
                if (Sim.IasPollRaw > 240) {
                    reconnectCycles = cycles - cyclesAtResume;
                    phase = Done;
                }
                break;
            case Done:
                window_.requestClose();
                break;
        }
    });
    const auto [code, err] = RunProgram();
    kill(simhost.pid(), SIGCONT);
    EXPECT_EQ(simhost.stop(), 0);
    EXPECT_EQ(code, 0) << err;
    ASSERT_EQ(phase, Done) << "cycles " << cycles << " (" << cycles - cyclesAtLoss
                           << " since the loss)\n"
                           << err;
    EXPECT_LE(reconnectCycles, kCyclesToReconnect);
    std::ifstream log(dir_.path() / "lmfd.log");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; ++at) ++n;
        return n;
    };
    EXPECT_EQ(count("simulator link lost"), 1u) << text;
    EXPECT_EQ(count("simulator link back"), 1u) << text;
    std::printf("%d cycles while halted; data back %d cycles after resuming\n",
                cycles - cyclesAtLoss, reconnectCycles);
}

// The second half of the data cycle, through the whole program: values set in simhost reach
// the autopilot, engine and ND state, and a panel command is carried out and cleared.
TEST_F(E2eSimhost, SecondHalfOfTheCycleReadsSelectionsEnginesAndPanelCommands) {
    SimHost host;
    ASSERT_TRUE(host.start());
    SetAircraft(host, 0);
    host.setU32(0x07D4, static_cast<uint32_t>(std::ceil(12350 / 3.2808339595794678 * 65536)));
    host.setU16(0x0898, static_cast<uint16_t>(60 / 0.006103888));  // engine 1 N1 60 %
    host.setU16(0x0366, 1);                                        // on the ground
    int cycles = 0;
    bool commandSent = false;
    SetAfterCycleHook([&] {
        ++cycles;
        if (!commandSent && Program.LinkConnected && cycles > 30) {
            host.setU16(0x04F4, 45);  // ND range 160
            commandSent = true;
        }
        if ((commandSent && host.u16(0x04F4) == 0) || cycles > 2000) window_.requestClose();
    });
    const auto [code, err] = RunProgram();
    host.stop();
    EXPECT_EQ(code, 0) << err;
    EXPECT_TRUE(commandSent) << "cycles " << cycles;
    EXPECT_EQ(Display.NDRange, 160);
    EXPECT_EQ(host.u16(0x04F4), 0);  // cleared by the program 0.7 s after the command
    EXPECT_EQ(Sim.ApAltitude, 12400);
    EXPECT_EQ(Sim.OnGround, -1);
    EXPECT_GT(Engines.Eng1N1, 10);         // easing toward 60
    EXPECT_EQ(host.u16(0x04FE) & 64, 64);  // the panel status word was written
}

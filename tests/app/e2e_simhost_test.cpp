#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../platform/fake_window.h"
#include "app/main_cycle.h"
#include "app/program.h"
#include "app/shutdown.h"
#include "core/clock.h"
#include "core/state/display_state.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "folder_fixture.h"
#include "program_fixture.h"
#include "simhost/sim_host.h"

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
                // Every cycle polls, retries with a reopened link and ends without a frame.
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
    testing::internal::CaptureStderr();
    SetUpWindow();
    int code = RunLmfd(options_, window_);
    std::string err = testing::internal::GetCapturedStderr();
    host.stop();
    EXPECT_EQ(code, 0) << err;
    EXPECT_EQ(phase, Done) << "cycles " << cycles << "\n" << err;
    // The start-up poll wrote 250 into IAS itself; since then it eases toward the polled 180.
    EXPECT_LT(Sim.IAS, 250);
    EXPECT_GT(Sim.IAS, 180);
    EXPECT_NEAR(iasSeen, 250, 0.01);
    EXPECT_EQ(lostCycles, 250);
    EXPECT_LE(swapsWhileLost, 1);
    EXPECT_NEAR(Sim.IasPollRaw, 180, 0.01);
    EXPECT_FALSE(Exists("start.txt"));
    EXPECT_TRUE(Exists("throttleset.txt"));
}

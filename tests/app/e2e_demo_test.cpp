#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../platform/fake_window.h"
#include "app/input/key_codes.h"
#include "app/input/key_delivery.h"
#include "app/main_cycle.h"
#include "app/program.h"
#include "app/startup/shutdown.h"
#include "core/clock.h"
#include "core/state/display_state.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "folder_fixture.h"
#include "program_fixture.h"

namespace fs = std::filesystem;

namespace {

// The program's time runs 50 times faster than the steady clock.
class E2eProgram : public ProgramFixture {
  protected:
    E2eProgram() : ProgramFixture(50) {}
};

}  // namespace

TEST_F(E2eProgram, WithoutSimulatorRunsTheBenchmarkThenFliesTheDemoPast4500Feet) {
    bool benchmarkSeen = false;
    int cycles = 0;
    // Each cycle takes 50 ms of the program's time however long it takes here, so a busy
    // machine cannot stretch every cycle past the 1 s beyond which the flight stands still.
    double now = 1000;
    SetMonotonicClock([&] { return now; });
    SetAfterCycleHook([&] {
        now += 0.05;
        if (!Program.RunWithData) benchmarkSeen = true;
        // The benchmark climbs too; the flight counts once it has ended.
        bool flying = benchmarkSeen && Program.RunWithData;
        if ((flying && Sim.Altitude > 4500) || ++cycles > 2000000) window_.requestClose();
    });
    const auto [code, err] = RunProgram();
    EXPECT_EQ(code, 0) << err;
    EXPECT_TRUE(benchmarkSeen);
    EXPECT_NE(err.find("System OpenGL Benchmark Value is"), std::string::npos) << err;
    EXPECT_GT(Sim.Altitude, 4500);
    EXPECT_FALSE(Program.LinkConnected);
    EXPECT_TRUE(Settings.ShowRadar);
    // The close path saved the throttle table and removed the running marker.
    EXPECT_TRUE(Exists("throttleset.txt"));
    EXPECT_FALSE(Exists("start.txt"));
    EXPECT_TRUE(Exists("lumvex.set"));
    EXPECT_NE(dir_.read("lumvex.ini").find("DemoFlight="), std::string::npos);
    EXPECT_TRUE(Exists("lmfd.log"));
}

TEST_F(E2eProgram, UpdateOnlyFolderIsRefused) {
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
        if (entry.path().filename() != "runtime") fs::remove_all(entry.path());
    }
    dir_.write("lmfd", "program");
    dir_.write("lumvex.ini", "log=yes\n");
    const auto [code, err] = RunProgram();
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("These are *update* files only"), std::string::npos) << err;
    EXPECT_FALSE(Exists("start.txt"));
}

TEST_F(E2eProgram, TimerPacedRunShowsTheSizingArrowAndDrawsFromTheFrameTimer) {
    std::ofstream(dir_.path() / "lumvex.ini", std::ios::app) << "\r\nusetimer=yes\r\n";
    int cycles = 0;
    SetAfterCycleHook([&] {
        if (++cycles == 3) window_.requestClose();
    });
    const auto [code, err] = RunProgram();
    EXPECT_EQ(code, 0) << err;
    EXPECT_TRUE(Settings.UseTimer);
    EXPECT_GE(cycles, 3);
    // The arrow is set as the message loop starts; a second without mouse movement may
    // hide it again before the third cycle, however fast the machine is.
    const auto& shapes = window_.pointersSet();
    EXPECT_NE(std::find(shapes.begin(), shapes.end(), PointerShape::SizeAll), shapes.end());
}

// Tab on the standby page in the free-running mode: the hint shows for its 2 s while the
// frames go on, and the notice showing before stays. The program's clock moves with each
// cycle and each pass over the messages, never with the machine's speed.
TEST_F(E2eProgram, StandbyHintShowsWhileFramesGoOn) {
    std::string ini = dir_.read("lumvex.ini");
    ini.replace(ini.find("Benchmark=On"), 12, "Benchmark=Off");
    dir_.write("lumvex.ini", ini);
    double now = 1000;
    SetMonotonicClock([&] { return now; });
    window_.onMessagePass = [&] { now += 0.01; };
    int cycles = 0, framesWithHint = 0, swapsAtKey = 0;
    double keyTime = 0, hintGoneAt = 0;
    bool noticeKept = true;
    SetAfterCycleHook([&] {
        now += 0.05;
        ++cycles;
        if (cycles == 20) {
            Layout.Page = 10;
            Display.NoticeText = "NOTICE BEFORE";
            swapsAtKey = window_.swapCount();
            keyTime = now;
            Form_KeyDown(kVkTab, 0);
        } else if (cycles > 20 && hintGoneAt == 0) {
            if (Display.HintText.empty()) {
                hintGoneAt = now;
                framesWithHint = window_.swapCount() - swapsAtKey;
            }
            noticeKept = noticeKept && Display.NoticeText == "NOTICE BEFORE";
        }
        if (hintGoneAt != 0 || cycles > 5000) window_.requestClose();
    });
    const auto [code, err] = RunProgram();
    EXPECT_EQ(code, 0) << err;
    EXPECT_GE(hintGoneAt - keyTime, 2);
    EXPECT_LT(hintGoneAt - keyTime, 2.2);
    EXPECT_GE(framesWithHint, 30) << "about one frame per 60 ms of the program's time";
    EXPECT_TRUE(noticeKept);
}

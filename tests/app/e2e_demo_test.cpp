#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/main_cycle.h"
#include "app/program.h"
#include "app/shutdown.h"
#include "core/clock.h"
#include "core/deferred_hooks.h"
#include "core/state/display_state.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "fake_window.h"
#include "folder_fixture.h"

namespace fs = std::filesystem;

namespace {

// The program folder as a fresh installation: the shipped data files and the programs.
void CopyInstallation(const fs::path& to) {
    for (const auto& entry : fs::directory_iterator(LUMENFOLD_SOURCE_DIR "/data")) {
        fs::copy(entry.path(), to / entry.path().filename(), fs::copy_options::recursive);
    }
    for (const char* name : {"lmfd", "cleaner", "simhost", "liblumvex.so"}) {
        std::ofstream(to / name) << "program";
    }
}

// Runs the program's time 50 times faster than the steady clock.
void FastClock() {
    auto start = std::chrono::steady_clock::now();
    SetMonotonicClock([start] {
        double real =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return 1000 + 50 * real;
    });
}

struct NoWaits : ShutdownServices {
    void Wait(int) override {}
    void StartCleaner() override {}
};

class E2eProgram : public InTempFolder {
  protected:
    void SetUp() override {
        InTempFolder::SetUp();
        runtime_ = dir_.path() / "runtime";
        fs::create_directories(runtime_);
        setenv("LUMENFOLD_RUNTIME_DIR", runtime_.c_str(), 1);
        CopyInstallation(dir_.path());
        Program = {};
        Sim = {};
        Display = {};
        Layout = {};
        Settings = {};
        ResetMainCycle();
        FastClock();
        SetShutdownServices(&noWaits_);
        options_.exeStem = "lmfd";
        options_.linkLibraryPath = LUMENFOLD_BIN_DIR "/liblumvex.so";
    }
    void SetUpWindow() { ASSERT_TRUE(window_.create(512, 512)); }
    void TearDown() override {
        SetAfterCycleHook(nullptr);
        SetShutdownServices(nullptr);
        SetMonotonicClock(nullptr);
        Program.MainWindow = nullptr;
        Hooks = {};
        unsetenv("LUMENFOLD_RUNTIME_DIR");
        InTempFolder::TearDown();
    }
    fs::path runtime_;
    NoWaits noWaits_;
    StartupOptions options_;
    FakeWindow window_;
};

}  // namespace

TEST_F(E2eProgram, WithoutSimulatorRunsTheBenchmarkThenFliesTheDemoPast4500Feet) {
    bool benchmarkSeen = false;
    int cycles = 0;
    SetAfterCycleHook([&] {
        if (!Program.RunWithData) benchmarkSeen = true;
        // The benchmark climbs too; the flight counts once it has ended.
        bool flying = benchmarkSeen && Program.RunWithData;
        if ((flying && Sim.Altitude > 4500) || ++cycles > 2000000) window_.requestClose();
    });
    testing::internal::CaptureStderr();
    SetUpWindow();
    int code = RunLmfd(options_, window_);
    std::string err = testing::internal::GetCapturedStderr();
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
    testing::internal::CaptureStderr();
    SetUpWindow();
    int code = RunLmfd(options_, window_);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("These are *update* files only"), std::string::npos) << err;
    EXPECT_FALSE(Exists("start.txt"));
}

TEST_F(E2eProgram, TimerPacedRunShowsTheSizingArrowAndDrawsFromTheFrameTimer) {
    std::ofstream(dir_.path() / "lumvex.ini", std::ios::app) << "\r\nusetimer=yes\r\n";
    PointerShape pointerWhileRunning = PointerShape::Hidden;
    int cycles = 0;
    SetAfterCycleHook([&] {
        if (++cycles == 3) {
            pointerWhileRunning = window_.pointer();
            window_.requestClose();
        }
    });
    testing::internal::CaptureStderr();
    SetUpWindow();
    int code = RunLmfd(options_, window_);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0) << err;
    EXPECT_TRUE(Settings.UseTimer);
    EXPECT_GE(cycles, 3);
    EXPECT_EQ(pointerWhileRunning, PointerShape::SizeAll);
}

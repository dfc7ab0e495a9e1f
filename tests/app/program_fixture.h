#pragma once
// The whole program in a fresh installation folder: the shipped data files, placeholder
// program files, a private runtime folder for the link, a program clock running faster than
// the steady clock, and shutdown services that neither wait nor start anything.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../platform/fake_window.h"
#include "app/main_cycle.h"
#include "app/program.h"
#include "app/startup/shutdown.h"
#include "core/clock.h"
#include "core/state/cdu_data.h"
#include "core/state/display_state.h"
#include "core/state/engine_data.h"
#include "core/state/flight_director.h"
#include "core/state/fma_state.h"
#include "core/state/fma_text.h"
#include "core/state/kit_state.h"
#include "core/state/layout.h"
#include "core/state/pfd_state.h"
#include "core/state/pfd_tapes.h"
#include "core/state/plan_state.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sys_var_state.h"
#include "core/state/throttle_detents.h"
#include "core/state/traffic_state.h"
#include "folder_fixture.h"
#include "support/program_records.h"

struct NoWaits : ShutdownServices {
    void Wait(int) override {}
    void StartCleaner() override {}
};

// Every program-wide record at its start values, as a new process has them, so nothing one
// run of the program left behind reaches the next: the records the frame fixtures reset and
// the rest.
inline void ResetEveryProgramRecord() {
    ResetProgramRecords();
    CduData = {};
    Engines = {};
    FD = {};
    FmaState = {};
    FmaText = {};
    Kit = {};
    Pfd = {};
    PfdTapes = {};
    Plan = {};
    SysVars = {};
    ThrottleCalibration = {};
    Traffic = {};
}

class ProgramFixture : public InTempFolder {
  protected:
    explicit ProgramFixture(double clockFactor) : clockFactor_(clockFactor) {}

    void SetUp() override {
        namespace fs = std::filesystem;
        InTempFolder::SetUp();
        runtime_ = dir_.path() / "runtime";
        fs::create_directories(runtime_);
        setenv("LUMENFOLD_RUNTIME_DIR", runtime_.c_str(), 1);
        for (const auto& entry : fs::directory_iterator(LUMENFOLD_SOURCE_DIR "/data"))
            fs::copy(entry.path(), dir_.path() / entry.path().filename(),
                     fs::copy_options::recursive);
        for (const char* name : {"lmfd", "cleaner", "simhost", "liblumvex.so"})
            std::ofstream(dir_.path() / name) << "program";
        ResetEveryProgramRecord();
        const auto start = std::chrono::steady_clock::now();
        const double factor = clockFactor_;
        SetMonotonicClock([start, factor] {
            return 1000 +
                   factor * std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                                .count();
        });
        SetShutdownServices(&noWaits_);
        options_.linkLibraryPath = LUMENFOLD_BIN_DIR "/liblumvex.so";
    }
    void SetUpWindow() { ASSERT_TRUE(window_.create(512, 512)); }
    // Changes one line of the installed settings file, e.g. "Benchmark=On" to "Benchmark=Off".
    void ChangeSetting(const std::string& from, const std::string& to) {
        std::string ini = dir_.read("lumvex.ini");
        const size_t at = ini.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        dir_.write("lumvex.ini", ini.replace(at, from.size(), to));
    }
    struct ProgramRun {
        int code;
        std::string err;  // what the program wrote to standard error
    };
    // Opens the window and runs the program in it to its end.
    ProgramRun RunProgram() {
        testing::internal::CaptureStderr();
        SetUpWindow();
        const int code = RunLmfd(options_, window_);
        return {code, testing::internal::GetCapturedStderr()};
    }
    void TearDown() override {
        SetAfterCycleHook(nullptr);
        SetShutdownServices(nullptr);
        SetMonotonicClock(nullptr);
        Program.MainWindow = nullptr;
        unsetenv("LUMENFOLD_RUNTIME_DIR");
        InTempFolder::TearDown();
    }

    std::filesystem::path runtime_;
    NoWaits noWaits_;
    StartupOptions options_;
    FakeWindow window_;

  private:
    double clockFactor_;
};

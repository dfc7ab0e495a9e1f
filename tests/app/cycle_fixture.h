#pragma once
// Steps of the data cycle against the real link: the built liblumvex.so loaded through the
// binder as lmfd loads it, talking to a SimHost on a thread, in a fresh current folder
// holding the shipped system-variable map. The program clock is the test's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/main_cycle.h"
#include "core/clock.h"
#include "core/link_binder.h"
#include "core/link_calls.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/sys_var_state.h"
#include "core/sysvar_access.h"
#include "folder_fixture.h"
#include "simhost/sim_host.h"

class CycleLink : public InTempFolder {
  protected:
    static void SetUpTestSuite() {
        setenv("LUMVEX_POLL_PAUSE_MS", "0", 1);  // read once when the library loads
        Link::UseLibrary(std::string(LUMENFOLD_BIN_DIR) + "/liblumvex.so");
    }

    void SetUp() override {
        InTempFolder::SetUp();
        std::filesystem::copy_file(
            std::filesystem::path(LUMENFOLD_SOURCE_DIR) / "data" / "sysvarbase.txt",
            dir_.path() / "sysvar.txt");
        std::filesystem::create_directories(dir_.path() / "runtime");
        setenv("LUMENFOLD_RUNTIME_DIR", (dir_.path() / "runtime").c_str(), 1);
        Program = {};
        Sim = {};
        SimFlags = {};
        Ecam = {};
        Settings = {};
        Layout = {};
        Display = {};
        SysVars = {};
        ResetMainCycle();
        SetLinkCalls(nullptr);
        SetMonotonicClock([this] { return now_; });
        std::string error;
        ASSERT_TRUE(host_.start(&error)) << error;
        const double open = 1;
        ASSERT_EQ(Link::fsInitialize(&open), 0) << Link::LastError();
        Program.LinkConnected = true;
    }
    void TearDown() override {
        const double close = 0;
        Link::fsInitialize(&close);
        host_.stop();
        SetMonotonicClock(nullptr);
        unsetenv("LUMENFOLD_RUNTIME_DIR");
        InTempFolder::TearDown();
    }

    // One poll: the link fetches the data groups that readers asked for since the last one.
    void Poll() {
        double o[13];
        ASSERT_EQ(Link::fsReadData(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8],
                                   &o[9], &o[10], &o[11], &o[12]),
                  0);
    }
    // Runs a reading step once so its data groups are asked for, then polls twice so the
    // values set in simhost are in the link's cache when the test runs the step.
    void Prime(const std::function<void()>& step) {
        step();
        Poll();
        Poll();
    }
    // The exchanges that carry queued writes to simhost.
    void Flush() { Link::fsRequest(nullptr); }
    // Page rotations until every page the mirror wants has been fetched again.
    void SyncMirror() {
        const size_t rounds = SysVars.SimPageList.size() + 2;
        for (size_t i = 0; i < rounds; ++i) {
            FetchNextSimPage();
            Poll();
        }
    }
    // Sets a system variable in simhost through the link; the mirror follows.
    void SetSimVar(const std::string& name, double value) {
        GetVar(name);
        SetVar(name, value);
        Flush();
        SyncMirror();
    }
    void Advance(double seconds) { now_ += seconds; }

    SimHost host_;
    double now_ = 5000;
};

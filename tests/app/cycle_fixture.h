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
#include "support/linked_host.h"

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
        Program = {};
        Sim = {};
        SimFlags = {};
        Ecam = {};
        Settings = {};
        Layout = {};
        Display = {};
        SysVars = {};
        ResetMainCycle();
        SetMonotonicClock([this] { return now_; });
        ASSERT_TRUE(OpenLinkToHost(host_, dir_.path() / "runtime"));
    }
    void TearDown() override {
        CloseLinkToHost(host_);
        SetMonotonicClock(nullptr);
        InTempFolder::TearDown();
    }

    // One poll: the link fetches the data groups that readers asked for since the last one.
    void Poll() { ASSERT_EQ(PollLink(), 0); }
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

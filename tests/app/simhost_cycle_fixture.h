#pragma once
// Data-cycle steps against the real link: the built liblumvex.so, loaded through the binder
// as lmfd loads it, talking to a SimHost served on a thread over a private runtime folder.
// A test sets offsets in the host and runs a step as a cycle does: a poll fetches what the
// step's readers asked for in their previous call, then the step reads it. The program
// clock is the test's own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/clock.h"
#include "core/link_binder.h"
#include "core/link_calls.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/engine_data.h"
#include "core/state/layout.h"
#include "core/state/nav_state.h"
#include "core/state/program_state.h"
#include "core/state/radio_nav_data.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/uniform_random.h"
#include "simhost/sim_host.h"
#include "support/temp_dir.h"

class SimhostCycle : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("LUMVEX_POLL_PAUSE_MS", "0", 1);  // read once when the library loads
        Link::UseLibrary(std::string(LUMENFOLD_BIN_DIR) + "/liblumvex.so");
    }

    void SetUp() override {
        setenv("LUMENFOLD_RUNTIME_DIR", runtime_.path().c_str(), 1);
        std::string error;
        ASSERT_TRUE(host_.start(&error)) << error;
        double open = 1.0;
        ASSERT_EQ(Link::fsInitialize(&open), 0);
        SetLinkCalls(nullptr);
        SetMonotonicClock([this] { return now_; });
        SeedUniformRandom(7);
        ResetRecords();
    }

    void TearDown() override {
        double close = 0.0;
        Link::fsInitialize(&close);
        host_.stop();
        SetMonotonicClock(nullptr);
    }

    static void ResetRecords() {
        Sim = {};
        SimFlags = {};
        Radio = {};
        Engines = {};
        Display = {};
        Settings = {};
        Program = {};
        Ecam = {};
        Nav = {};
        Layout = {};
    }

    // The step's first call asks the link for its data groups; the records it changed with
    // the empty readings are reset.
    static void Subscribe(const std::function<void()>& step) {
        step();
        ResetRecords();
    }

    // One cycle of the step: the poll, then the step; the clock moves on by dt seconds.
    void Cycle(const std::function<void()>& step, double dt = 0.05) {
        ASSERT_EQ(Poll(), 0);
        step();
        now_ += dt;
    }

    int32_t Poll() {
        double v[13] = {};
        return Link::fsReadData(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8],
                                &v[9], &v[10], &v[11], &v[12]);
    }
    // Sends the queued writes now.
    static void Flush() { Link::fsRequest(nullptr); }

    TempDir runtime_;
    SimHost host_;
    double now_ = 1000;
};

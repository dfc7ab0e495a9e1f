#pragma once
// A data-cycle step run as the cycle runs it, against simhost and the real link library: a
// test sets offsets in the host, and each cycle polls (fetching what the step's readers
// asked for in their previous call) and then runs the step.
#include <functional>

#include "core/state/auto_flight.h"
#include "core/state/engine_data.h"
#include "core/state/nav_state.h"
#include "core/state/panel_state.h"
#include "core/state/radio_nav_data.h"
#include "core/state/systems_state.h"
#include "core/uniform_random.h"
#include "cycle_fixture.h"

class SimhostCycle : public CycleLink {
  protected:
    void SetUp() override {
        CycleLink::SetUp();
        SeedUniformRandom(7);
        ResetRecords();
    }

    static void ResetRecords() {
        Sim = {};
        SimFlags = {};
        Radio = {};
        Engines = {};
        Systems = {};
        AutoFlight = {};
        Display = {};
        Settings = {};
        Program = {};
        Program.LinkConnected = true;
        Ecam = {};
        Nav = {};
        Layout = {};
        Panel = {};
    }

    // The step's first call asks the link for its data groups; what it changed with the
    // empty readings is reset.
    static void Subscribe(const std::function<void()>& step) {
        step();
        ResetRecords();
    }

    // One cycle of the step: the poll, then the step; the clock moves on by dt seconds.
    void Cycle(const std::function<void()>& step, double dt = 0.05) {
        Poll();
        step();
        Advance(dt);
    }
};

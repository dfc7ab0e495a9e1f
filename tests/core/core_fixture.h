#pragma once
// Runs each test in a fresh current folder with the program-wide records reset, a
// monotonic clock the test sets and a fake link in force.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/clock.h"
#include "core/log.h"
#include "core/state/ecam_state.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/sys_var_state.h"
#include "fake_link.h"
#include "in_temp_folder.h"

class CoreTest : public InTempFolder {
  protected:
    void SetUp() override {
        InTempFolder::SetUp();
        SysVars = {};
        Sim = {};
        SimFlags = {};
        Program = {};
        Ecam = {};
        SetNow(1000);
        SetMonotonicClock([this] { return now_; });
    }
    // The clock reads this fixture, so it must not outlive it.
    void TearDown() override {
        SetMonotonicClock(nullptr);
        InTempFolder::TearDown();
    }

    void SetNow(double seconds) { now_ = seconds; }
    void ClearLog() {
        std::error_code ec;
        std::filesystem::remove(LogFileName(), ec);
    }
    // Log lines that hold the text.
    int LogCount(const std::string& text) const {
        const auto lines = LogTexts();
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(),
            [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    FakeLink link;

  private:
    double now_ = 1000;
};

#pragma once
// Runs each test in a fresh current folder with the program-wide records reset and a fake
// link in force.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/state/ecam_state.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/sys_var_state.h"
#include "fake_link.h"
#include "pending_helpers_stub.h"
#include "support/temp_dir.h"

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        SysVars = {};
        Sim = {};
        SimFlags = {};
        Program = {};
        Ecam = {};
        Settings = {};
        LoggedLines().clear();
        SetFakeMonotonic(1000);
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    int LogCount(const std::string& text) const {
        return static_cast<int>(std::count_if(
            LoggedLines().begin(), LoggedLines().end(),
            [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    TempDir dir;
    FakeLink link;

  private:
    std::filesystem::path previous_;
};

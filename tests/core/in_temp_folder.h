#pragma once
// Runs each test in a fresh current folder with the settings and type records reset and the
// real clocks in force again afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/file_helpers.h"
#include "core/log.h"
#include "core/state/settings.h"
#include "support/temp_dir.h"

class InTempFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        Settings = {};
    }
    void TearDown() override {
        SetMonotonicClock({});
        SetWallClock({});
        std::filesystem::current_path(previous_);
    }
    // The text of each log line after its date and time.
    std::vector<std::string> LogTexts() const {
        std::string content;
        std::vector<std::string> texts;
        if (!ReadWholeFile(LogFileName(), content)) return texts;
        for (const std::string& line : SplitLines(content)) {
            size_t first = line.find(' ');
            size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
            texts.push_back(second == std::string::npos ? line : line.substr(second + 1));
        }
        return texts;
    }
    bool Logged(const std::string& part) const {
        for (const std::string& t : LogTexts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }

    TempDir dir;

  private:
    std::filesystem::path previous_;
};

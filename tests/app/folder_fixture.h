#pragma once
// Runs a test inside a fresh temporary folder, which becomes the current folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

class InTempFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
    }
    void TearDown() override { std::filesystem::current_path(previous_); }
    bool Exists(const std::string& name) const {
        return std::filesystem::exists(dir_.path() / name);
    }

    TempDir dir_;

  private:
    std::filesystem::path previous_;
};

/*
 * Checks that values a run overrides stay out of the saved settings. While its callback builds the
 * file text, WithOperatorSettings puts the operator's own values in place, then brings the
 * overrides back. A change made through OperatorSetSetting ends the override of that setting.
 */
#include "core/setting_overrides.h"

#include <gtest/gtest.h>

#include <string>

#include "core/settings_writer.h"
#include "core/state/settings.h"

namespace {

// Filled by Capture inside WithOperatorSettings; SetUp empties it.
std::string Written;

void Capture() {
    Written = SettingsFileText();
}

class SettingOverrides : public ::testing::Test {
  protected:
    void SetUp() override {
        Settings = {};
        ClearSettingOverrides();
        Written.clear();
    }
    void TearDown() override { ClearSettingOverrides(); }
    static bool Saved(const std::string& line) {
        // CRLF on both sides makes the match cover a whole line, so "MinIAS= 0" cannot match the
        // start of a longer value.
        return Written.find("\r\n" + line + "\r\n") != std::string::npos;
    }
};

TEST_F(SettingOverrides, TheRunsOwnValuesAreNotSavedAndComeBackAfterTheWrite) {
    Settings.ShowRadar = false;
    Settings.MinIAS = 0;
    Settings.CaptainSide = true;
    OverrideSetting(Settings.ShowRadar, true);
    OverrideSetting(Settings.MinIAS, 30);
    OverrideSetting(Settings.MinIAS, 40);  // a second override keeps the operator's value
    OverrideSetting(Settings.CaptainSide, false);
    WithOperatorSettings(Capture);
    EXPECT_TRUE(Saved("ShowRadar=Off"));
    EXPECT_TRUE(Saved("MinIAS= 0"));
    EXPECT_TRUE(Saved("CoPilot=Off"));
    EXPECT_TRUE(Settings.ShowRadar);
    EXPECT_EQ(Settings.MinIAS, 40);
    EXPECT_FALSE(Settings.CaptainSide);
}

TEST_F(SettingOverrides, WhatTheOperatorChangesIsSaved) {
    OverrideSetting(Settings.ShowRadar, true);
    Settings.ShowRadar = false;
    OperatorSetSetting(&Settings.ShowRadar);
    Settings.ShowRadar = true;  // the operator switched it on again
    OperatorSetSetting(&Settings.ShowRadar);
    EXPECT_FALSE(SettingOverridden(&Settings.ShowRadar));
    WithOperatorSettings(Capture);
    EXPECT_TRUE(Saved("ShowRadar=On"));
}

}  // namespace

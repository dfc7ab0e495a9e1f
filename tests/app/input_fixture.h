#pragma once
// A 512 x 512 fake main window with the program's mouse handlers attached, a fake link that
// records writes, and the records the operator-input tests set, reset.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "../core/fake_link.h"
#include "../platform/fake_window.h"
#include "app/main_cycle.h"
#include "app/program.h"
#include "core/setting_overrides.h"
#include "core/state/auto_flight.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "support/program_records.h"

class InputTest : public ::testing::Test {
  protected:
    static constexpr int kSide = 512;

    void SetUp() override {
        ResetProgramRecords();
        AttachMainWindow(window_);
        window_.setState(WindowState::Maximised);
        link_.writes.clear();
    }
    void TearDown() override {
        Program.MainWindow = nullptr;
        ClearSettingOverrides();
    }

    // The window position of display point (x, y) in a view of depth d and offsets (ox, oy).
    std::pair<float, float> WindowPoint(double x, double y, double d, double ox, double oy) {
        const double w = window_.clientWidth(), h = window_.clientHeight();
        const double k = w / (2 * std::fabs(d));
        return {static_cast<float>(w / 2 + (x + ox) * k),
                static_cast<float>((h - w / 2) - (y + oy) * k)};
    }
    void Move(std::pair<float, float> p) {
        window_.handlers().mouseMove({0, 0, p.first, p.second});
    }
    void Press(int16_t button, std::pair<float, float> p, int16_t shift = 0) {
        window_.handlers().mouseDown({button, shift, p.first, p.second});
    }
    void Release(int16_t button, std::pair<float, float> p) {
        window_.handlers().mouseUp({button, 0, p.first, p.second});
    }

    FakeWindow window_{kSide, kSide};
    FakeLink link_;
};

#pragma once
// Puts the program's records, the run's setting overrides and the main cycle back to their
// start values, as the fixtures that draw or handle input through the program frame need.
#include "app/main_cycle.h"
#include "core/setting_overrides.h"
#include "core/state/auto_flight.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/layout.h"
#include "core/state/nav_state.h"
#include "core/state/panel_state.h"
#include "core/state/program_state.h"
#include "core/state/radio_nav_data.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/standby_state.h"
#include "core/state/systems_state.h"
#include "core/state/type_data.h"

inline void ResetProgramRecords() {
    Program = {};
    Display = {};
    Layout = {};
    Settings = {};
    Sim = {};
    SimFlags = {};
    Systems = {};
    Ecam = {};
    AutoFlight = {};
    Standby = {};
    Radio = {};
    Panel = {};
    Nav = {};
    TypeData = {};
    ClearSettingOverrides();
    ResetMainCycle();
}

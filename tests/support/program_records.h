/*
 * Resets every program-wide record this header lists by assigning it a value-initialised object,
 * then clears the run's setting overrides and resets the main cycle. Tests share one process, so
 * calling it before a test means the test starts from the records' default member values instead
 * of what an earlier test left.
 */
#pragma once
// Puts every program-wide record, the run's setting overrides and the main cycle back to their
// start values, so no test sees what an earlier one left.
#include "app/main_cycle.h"
#include "core/setting_overrides.h"
#include "core/state/auto_flight.h"
#include "core/state/cdu_data.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/engine_data.h"
#include "core/state/flight_director.h"
#include "core/state/fma_state.h"
#include "core/state/fma_text.h"
#include "core/state/kit_state.h"
#include "core/state/layout.h"
#include "core/state/nav_state.h"
#include "core/state/panel_state.h"
#include "core/state/pfd_state.h"
#include "core/state/pfd_tapes.h"
#include "core/state/plan_state.h"
#include "core/state/program_state.h"
#include "core/state/radio_nav_data.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/standby_state.h"
#include "core/state/sys_var_state.h"
#include "core/state/systems_state.h"
#include "core/state/throttle_detents.h"
#include "core/state/traffic_state.h"
#include "core/state/type_data.h"

// Each assignment of {} replaces the whole record, so its default member initialisers apply and
// any field without one becomes zero.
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
    CduData = {};
    Engines = {};
    FD = {};
    FmaState = {};
    FmaText = {};
    Kit = {};
    Pfd = {};
    PfdTapes = {};
    Plan = {};
    SysVars = {};
    ThrottleCalibration = {};
    Traffic = {};
    ClearSettingOverrides();
    ResetMainCycle();
}

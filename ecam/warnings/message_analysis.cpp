/*
 * Runs the per-frame warning analysis: it builds one RuleFrame, then passes it to each rule group
 * in a fixed order, and each group states its message rows to the list.
 */
#include "ecam/warnings/message_analysis.h"

#include "core/state/ecam_state.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/analysis_rows.h"
#include "ecam/warnings/message_list.h"
#include "gl/colours.h"

void StateRows(std::span<const MessageRow> rows, const RuleFrame& f) {
    for (const MessageRow& row : rows) MessageHandler(row.line, row.active(f));
}

double Var(const char* name) {
    return GetVar(name);
}

bool VarOn(const char* name) {
    return GetVar(name) != 0;
}

void MessageAnalyze() {
    RuleFrame f;
    f.airborne = Sim.OnGround == 0;
    // Index 0 of SysMessages is the empty placeholder that ResetSysMessages leaves, so the flags
    // are stated only once a message set has been loaded.
    if (Ecam.SysMessages.size() > 1) FlagMessages();
    ThrustLeversAndTakeoffConfig(f);
    CompanionAvailability(f);
    LandAsap(f);
    AthrEvacuationSpoilers(f);
    SpeedBrakeAndLaws(f);
    if (Ecam.FailureSeen) FailureItems(f);
    // Without the systems companion, the defaults and memos come from the built-in groups instead
    // of SystemMemos.
    if (SimFlags.SystemsPeerValue == 0) CompanionlessDefaults();
    if (SimFlags.SystemsPeerValue != 0)
        SystemMemos(f);
    else
        CompanionlessMemos(f);
    TakeoffLandingInhibit(f);
    HydraulicAndFuel(f);
    glGreen();  // the E/WD memo area goes on drawing in green after the analysis
    ApuFuelLightsPtu(f);
}

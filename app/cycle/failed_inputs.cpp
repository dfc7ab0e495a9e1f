#include "app/cycle/failed_inputs.h"

#include "core/failure_codes.h"
#include "core/receiver_reads.h"
#include "core/state/ecam_state.h"
#include "core/state/panel_state.h"

void ShowDataFailedInputs() {
    if (Ecam.AtaCode == kFailFcu12Fault) Panel.LsOn = 0;
    ApplyReceiverRules();  // once more after the easing of the radials
}

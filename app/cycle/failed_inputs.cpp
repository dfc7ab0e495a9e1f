#include "app/cycle/failed_inputs.h"

#include "core/failure_codes.h"
#include "core/state/auto_flight.h"
#include "core/state/ecam_state.h"
#include "core/state/panel_state.h"
#include "core/state/radio_nav_data.h"
#include "core/state/sim_data.h"
#include "nd/info_layer.h"

void ShowDataFailedInputs() {
    if (Ecam.AtaCode == kFailFcu12Fault) Panel.LsOn = 0;
    if (AutoFlight.PfdFlagMask & kNavFailedBit) {
        Sim.fsNavsOut1 = 0;
        Radio.fsNavsOut9 = 0;
    }
}

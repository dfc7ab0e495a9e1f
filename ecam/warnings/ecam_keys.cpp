/*
 * Implements the panel keys declared in ecam_keys.h by changing Ecam fields that the next warning
 * pass reads. EcamClear debounces presses with LastClearTime. It resets the page when nothing is
 * pending, then either advances the procedure paging through PageProcedure or marks shown messages
 * Cleared by class range. MasterSwitches only sets the master switch variables; MessageDisplay's
 * next pass reads them to put out the lights.
 */
#include "ecam/warnings/ecam_keys.h"

#include <cstdlib>

#include "core/clock.h"
#include "core/failure_codes.h"
#include "core/link_calls.h"
#include "core/state/ecam_state.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/warn_timer.h"

namespace {

// A press within this time of the last accepted press is ignored without refreshing LastClearTime.
// For example, presses accepted at 10.00 s, ignored at 10.12 s, and accepted again at 10.16 s.
constexpr double kClearDebounce = 0.15;

// The STATUS page request that a finished procedure or a master switch makes; the FWC 1+2
// fault has no STATUS page.
int16_t StatusRequest() {
    return Ecam.AtaCode == kFailFwc12Fault ? 0 : -1;
}

bool Debounced() {
    const double now = MonotonicSeconds();
    if (Ecam.LastClearTime != 0 && now - Ecam.LastClearTime <= kClearDebounce) return true;
    Ecam.LastClearTime = now;
    return false;
}

// Resets the SD page both in Ecam and in the panel's page byte, and drops any STATUS request.
void NothingToClear() {
    if (GetVar("allpage") != 0) SetVar("allpage", 0);
    Ecam.EcpPage = 0;
    LinkSeam().WriteB(kEcpPageOffset, 0);  // the panel's page byte, read by the simulator
    Ecam.StatusPageRequested = 0;
    SimRequest();
}

// True when the press ends with the paging.
bool PageProcedure() {
    // Step 0 means no procedure. For example, with limit 3: a press at step 1 moves to 2 (false);
    // at step 2 it moves to 3 (false); at step 3 it moves to 4 and requests STATUS (true). Past
    // the limit, each press still counts up. The AC BUS 1 and AC BUS 2 faults keep the request
    // until the step reaches 11 or 14; any other code drops it at once.
    if (Ecam.EcamPageStep == 0) return false;
    if (Ecam.EcamPageStep <= Ecam.EcamPageLimit) {
        ++Ecam.EcamPageStep;
        if (Ecam.EcamPageStep <= Ecam.EcamPageLimit) return false;
        Ecam.StatusPageRequested = StatusRequest();
        return true;
    }
    if (Ecam.EcamPageStep < INT16_MAX) ++Ecam.EcamPageStep;
    const bool drops = Ecam.AtaCode == kFailAcBus1Fault   ? Ecam.EcamPageStep == 11
                       : Ecam.AtaCode == kFailAcBus2Fault ? Ecam.EcamPageStep == 14
                                                          : true;
    if (drops) Ecam.StatusPageRequested = 0;
    return true;
}

void ClearShown(int16_t firstClass, int16_t lastClass) {
    for (EcamMessage& m : Ecam.EcamMsgList)
        if (m.Shown && m.Class >= firstClass && m.Class <= lastClass) m.Cleared = -1;
}

}  // namespace

void EcamClear(int16_t button) {
    if (Debounced()) return;
    Ecam.EcamClearFlag1 = 0;
    // The press goes on after this, and with step 0 PageProcedure returns false, so the class
    // clearing below still runs.
    if (Ecam.EcamPageStep == 0 && Ecam.EcamPageLimit == 0 && Ecam.AtaCode == 0 &&
        (button == 1 || button == 2))
        NothingToClear();
    if (PageProcedure()) return;
    // An unacknowledged procedure is acknowledged. An acknowledged one is withdrawn only when it
    // has no pages; with pages it stays acknowledged.
    if (button == 2) {
        if (!Ecam.ProcedureAcknowledged)
            MasterSwitches(-1);
        else if (Ecam.EcamPageLimit == 0)
            MasterSwitches(0);
        if (Ecam.RightListPage < INT16_MAX) ++Ecam.RightListPage;
        ClearShown(0, 2);
    } else {
        ClearShown(3, 6);
    }
    // Reached only when the press did not end in the paging.
    Ecam.StatusPageRequested = 0;
    Ecam.ToConfigTestOn = 0;
}

void EcamRecall() {
    for (EcamMessage& m : Ecam.EcamMsgList) m.Cleared = 0;
    // The step restarts at 1 only for a procedure that has pages.
    if (Ecam.EcamPageLimit != 0) Ecam.EcamPageStep = 1;
    if (Ecam.InopItems.empty())
        TimerStart(Ecam.RecallTime);
    else
        Ecam.StatusPageRequested = 0;
    Ecam.ProcedureAcknowledged = 0;
}

void MasterSwitches(int16_t which) {
    Ecam.ProcedureAcknowledged = which;
    // With 0, only ProcedureAcknowledged changes; the lights and MasterAck are left as they are.
    if (!which) return;
    Ecam.MasterAck = -1;
    SetVar("masterwarningswitch", 1);  // the next warning pass puts out both lights
    SetVar("mastercautionswitch", 1);
    if (Ecam.FailureCode == kFailNumFlapsLocked || Ecam.AtaCode == kFailFlapsLocked)
        Ecam.StatusPageRequested = StatusRequest();
}

void ConfigConfirm() {
    // A negative value is a pending confirmation and is made positive (for example -3 becomes 3);
    // the test state is not touched.
    if (Ecam.ToConfigConfirm < 0) {
        Ecam.ToConfigConfirm = static_cast<int16_t>(std::abs(Ecam.ToConfigConfirm));
        SimWriteI(kPanelCommandOffset, 0);  // the panel command is taken
        return;
    }
    // With no warning key and the test on, a press raises "toconfig" if nothing is confirmed yet.
    // Otherwise the press toggles the test. Turning the test on marks it as tested, which
    // ArmParkBrakeWarning needs, and each toggle resets ToConfigResult.
    if (Ecam.CurWarningKey.empty() && Ecam.ToConfigTestOn) {
        if (Ecam.ToConfigConfirm == 0) Ecam.CurWarningKey = "toconfig";
    } else {
        Ecam.ToConfigTestOn = Ecam.ToConfigTestOn ? 0 : -1;
        if (Ecam.ToConfigTestOn) Ecam.ToConfigTested = -1;
        Ecam.ToConfigResult = 0;
    }
    SimWriteI(kPanelCommandOffset, 0);  // the panel command is taken
}

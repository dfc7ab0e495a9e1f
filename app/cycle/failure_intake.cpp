/*
 * Reads the active failure code each cycle, turns it into the ECAM, fire and autopilot-latch
 * states, and tidies up once a failure clears. A second pass models the battery currents, copies
 * the generator and bus states, asks for a display blanking when the display computer is switched
 * or when generator power comes or goes entirely, and builds the PFD alignment mask. Change
 * detection across cycles lives in the file-local Intake record, which ResetFailureIntake clears.
 * LatchFmaModes, CleanUpAfterFailures and DisplayBlankingRequests read Ecam.AtaCode as
 * ShowDataFailureIntake last left it.
 */
#include "app/cycle/failure_intake.h"

#include <cmath>
#include <string>

#include "core/convert.h"
#include "core/failure_codes.h"
#include "core/link_calls.h"
#include "core/state/auto_flight.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/engine_data.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/systems_logic.h"
#include "core/sysvar_access.h"

namespace {

// Last-cycle values kept only to spot changes; they start at 0, so a first nonzero reading counts
// as a change.
struct IntakeState {
    int16_t FireStatusPrev = 0;
    int16_t FmaModeCPrev = 0;
    int32_t EisDmcPrev = 0;
    int32_t GenOnlinePrev = 0;
};

IntakeState Intake;

// The seven low bits of the PFD flag mask.
constexpr int32_t kAllPfdParts = 0x7F;

// A failure code that the autopilot's own mode makes moot reads as none for this cycle.
int32_t EffectiveAtaCode(int32_t ata) {
    // For example, with mode C at 3 the locked-thrust-1 code reads as 0, and with mode C at 1 the
    // locked-thrust-2 code does.
    const int16_t c = AutoFlight.FmaModeC;
    if ((ata == kFailAthrOffThrustLocked1 && c == 3) ||
        (ata == kFailAthrOffThrustLocked2 && c == 1))
        return 0;
    return ata;
}

void LatchFmaModes() {
    const int32_t ata = Ecam.AtaCode;
    // Latch A keeps the last nonzero mode A and clears only when mode A is 0 and no failure is
    // active.
    if (AutoFlight.FmaModeA != 0) {
        SimFlags.FmaModeALatch = AutoFlight.FmaModeA;
    } else if (ata == 0) {
        SimFlags.FmaModeALatch = 0;
    }
    const int16_t c = AutoFlight.FmaModeC;
    // Latch C moves only on a change of mode C. A change to 0 during a failure keeps the latch,
    // and because the previous value is still updated, it stays latched until mode C changes
    // again.
    if (c == Intake.FmaModeCPrev) return;
    if (c == 1) {
        SimFlags.FmaModeCLatch = 1;
    } else if (c == 3) {
        SimFlags.FmaModeCLatch = 2;
    } else if (c == 0 && ata == 0) {
        SimFlags.FmaModeCLatch = 0;
    }
    Intake.FmaModeCPrev = c;
}

// Once a failure has been seen, leftovers of a cleared failure are tidied up every cycle.
void CleanUpAfterFailures() {
    const int32_t ata = Ecam.AtaCode;
    if (Ecam.FireStatus != 0 && ata == 0) SetVar("firestatus", 0);
    if (Ecam.FailureCode != 0 && ata == 0) SetVar("failurecode", 0);
    // Recomputed every cycle, so both flags drop as soon as the code changes.
    SimFlags.DataInvalid2 = ata == kFailElecEmerConfig ? 1 : 0;
    SimFlags.DataInvalid1 = ata == kFailSdac12Fault ? 1 : 0;
    // The ECAM page state is cleared only while no failure code is active.
    if (ata != 0) return;
    Ecam.FailureSdPage = 0;
    Ecam.SysStateTag.clear();
    Ecam.EcamPageStep = 0;
    Ecam.EcamPageLimit = 0;
    Ecam.EcamMsgMode3 = 0;
}

void SetFireStatus(int16_t status) {
    Ecam.FireStatus = status;
    SetVar("firestatus", status);
}

// Listed codes override the FailureCode just read, or set fire status 55 (APU), 51 or 52 (engine 1
// or 2). Any other code leaves both values as read.
void StatesByFailureCode() {
    switch (Ecam.AtaCode) {
        case kFailCabPrSys1Fault:
            Ecam.FailureCode = kFailNumCabPrSys1Fault;
            break;
        case kFailCabPrSys2Fault:
            Ecam.FailureCode = kFailNumCabPrSys2Fault;
            break;
        case kFailCabPrSys12Fault:
            Ecam.FailureCode = kFailNumCabPrSys12Fault;
            break;
        case kFailFwc1Fault:
            Ecam.FailureCode = kFailNumFwc1Fault;
            break;
        case kFailFwc2Fault:
            Ecam.FailureCode = kFailNumFwc2Fault;
            break;
        case kFailApuFireA:
        case kFailApuFireB:
            SetFireStatus(55);
            break;
        case kFailEng1FireA:
        case kFailEng1FireB:
        case kFailEng1FireC:
            SetFireStatus(51);
            break;
        case kFailEng2FireA:
        case kFailEng2FireB:
        case kFailEng2FireC:
            SetFireStatus(52);
            break;
        default:
            break;
    }
}

// One step of a switched-on battery: it charges from 60 A down toward 7 A, steps to 10 A
// and then settles toward -1 A.
void ChargingBattery(int16_t& phase, double& current) {
    // A switched-on battery enters phase 1 at 60 A. Once its current reaches 10 A or less it is
    // pinned at 10 and phase 2 targets -1 A. Only a switch-off, through BatteryCurrentModel,
    // returns it to phase 0.
    if (phase == 0) phase = 1;
    if (phase != 1) {
        ApuProc(current, -1, "3");
        return;
    }
    if (current == 0) current = 60;
    ApuProc(current, 7, "13");
    if (current <= 10) {
        current = 10;
        phase = 2;
    }
}

// Battery currents; a switched-off battery starts again from its first phase.
void BatteryCurrentModel() {
    // Slot 0 is unused, so the indices match the battery numbers 1 and 2.
    static const char* const kSwitches[] = {nullptr, "batt1", "batt2"};
    for (int i = 1; i <= 2; ++i) {
        int16_t& phase = SimFlags.BattPhase[i];
        double& current = SimFlags.BattCurrent[i];
        if (GetVar(kSwitches[i]) != 0) {
            ChargingBattery(phase, current);
        } else {
            phase = 0;
            current = 0;
        }
        // Floored, so for example -0.4 A shows as -1.
        SimFlags.BattAmps[i] = std::floor(current);
    }
}

void ElectricalSources() {
    SimFlags.gen1 = ToInt16(GetSysVar("gen1"));
    SimFlags.apugen = ToInt16(GetSysVar("apugen"));
    SimFlags.gen2 = ToInt16(GetSysVar("gen2"));
    SimFlags.extpwravail = ToInt16(GetSysVar("extpwravail"));
    SimFlags.extpwron = ToInt16(GetSysVar("extpwron"));
    SimFlags.bustie = ToInt16(GetSysVar("bustie"));
    SimFlags.acessfeed = ToInt16(GetSysVar("acessfeed"));
}

// Switching the display computer, or power coming or going whole, blanks the displays once.
void DisplayBlankingRequests() {
    const int32_t s = ToInt32(GetVar("EISDMCSwitch"));
    // Any change of the switch blanks once; the first cycle compares with 0.
    if (s != Intake.EisDmcPrev) Display.CtrlPFlag = -1;
    Intake.EisDmcPrev = s;
    // Reset every cycle. It is 1 or 2 only while that display computer's fault is active and the
    // switch is at 0.
    SimFlags.PfdSide = 0;
    if (Ecam.AtaCode == kFailDmc1Fault && s == 0) SimFlags.PfdSide = 1;
    if (Ecam.AtaCode == kFailDmc2Fault && s == 0) SimFlags.PfdSide = 2;
    // A generator counts only when its engine's N1 is at least 10. Blanking follows only a change
    // to or from 0: 0 to 1 or 2 to 0 blanks, but 1 to 2 does not.
    const int32_t g1 = Engines.Eng1N1 < 10 ? 0 : SimFlags.gen1;
    const int32_t g2 = Engines.Eng2N1 < 10 ? 0 : SimFlags.gen2;
    const int32_t n = g1 + g2;
    if (n != Intake.GenOnlinePrev && (Intake.GenOnlinePrev == 0 || n == 0)) {
        Display.CtrlPFlag = -1;
    }
    Intake.GenOnlinePrev = n;
}

// Bit 14 (16384) of the CDU extras word.
bool CduAlignmentBit() {
    return (SimFlags.fsCDUExtrasOut4 & 16384) != 0;
}

void WithSystemsCompanion() {
    if (Settings.CrewOxy && GetVar("crewoxygen") == 0) SetVar("crewoxygen", 1);
    BatteryCurrentModel();
    ElectricalSources();
    DisplayBlankingRequests();
    // Sticky here: once nonzero it is not re-read until AlignmentFlags clears it, which happens
    // only when PeerVersion3 is 0.
    if (!SimFlags.irsnotaligned) SimFlags.irsnotaligned = GetVar("irsnotaligned") != 0 ? -1 : 0;
    SimFlags.IrsCduBit = SimFlags.PeerVersion3 != 0 && CduAlignmentBit() ? -1 : 0;
}

// Without the companion, generators and the essential feed read as on, each battery shows 25 A,
// and both alignment flags follow only the CDU bit.
void WithoutSystemsCompanion() {
    SimFlags.gen1 = 1;
    SimFlags.gen2 = 1;
    SimFlags.acessfeed = 1;
    SimFlags.BattAmps[1] = 25;
    SimFlags.BattAmps[2] = 25;
    const int16_t bit = SimFlags.PeerVersion3 != 0 && CduAlignmentBit() ? -1 : 0;
    SimFlags.irsnotaligned = bit;
    SimFlags.IrsCduBit = bit;
}

// The PFD and ND parts shown as failed while the inertial references align on the ground.
void AlignmentFlags(bool companion) {
    // For example, the CDU bit alone gives 0x7F without the companion but only 0x10 with it. Any
    // mask is dropped unless the aircraft is on the ground and aligning.
    int32_t mask = SimFlags.irsnotaligned ? kAllPfdParts : 0;
    if (SimFlags.IrsCduBit) {
        if (!companion) {
            mask = kAllPfdParts;
        } else if (mask == 0) {
            mask = 0x10;
        }
    }
    const bool aligning = SimFlags.irsnotaligned || SimFlags.IrsCduBit;
    if (!(Sim.OnGround && aligning)) mask = 0;
    AutoFlight.PfdFlagMask = mask;
    if (SimFlags.PeerVersion3 == 0) SimFlags.irsnotaligned = 0;
}

}  // namespace

void ResetFailureIntake() {
    Intake = {};
}

void ShowDataBatterySwitches() {
    // Read only while the companion runs. Slot 0 is nonzero when either battery's word is.
    if (SimFlags.SystemsData1 == 0) return;
    SimFlags.BattOn[1] = ToInt16(GetVar("batt1"));
    SimFlags.BattOn[2] = ToInt16(GetVar("batt2"));
    SimFlags.BattOn[0] = SimFlags.BattOn[1] | SimFlags.BattOn[2];
}

void ShowDataFailureIntake() {
    // PrevAtaCode keeps the previous cycle's effective code. FailureSeen is latched here and never
    // cleared, so the clean-up runs every cycle from the first failure on.
    Ecam.PrevAtaCode = Ecam.AtaCode;
    Ecam.AtaCode = EffectiveAtaCode(ToInt32(GetVar("AtaCode")));
    Ecam.AtaMode = ToInt16(GetVar("AtaMode"));
    Ecam.FireStatus = ToInt16(GetVar("FireStatus"));
    if (Ecam.FireStatus != Intake.FireStatusPrev) {
        Intake.FireStatusPrev = Ecam.FireStatus;
        if (Ecam.FireStatus == 0) Ecam.EcamMsgMode3 = 0;
    }
    LatchFmaModes();
    // Read before StatesByFailureCode, so the code-derived values take precedence over this
    // reading.
    Ecam.FailureCode = ToInt16(GetVar("FailureCode"));
    if (Ecam.AtaCode != 0) Ecam.FailureSeen = -1;
    if (Ecam.FailureSeen) CleanUpAfterFailures();
    StatesByFailureCode();
}

void ShowDataElectricalStates() {
    // Only slot 3 is carried into the call and back.
    int32_t extras[4] = {0, 0, 0, SimFlags.fsCDUExtrasOut4};
    LinkSeam().CDUExtras(extras);
    SimFlags.fsCDUExtrasOut4 = extras[3];
    const bool companion = SimFlags.SystemsData1 != 0;
    if (companion) {
        WithSystemsCompanion();
    } else {
        WithoutSystemsCompanion();
    }
    // Relies on the alignment flags set by the branch above.
    AlignmentFlags(companion);
}

void ShowDataSimClock() {
    LinkSeam().ReadTime(SimFlags.SimClock);
}

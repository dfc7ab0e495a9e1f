/*
 * Rebuilds the warning display's procedure text on each pass and then draws the message area.
 * MessageDisplay sorts the list, empties EcamMsgText, and runs fixed steps that write or append
 * text and set the warning and caution keys. Each step runs inside Step, so an exception ends only
 * that step. The master-light steps compare the keys before RunGenerator empties them, so keys set
 * by the later overspeed steps reach the lights on the next pass. DrawArea then trims the text for
 * acknowledgement and paging in AdjustText, and draws either the procedure text or the message
 * list.
 */
#include "ecam/warnings/ewd_message_display.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "core/aural_queue.h"
#include "core/clock.h"
#include "core/convert.h"
#include "core/failure_codes.h"
#include "core/log.h"
#include "core/number_format.h"
#include "core/state/auto_flight.h"
#include "core/state/ecam_state.h"
#include "core/state/panel_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/type_data.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/markup.h"
#include "ecam/warnings/message_list.h"
#include "ecam/warnings/message_list_display.h"
#include "ecam/warnings/procedure_generator.h"
#include "ecam/warnings/procedure_text_draw.h"
#include "gl/kit.h"
#include "gl/pushed_matrix.h"
#include "gl/rendering_context.h"

namespace {

constexpr double kTextSize = 10;

// A step of the pass: an error skips the rest of the step only.
template <class F>
void Step(F&& f) {
    // Only std::exception is caught; other thrown types leave the pass.
    try {
        f();
    } catch (const std::exception&) {
    }
}

bool Contains(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

// The failure code as a key or log value: decimal with a leading blank.
std::string CodeKey(int32_t code) {
    // For example, 123 gives " 123" and -5 gives "-5".
    return (code >= 0 ? " " : "") + std::to_string(code);
}

// Left-pads to three digits: 95 gives "095", while 1234 stays "1234".
std::string ThreeDigits(double v) {
    std::string s = std::to_string(SaturateToInt32(v));
    while (s.size() < 3) s.insert(s.begin(), '0');
    return s;
}

void ApOff() {
    const int32_t code = Ecam.AtaCode;
    const int16_t latch = SimFlags.FmaModeCLatch;
    // The AP fault codes count only with the matching FmaModeCLatch value (1 for AP 1, 2 for AP
    // 2). The text is set only on page step 1, but the page limit, tag and key are set on every
    // pass.
    if ((code == kFailAp1Fault && latch == 1) || (code == kFailAp2Fault && latch == 2)) {
        if (Ecam.EcamPageStep == 1) Ecam.EcamMsgText = "ruAUTO FLTn AP OFF";
        Ecam.EcamPageLimit = 1;
        Ecam.SysStateTag = "AP";
        Ecam.CurWarningKey = CodeKey(code);
    }
    if ((code == kFailAp1Disconnect && latch == 1) || (code == kFailAp2Disconnect && latch == 2)) {
        Ecam.EcamMsgText = "ruAUTO FLTn AP OFF";
        Ecam.CurWarningKey = CodeKey(code);
    }
}

void ThrustLocked() {
    const int32_t code = Ecam.AtaCode;
    // Without a thrust-locked code, the time and sum reset on every pass, so the 5 s wait starts
    // when the code appears.
    if (code != kFailAthrOffThrustLocked1 && code != kFailAthrOffThrustLocked2) {
        Ecam.ThrustLockTime = MonotonicSeconds();
        Ecam.ThrustLockSum = 0;
        return;
    }
    if (Ecam.EcamPageStep != 1) return;
    const double sum = Sim.ExtThrottle2 + Sim.ExtThrottle3;
    // A sum of 0 marks the sum as not yet captured, so the first pass at step 1 stores the
    // throttle sum.
    if (Ecam.ThrustLockSum == 0) {
        Ecam.ThrustLockSum = sum;
        LogMsg("thr 2200020 set" + CodeKey(SaturateToInt32(sum)));
    }
    Ecam.EcamMsgText = "auAUTO FLTn A/THR OFF|";
    // After 5 s, a sum still within 100 of the captured one adds the THRUST LOCKED lines. For
    // example, captured 1500, now 1550.7: trunc gives 1550, a difference of 50, so the lines show.
    // A sum of 1700 is a difference of 200, so the sum becomes -1 and the lines stay off until the
    // code clears.
    if (Ecam.ThrustLockSum != -1 && MonotonicSeconds() - Ecam.ThrustLockTime > 5) {
        if (std::fabs(Ecam.ThrustLockSum - std::trunc(sum)) < 100) {
            Ecam.EcamMsgText += "auENGn THRUST LOCKED|";
            Ecam.EcamMsgText += "b -THR LEVERS........MOVE|";
        } else {
            Ecam.ThrustLockSum = -1;
            LogMsg("thr 2200020 reset");
        }
    }
    Ecam.CurAlertKey = CodeKey(code);
}

void MasterSwitchVars() {
    // Consumes the switch variables set by MasterSwitches and FireTestAck. The warning switch is
    // always reset here, but MasterAck is set and the light put out only if the light was on.
    if (GetVar("masterwarningswitch") != 0) {
        if (GetVar("masterwarning") != 0) {
            Ecam.MasterAck = -1;
            if (GetVar("mastercaution") != 0 && !Ecam.CurAlertKey.empty()) AddSound(1015);
            SetVar("masterwarning", 0);  // the master warning light
        }
        SetVar("masterwarningswitch", 0);
    }
    if (GetVar("mastercautionswitch") != 0) {
        SetVar("mastercaution", 0);  // the master caution light
        SetVar("mastercautionswitch", 0);
    }
}

void FireTestAck(const char* key, const char* testSwitch) {
    if (Contains(Ecam.CurWarningKey, key) && GetVar(testSwitch) == 0)
        SetVar("masterwarningswitch", 1);  // acknowledged in the next pass
}

void MasterLights() {
    // In these power states both lights are forced off. The early return also leaves the last keys
    // untouched, so a key still set afterwards lights its master light once this ends.
    if ((SimFlags.PowerUpState & 1) || AutoFlight.PowerStateBit13) {
        if (GetVar("mastercaution") != 0) SetVar("mastercaution", 0);
        if (GetVar("masterwarning") != 0) SetVar("masterwarning", 0);
        return;
    }
    // Only a change of key lights the light. A key that stays the same after acknowledgement does
    // not relight it, and a change to empty only records the empty key.
    if (Ecam.CurWarningKey != Ecam.LastWarningKey) {
        if (!Ecam.CurWarningKey.empty()) {
            LogMsg("Master Warning: " + Ecam.CurWarningKey);
            SetVar("masterwarning", 1);
        }
        Ecam.LastWarningKey = Ecam.CurWarningKey;
    }
    if (Ecam.CurAlertKey != Ecam.LastCautionKey) {
        if (!Ecam.CurAlertKey.empty()) {
            LogMsg("Master Caution " + Ecam.CurAlertKey);
            if (Ecam.AtaCode != kFailAthrOff) AddSound(1010);
            SetVar("mastercaution", 1);
        }
        Ecam.LastCautionKey = Ecam.CurAlertKey;
    }
    FireTestAck("eng1firetest", "TestExtL");
    FireTestAck("eng2firetest", "TestExtR");
    FireTestAck("apufiretest", "TestExtapu");
}

void RunGenerator() {
    Ecam.CurWarningKey.clear();
    Ecam.CurAlertKey.clear();
    AtaHandle();
}

void AltiDiscrepancyText() {
    if (!Ecam.EcamMsgText.empty()) {
        Ecam.ToConfigTestOn = 0;
        return;
    }
    if (Settings.HideAltDiscr || !Sim.AltiDiscrepancy) return;
    Ecam.EcamMsgText = "auNAVn ALTI DISCREPANCY";
    Ecam.EcamMsgText += "| b" + DotText(" -ALT", "X CHECK", 30);
    Ecam.EcamMsgText += "| b" + DotText(" -AIR DATA SWTG", "AS RQRD", 30);
}

void AlphaFloor() {
    if (!AutoFlight.AlphaFloorOrTogaLk) return;
    if (AutoFlight.AthrState == 1) Ecam.EcamMsgText = "auAUTO FLTn ALPHA FLOOR AOA|";
    if (AutoFlight.AthrState == 2) Ecam.EcamMsgText = "auAUTO FLTn ALPHA FLOOR SPEED|";
}

bool FlapFailure() {
    const int32_t c = Ecam.AtaCode;
    return c == kFailFlapsFault || c == kFailFlapsLocked || c == kFailFlapsSlatsFault;
}

// Lever position from the flap control value and the type file's flap table; the search
// stops at the last row the table holds.
int16_t LeverFromFlapTable() {
    // Maps the control value 0..16383 onto 0..40 and rounds; for example, 8192 gives 20. The first
    // table row whose value is at least v gives that row's lever plus 1. The count is clamped so
    // that i stays within the rows that TypeApLines[1] holds after index 0.
    const double v = std::round(Sim.fsControlsOut1 / 16383.0 * 40.0);
    if (v == 0) return 1;
    const int rows = static_cast<int>(TypeData.TypeApLines[1].size()) - 1;
    const int count = std::clamp<int>(TypeData.FlapPosCount, 0, rows);
    for (int i = 1; i <= count; ++i)
        if (TypeData.TypeApLines[1][i] >= v) return SaturateToInt16(TypeData.TypeApLines[2][i] + 1);
    return 1;
}

void FlapLever() {
    // The table lever replaces ExtThrottleMode only under the three flap failure codes.
    Ecam.VfeLeverPos = SimFlags.ExtThrottleMode;
    if (FlapFailure()) Ecam.VfeLeverPos = LeverFromFlapTable();
}

void VfeOverspeed() {
    // Levers 1 or below and above 5 return without updating VfeLimit. Lever 2's limit depends on
    // fsControlsOut1, below 1000 giving 230 and otherwise 215. For example, lever 3 at 205 kt
    // appends the OVER SPEED text with VFE 200.
    if (Ecam.VfeLeverPos <= 1) return;
    int16_t limit = 0;
    switch (Ecam.VfeLeverPos) {
        case 2:
            limit = Sim.fsControlsOut1 < 1000 ? 230 : 215;
            break;
        case 3:
            limit = 200;
            break;
        case 4:
            limit = 185;
            break;
        case 5:
            limit = 177;
            break;
        default:
            return;
    }
    Ecam.VfeLimit = limit;
    if (Sim.IAS > limit) {
        Ecam.EcamMsgText += "ruOVER SPEEDn|r" + DotText(" -VFE", ThreeDigits(limit), 30) + "|";
        Ecam.CurWarningKey = "overspeedflaps";
    }
}

void VmoOverspeed() {
    const double vmax = Sim.qoCDUValuesOut6;
    // Only runs on empty text and needs vmax above 100. For example, vmax 350 warns above 334 kt
    // and shows 330.
    if (Panel.fsCDUModesOut6 != 0 && vmax > 100 && Sim.IAS > vmax - 16 && Sim.fsControlsOut1 == 0 &&
        Ecam.EcamMsgText.empty()) {
        Ecam.EcamMsgText += "ruOVER SPEEDn|r" + DotText(" -VNE", ThreeDigits(vmax - 20), 30) + "#";
        Ecam.CurWarningKey = "overspeed";
    }
}

// The black ground is laid only under a shown advisory: the box's place overlaps the first
// row of the T.O and LDG memos, whose targets it would cut.
void AdvisoryBox() {
    if (!Ecam.EcamMsgMode3 || Ecam.AtaCode == kFailFwc12Fault) return;
    glBlack();
    glRectd(-46, -30, -24, -19);
    // Flashes: grey in the first half of each second, white in the second half.
    const double t = MonotonicSeconds();
    if (t - std::floor(t) < 0.5)
        glColor3d(0.5, 0.5, 0.5);
    else
        glWhite();
    glBox(-44, -28, -26, -19);
    glText("ADV", -43, -27, 0, kTextSize);
}

bool StsShown() {
    if (Ecam.AtaCode == kFailFwc12Fault) return false;
    const bool inop = !Ecam.InopItems.empty();
    // For example, with page limit 2, the reminder shows with inop items from step 4 onward. It
    // also shows when there are inop items and no procedure pages, when the text holds '#', and
    // under either hydraulic pair low-pressure code.
    return (Ecam.EcamPageStep >= Ecam.EcamPageLimit + 2 && inop) ||
           (inop && Ecam.EcamPageLimit == 0) || Contains(Ecam.EcamMsgText, "#") ||
           Ecam.AtaCode == kFailHydGreenYellowLoPress || Ecam.AtaCode == kFailHydGreenBlueLoPress;
}

void StsReminder() {
    // Uses the same box shape as ADV, 86 units lower. PushedMatrix restores the transform when the
    // function returns.
    PushedMatrix m;
    glTranslated(0, -86, 0);
    glBlack();
    glRectd(-44, -28, -26, -19);
    glWhite();
    glBox(-44, -28, -26, -19);
    glText("STS", -43, -27, 0, kTextSize);
}

bool DirectLawCode() {
    switch (Ecam.AtaCode) {
        case kFailHydGreenBlueLoPress:
        case kFailHydGreenYellowLoPress:
        case kFailSec123Fault:
        case kFailFac12Fault:
        case kFailElecEmerConfig:
        case kFailAdr13Fault:
            return true;
        default:
            return false;
    }
}

void LawText() {
    const bool degraded = (SaturateToInt32(SimFlags.FbwValue) & 128) != 0;
    // Degraded means bit 128 of FbwValue. Nothing is added in these cases: the text already names
    // a law, the law is not degraded, or on the ground. DIRECT is chosen over ALTN when either
    // test below holds.
    if (Contains(Ecam.EcamMsgText, "LAW") || !degraded || Sim.OnGround) return;
    const bool direct = AutoFlight.AirbusExtra4 / 256 == 32 || Sim.fsControlsOut7 > 0;
    Ecam.EcamMsgText += direct ? "auF/CTLn DIRECT LAW|" : "auF/CTLn ALTN LAW|";
    Ecam.EcamMsgText += "a      (PROT LOST)|";
    Ecam.EcamMsgText += " bMAX SPEED.........320/.77";
}

// True when the DIRECT LAW pages replaced the text.
bool DirectLawPages() {
    if (!DirectLawCode()) return false;
    const int32_t limit = Ecam.EcamPageLimit;
    // With fsControlsOut7 at most 1000, the step is only capped at limit + 2. Above 1000, the
    // direct-law page replaces the text at step limit + 2, and step limit + 3 requests STATUS. For
    // example, with limit 3, step 5 shows the page and step 6 requests STATUS.
    if (Sim.fsControlsOut7 <= 1000) {
        Ecam.EcamPageStep = SaturateToInt16(std::min<int32_t>(Ecam.EcamPageStep, limit + 2));
        return false;
    }
    if (Ecam.EcamPageStep > limit + 1 && Ecam.EcamPageStep < limit + 3) {
        Ecam.EcamMsgText =
            "auF/CTLn DIRECT LAW|a      (PROT LOST)|bMAN PITCH TRIM.........USE|"
            "bMAX SPEED........320KT/.77|#";
        Ecam.CurAlertKey = "dirlatexx";
        return true;
    }
    if (Ecam.EcamPageStep == limit + 3)
        Ecam.StatusPageRequested = Ecam.AtaCode == kFailFwc12Fault ? 0 : -1;
    return false;
}

void EssBusesOnBatt() {
    // This case replaces any text built so far, and only below 100 kt.
    if (Ecam.AtaCode != kFailElecEmerConfig || Sim.IAS >= 100) return;
    Ecam.EcamMsgText = "ruELECn ESS BUSES ON BATT|";
    Ecam.EcamMsgText += DotText(" bMIN RAT SPEED", "140KT|", 31);
    Ecam.EcamMsgText += DotText(" b-MIN RAT SPEED", "MAN ON|", 31);
    Ecam.EcamMsgText += "auHYDn s B SYS LO PR t|";
    Ecam.EcamMsgText += "auELECn sDC ESS BUS SHEDt|";
    Ecam.EcamMsgText += "b AVOID ICING CONDITIONS|";
    Ecam.EcamMsgText += "     asAC ESS BUS SHEDt|";
    Ecam.CurWarningKey = "elecbusonbat";
}

void AdjustText() {
    std::string& text = Ecam.EcamMsgText;
    // Once acknowledged, a shown page keeps only the text from the first '#' onward, unless
    // KeepProcText is set. Past the last page, the text is emptied.
    if (Ecam.ProcedureAcknowledged) {
        if (Ecam.EcamPageStep <= Ecam.EcamPageLimit) {
            const size_t hash = text.find('#');
            if (hash != std::string::npos && !Ecam.KeepProcText) text.erase(0, hash);
        } else {
            text.clear();
        }
        return;
    }
    Step(LawText);
    bool pages = false;
    Step([&] { pages = DirectLawPages(); });
    if (pages) return;
    Step(EssBusesOnBatt);
    // Past the pages, all text except an overspeed warning is dropped.
    if (!Contains(text, "OVER SPEED") && Ecam.EcamPageStep > Ecam.EcamPageLimit) text.clear();
}

void DrawArea() {
    PushedMatrix m;
    glScaled(1.07, 1.07, 1);
    glTranslated(12, 0, 0);
    Step(AdvisoryBox);
    if (StsShown()) Step(StsReminder);
    Step(AdjustText);
    bool hash = false;
    const std::string& text = Ecam.EcamMsgText;
    // Text containing '#' is drawn even when acknowledged. When DrawMsgText returns true, the
    // message list is not drawn.
    if ((!text.empty() && !Ecam.ProcedureAcknowledged) || Contains(text, "#"))
        Step([&] { hash = DrawMsgText(text); });
    if (hash) return;
    // Empty text withdraws the acknowledgement for the next procedure.
    if (text.empty()) Ecam.ProcedureAcknowledged = 0;
    Step(DrawMessageList);
}

}  // namespace

void MessageDisplay(int16_t silent) {
    Step(MessageSort);
    // The text is emptied after sorting, so each pass rebuilds it from the steps below. A later
    // step can overwrite or append to what an earlier one wrote.
    Ecam.EcamMsgText.clear();
    Step(ApOff);
    Step(ThrustLocked);
    Step(MasterSwitchVars);
    Step(MasterLights);
    Step(RunGenerator);
    Step(AltiDiscrepancyText);
    Step(AlphaFloor);
    Step(FlapLever);
    Step(VfeOverspeed);
    Step(VmoOverspeed);
    // A silent pass still updates the lights, keys and limits, and skips only the drawing.
    if (silent) return;
    checkError();
    DrawArea();
    checkError();
}

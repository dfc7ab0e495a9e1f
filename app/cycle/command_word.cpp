/*
 * Decodes the panel command word at system variable 0x04F4 and carries out the matching display,
 * ECAM, radar, terrain, traffic and cabin actions on shared state. HandleCommandWord takes each
 * value of the word and skips zero and repeats. It also skips a change that comes within 150 ms of
 * the previous one, unless it is the word StepModeKnob wrote itself. It then filters by cockpit
 * side and passes the command to CarryOut, which runs the table groups in order.
 * ClearCommandWordWhenDue writes 0 back 0.7 s after the last command above 5 was carried out, so
 * that once the word reads 0 the same command can act again.
 */
#include "app/cycle/command_word.h"

#include <cstdlib>

#include "app/base/frame_clock.h"
#include "app/input/chronometer_step.h"
#include "app/input/key_delivery.h"
#include "app/input/terrain_settings.h"
#include "core/convert.h"
#include "core/failure_codes.h"
#include "core/link_calls.h"
#include "core/log.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/layout.h"
#include "core/state/nav_state.h"
#include "core/state/panel_state.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/ecam_keys.h"
#include "nd/weather_radar.h"

namespace {

// Read through the handler and written back by StepModeKnob, command 409 and the clear.
constexpr int32_t kCommandWord = 0x04F4;
// In milliseconds of MonoMillis.
constexpr uint32_t kGuardMs = 150;
// In seconds since Panel.PanelCommandTime.
constexpr double kClearAfter = 0.7;
// While Ecam.AtaCode holds this failure, the status page and manual SD page requests are refused.
constexpr int32_t kStatusOnlyFailure = kFailFwc12Fault;  // the failure that keeps the SD pages

template <typename T>
void Toggle(T& flag) {
    // Flags here use -1 for on; any nonzero value turns to 0.
    flag = flag ? 0 : -1;
}

void SetNd(int16_t mode, int16_t planIndex, bool subMode) {
    Display.NDPlanIndex = planIndex;
    Display.NDMode = mode;
    Display.NDSubModeFlag = subMode ? -1 : 0;
}

bool EcamPagesKept() {
    return Ecam.AtaCode == kStatusOnlyFailure;
}

void ToggleStatusPage() {
    Toggle(Ecam.StatusPageRequested);
    Ecam.EcamClearFlag2 = 0;
    // Even when refused, the toggle still clears EcamClearFlag2.
    if (EcamPagesKept()) Ecam.StatusPageRequested = 0;
}

// A manual SD page request: a second press of the same page takes it back.
void RequestSdPage(int16_t page, bool clearFailurePage) {
    // SdPage always takes the page, while EcpPage toggles. Pressing page 5 twice gives EcpPage 5,
    // then 0. The result is written as a byte at 0x5544, and SimRequest is called.
    Ecam.SdPage = page;
    if (Ecam.EcpPage == page) {
        Ecam.EcpPage = 0;
        if (clearFailurePage) Ecam.LastFailureSdPage = 0;
    } else {
        Ecam.EcpPage = page;
    }
    LinkSeam().WriteB(0x5544, static_cast<uint8_t>(Ecam.EcpPage));
    Ecam.StatusPageRequested = 0;
    SimRequest();
}

// Commands 28 and 29 step the ND mode selector and write that position's command.
void StepModeKnob(int delta) {
    // Positions 1 to 5 send commands 5, 3, 2, 1 and 4, and the selector wraps between 1 and 5.
    // Example: from position 5, a +1 step gives position 1 and sends 5, or 105 on the
    // first-officer side. Storing it as PanelCommandChained lets its echo pass the guard and set
    // the ND mode.
    static const int32_t kPositionCommand[] = {5, 3, 2, 1, 4};
    int16_t pos = static_cast<int16_t>(Panel.NdModeKnobPos + delta);
    if (pos < 1) pos = 5;
    if (pos > 5) pos = 1;
    Panel.NdModeKnobPos = pos;
    Panel.PanelCommandChained = kPositionCommand[pos - 1] + (Settings.CaptainSide ? 0 : 100);
    SimWriteI(kCommandWord, Panel.PanelCommandChained);
}

void TrafficCommands(int32_t c) {
    // 250 to 253 select traffic mode 0 to 3, and 254 toggles between 0 and 1.
    if (c >= 250 && c <= 253) Layout.TrafficMode = static_cast<int16_t>(c - 250);
    if (c == 254) Layout.TrafficMode = Layout.TrafficMode == 0 ? 1 : 0;
    if (c == 350 || c == 651) {
        Display.TcasMode = 1;
        Display.TcasTestStart = MonotonicSeconds();
    }
    // 351 to 355 and 652 to 656 both select TCAS modes 2 to 6.
    if (c >= 351 && c <= 355) Display.TcasMode = static_cast<int16_t>(c - 349);
    if (c >= 652 && c <= 656) Display.TcasMode = static_cast<int16_t>(c - 650);
    // Commands 641 to 644 give ranges of 5, 10, 20 and 40.
    if (c >= 641 && c <= 644) Settings.TCASRange = 5 << (c - 641);
    if (c >= 611 && c <= 614) Display.TcasAltBand = static_cast<int16_t>(c - 610);
}

// Commands 1 to 5: the ND mode; they end the table.
void NdModeCommands(int32_t c) {
    // Command 3 gives mode 0, and command 5 gives mode 0 with the sub-mode flag. Any c of 5 or
    // less, including 0 from a word such as 1000, clears EcamOnNd.
    if (c == 1) SetNd(1, 0, false);
    if (c == 2) SetNd(2, 0, false);
    if (c == 3) SetNd(0, 0, false);
    if (c == 4) {
        SetNd(2, 1, false);
        LogMsg("Plan Mode pnl3");
    }
    if (c == 5) SetNd(0, 0, true);
    Display.EcamOnNd = 0;
}

void PageCommands(int32_t c) {
    if (c == 6 || c == 7) Display.SdPageSel = c - 5;
    if (c == 8) Settings.ShowControls = true;
    if (c == 9) Settings.ShowControls = false;
    // Cycles pages 4, 1, 2, 4; any other page goes to 4.
    if (c == 10) Layout.Page = Layout.Page == 4 ? 1 : Layout.Page == 1 ? 2 : 4;
    if (c == 11) Layout.Page = 8;
    if (c == 12 || c == 13) {
        Layout.Page = 3;
        Layout.StandbyOverlay = c == 12 ? -1 : 0;
    }
    if (c == 14) Display.SdPageSel = 0;
    if (c == 20) Display.SdPageSel -= 1;
    if (c == 21) Display.SdPageSel += 1;
    if (c == 22) Systems.NoSmokingSign = Systems.NoSmokingSign != 0 ? 0 : -1;
    if (c == 23) Toggle(Systems.SeatBeltSign);
    if (c == 24) {
        Toggle(Display.DiagPage);
        Display.DiagStartTime = MonotonicSeconds();
    }
    if (c == 26) Toggle(Layout.MetricAltitude);
    if (c == 27) Toggle(Panel.BaroHpa);
    if (c == 28) StepModeKnob(-1);
    if (c == 29) StepModeKnob(+1);
    if (c >= 30 && c <= 39) Display.SdPageSel = c - 30;
    // Commands 40 to 47 give ranges of 5 to 640, each one double the last.
    if (c >= 40 && c <= 47) Display.NDRange = 5 << (c - 40);
    // Commands 48, 49, 57 and 58 arrive as remote presses of the keys G, H, J and K.
    if (c == 48) Form_KeyDown('G', 0, KeyOrigin::Remote);
    if (c == 49) Form_KeyDown('H', 0, KeyOrigin::Remote);
    if (c == 57) Form_KeyDown('J', 0, KeyOrigin::Remote);
    if (c == 58) Form_KeyDown('K', 0, KeyOrigin::Remote);
    if (c >= 50 && c <= 53) Layout.TrafficMode = static_cast<int16_t>(c - 50);
    if (c == 54) Layout.TrafficMode = Layout.TrafficMode == 0 ? 1 : 0;
    if (c == 60) {
        Display.DiagPage = -1;
        Display.DiagStartTime = MonotonicSeconds();
    }
    if (c == 61) Display.DiagPage = 0;
    if (c == 62) StepChrono(Display.NdChronoStart);
    if (c == 63) StepChrono(Display.EcamChronoStart);
    if (c == 64) Toggle(Display.IsisSpeedOverride);
    if (c == 65) Display.IsisLsOn = !Display.IsisLsOn;
}

void RadarAndTerrainCommands(int32_t c) {
    if (c == 68) {
        Display.WxrTestOn = -1;
        // Starting the test also sets the active latch.
        Display.WxrActiveLatch = -1;
    }
    if (c == 69) Display.WxrTestOn = 0;
    if (c == 70 || c == 71) {
        // Command 70 shows the radar and 71 hides it; the image is reloaded whenever the radar
        // display changes.
        Settings.ShowRadar = c == 70;
        Display.WxrTestOn = 0;
        LoadWxImage();
    }
    if (c == 72) {
        Settings.ShowRadar = !Settings.ShowRadar;
        LoadWxImage();
    }
    if (c >= 73 && c <= 75) Display.NDPointer1Source = static_cast<int16_t>(c - 73);
    if (c >= 76 && c <= 78) Display.NDPointer2Source = static_cast<int16_t>(c - 76);
    if (c == 79) {
        // Resets the terrain display to colour 2, size 0 and mode 3, then rebuilds the terrain
        // lists.
        Settings.TerrColour = 2;
        Settings.TerrSize = 0;
        Settings.TerrMode = 3;
        ResetTerrainLists();
    }
    if (c == 80) Settings.TerrainOff = false;
    if (c == 81) Settings.TerrainOff = true;
    if (c == 82) Settings.TerrainOff = !Settings.TerrainOff;
    if (c == 83) StepTerrainMode();
    if (c == 84) StepTerrainColour();
    if (c == 85) StepTerrainSize();
    if (c == 86) Settings.Terr3D = !Settings.Terr3D;
}

void SideAndOptionCommands(int32_t c) {
    const bool captain = Settings.CaptainSide;
    // Switches between pages 4 and 5 only while one of them is showing; the first-officer side
    // maps its commands the other way round.
    const bool ndPage = Layout.Page == 4 || Layout.Page == 5;
    if (captain && ndPage && (c == 601 || c == 602)) Layout.Page = c == 601 ? 4 : 5;
    if (!captain && ndPage && (c == 621 || c == 622)) Layout.Page = c == 621 ? 5 : 4;
    if (c == 87 || c == 96) Toggle(Display.TerrainDirect);
    if (c == 88 || c == 95) Toggle(Display.ShowRunwayView);
    if (c == 89) Ecam.MasterAck = -1;
    if (c >= 91 && c <= 94) {
        // Commands 91 to 94 flip bits 0 to 3, so 93 flips the value 4. Only the captain's side
        // writes the result to 0x04F6.
        const int32_t bits = static_cast<int32_t>(Display.EfisOptionBits) ^ (1 << (c - 91));
        Display.EfisOptionBits = bits;
        if (captain) SimWriteI(0x04F6, bits);
    }
}

void EcamPageCommands(int32_t c) {
    const bool ecamPage = Layout.Page == 7 || Layout.Page == 3;
    if (c == 315) ToggleStatusPage();
    // Commands 301 to 319, except 315, request SD pages 1 to 19 and clear the failure page on a
    // take-back. Commands 701 to 719, shown only on pages 7 or 3, also raise LowerEcamReq but keep
    // the failure page.
    if (c >= 301 && c <= 319 && c != 315 && !EcamPagesKept())
        RequestSdPage(static_cast<int16_t>(c - 300), true);
    if (ecamPage && c == 699) SimFlags.LowerEcamReq = 0;
    if (ecamPage && c == 715) {
        Ecam.StatusPageRequested = -1;
        Ecam.EcamClearFlag2 = 0;
        if (EcamPagesKept()) Ecam.StatusPageRequested = 0;
        SimFlags.LowerEcamReq = -1;
    }
    if (ecamPage && c >= 701 && c <= 719 && c != 715) {
        SimFlags.LowerEcamReq = -1;
        if (!EcamPagesKept()) RequestSdPage(static_cast<int16_t>(c - 700), false);
    }
    if (c == 321) Form_KeyDown(33, 2, KeyOrigin::Remote);
    if (c == 322) Form_KeyDown(34, 2, KeyOrigin::Remote);
}

void EcamPanelAndCabinCommands(int32_t c) {
    if (c == 406) {
        // Commands 406 and 409 both reset EcamMsgMode3 and call EcamClear, with 1 and 2
        // respectively. Command 409 also zeroes the word at once instead of waiting for the clear.
        EcamClear(1);
        Ecam.EcamMsgMode3 = 0;
    }
    if (c == 407) EcamRecall();
    if (c == 408) ConfigConfirm();
    if (c == 409) {
        Ecam.EcamMsgMode3 = 0;
        EcamClear(2);
        SimWriteI(kCommandWord, 0);
    }
    if (c == 410) {
        Ecam.EcamMsgMode3 = 0;
        ToggleStatusPage();
    }
    if (c == 411) MasterSwitches(1);
    if (c == 412) MasterSwitches(0);
    // Commands 333 and 334 put ECAM on the ND only on their own side; 335 removes it on either
    // side.
    if (c == 333 && Settings.CaptainSide) Display.EcamOnNd = -1;
    if (c == 334 && !Settings.CaptainSide) Display.EcamOnNd = -1;
    if (c == 335) Display.EcamOnNd = 0;
    if (c == 421) Systems.NoSmokingSign = Systems.NoSmokingSign != 0 ? 0 : -1;
    if (c == 422) Systems.NoSmokingSign = -1;
    if (c == 423) Systems.NoSmokingSign = 0;
    if (c == 424) Toggle(Systems.SeatBeltSign);
    if (c == 425) Systems.SeatBeltSign = -1;
    if (c == 426) Systems.SeatBeltSign = 0;
    // These commands only set flags on Program.
    if (c == 460) Program.Command460Pending = true;
    if (c == 461) Program.Command510Pending = true;
    if (c == 511 || c == 512) {
        // Command 512 arms the spoilers (-1, state 2), and 511 disarms them (0, state 1).
        Systems.SpoilersArmed = c == 512 ? -1 : 0;
        Systems.SpoilerArmState = c == 512 ? 2 : 1;
    }
}

// Every row of the command table whose number matches acts, in the table's order.
void CarryOut(int32_t c) {
    // Traffic is checked for every command. Commands of 5 or less stop after the ND mode, so they
    // neither clamp SdPageSel nor start the clear timer.
    TrafficCommands(c);
    if (c <= 5) {
        NdModeCommands(c);
        return;
    }
    PageCommands(c);
    RadarAndTerrainCommands(c);
    SideAndOptionCommands(c);
    // Command 20 can take the page below 0; this clamp brings it back to 0.
    if (Display.SdPageSel < 0) Display.SdPageSel = 0;
    Panel.PanelCommandTime = MonotonicSeconds();
    EcamPageCommands(c);
    EcamPanelAndCabinCommands(c);
}

}  // namespace

void HandleCommandWord(int32_t w) {
    PanelState& p = Panel;
    // Zero clears PanelCommandLast, so the next nonzero word acts even if it repeats the one
    // before.
    if (w == 0) {
        p.PanelCommandLast = 0;
        return;
    }
    if (w == p.PanelCommandLast) return;
    // The selector's own word comes back within a cycle or two, inside the guard; the next
    // change of the word is the only one that may be it.
    const bool chained = w == p.PanelCommandChained;
    // The chained word is used up by whatever word comes next.
    p.PanelCommandChained = 0;
    const uint32_t t = MonoMillis();
    // The difference is taken in 64 bits. Example: a tick of 1000 followed by 1100 gives 100,
    // which is under 150 and so too soon.
    const bool tooSoon =
        !chained &&
        static_cast<uint32_t>(std::abs(static_cast<int64_t>(t) -
                                       static_cast<int64_t>(p.PanelCommandTick))) < kGuardMs;
    p.PanelCommandTick = t;
    if (tooSoon) {
        // Recording the word means later reads of the same value are skipped as repeats.
        p.PanelCommandLast = w;
        return;
    }
    // Example: a word of 1205 gives command 205.
    int32_t c = w % 1000;
    // Commands under 100 act only on the captain's side. A skipped command stores c, not w.
    if (c < 100 && !Settings.CaptainSide) {
        p.PanelCommandLast = c;
        return;
    }
    if (c >= 101 && c <= 199) {
        if (Settings.CaptainSide) {
            p.PanelCommandLast = c;
            return;
        }
        // On the first-officer side, 128 becomes 28.
        c -= 100;
    }
    CarryOut(c);
    // Every command outside 301 to 322 resets Nav.NavaidBoxLat to -99.
    if (c < 301 || c > 322) Nav.NavaidBoxLat = -99;
    p.PanelCommandLast = w;
}

void ClearCommandWordWhenDue() {
    // Example: a command at 10.0 s and a check at 10.8 s gives 0.8, which exceeds 0.7, so the word
    // is zeroed and the timer stops.
    if (Panel.PanelCommandTime == 0 || SecondsSince(Panel.PanelCommandTime) <= kClearAfter) return;
    SimWriteI(kCommandWord, 0);
    Panel.PanelCommandTime = 0;
}

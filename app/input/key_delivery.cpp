/*
 * Routes a key press through ordered stage functions: an open input box first, then the stages
 * before Tab, then Tab itself, then the stages after Tab, and finally, for codes up to 100, the
 * page keys and character commands. Each stage returns End to stop delivery or Continue to pass
 * the key on, so one key may act in several stages and stage order decides precedence. The stages
 * change the shared Settings, Display, Ecam, Layout and Systems records or write simulator
 * variables. The key's origin decides whether it may request power-off.
 */
#include "app/input/key_delivery.h"

#include <cctype>

#include "app/input/input_box.h"
#include "app/input/keyboard_stages.h"
#include "app/startup/shutdown.h"
#include "core/failure_codes.h"
#include "core/log.h"
#include "ecam/warnings/status_script.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "core/sysvar_access.h"
#include "platform/window.h"

namespace {

constexpr int32_t kStatusOnlyFailure =
    kFailFwc12Fault;  // the failure that keeps the STATUS page off

bool IsFunctionKey(int16_t code) {
    return code >= kVkF1 && code <= kVkF12;
}
// F1 gives 1 and F12 gives 12.
int16_t FunctionNumber(int16_t code) {
    return static_cast<int16_t>(code - kVkF1 + 1);
}

KeyResult RmiDmeDepth(const KeyCall& k) {
    // Bits 1 and 4 of shift must both be set; other bits may also be present.
    if (!IsPadPlusMinus(k.code) || (k.shift & 5) != 5 || Layout.StbySelect != 4)
        return KeyResult::Continue;
    Settings.RmiDmeZ += k.code == kVkPadPlus ? -1 : 1;
    return KeyResult::End;
}

KeyResult ControlsHelpKey(const KeyCall& k) {
    // Shift must match exactly, so Shift+Esc with another modifier falls through to MenuKey.
    if (k.code != kVkEsc || k.shift != kShiftBit) return KeyResult::Continue;
    Display.ControlsHelp = !Display.ControlsHelp;
    return KeyResult::End;
}

KeyResult SdPageByFunctionKey(const KeyCall& k) {
    if (!IsFunctionKey(k.code)) return KeyResult::Continue;
    if (k.shift == kShiftBit) {
        Ecam.SdPage = FunctionNumber(k.code);
        return KeyResult::End;
    }
    // The SD page number in the system variable "LowerEnginePage".
    if (k.shift == kCtrlBit) SimWriteI(0x552C, FunctionNumber(k.code));
    return KeyResult::Continue;
}

KeyResult StatusTestKey(const KeyCall& k) {
    if (k.code != kVkHome || k.shift != kCtrlBit) return KeyResult::Continue;
    // The status file is reloaded on every Ctrl+Home, before the test section is toggled.
    LoadStatusFile();
    if (Ecam.StatusTestSection != 0) {
        Ecam.StatusPageRequested = 0;
        Ecam.StatusTestSection = 0;
    } else {
        // When the ATA code is the status-only failure, the STATUS page is not requested.
        Ecam.StatusPageRequested = Ecam.AtaCode == kStatusOnlyFailure ? 0 : -1;
        Ecam.StatusTestSection = 1;
    }
    return KeyResult::Continue;
}

KeyResult PauseKey(const KeyCall& k) {
    if (k.code != kVkPause) return KeyResult::Continue;
    const int32_t v = (SimFlags.SimStateFlags & 2) ? 0 : 1;
    SimWriteI(0x0262, v);
    SimWriteI(0x0264, v);
    return KeyResult::End;
}

KeyResult DualPfdKey(const KeyCall& k) {
    // Ctrl+Enter continues after the toggle, so later stages still see it.
    if (k.code == kVkEnter && k.shift == kCtrlBit) ToggleFlag(Display.DualPFD);
    return KeyResult::Continue;
}

KeyResult MenuMove(const KeyCall& k) {
    // While the menu is open, arrows and keypad +/- move it and end delivery, so ViewMoves never
    // sees them.
    if (!Display.MenuActive || !(IsArrow(k.code) || IsPadPlusMinus(k.code)))
        return KeyResult::Continue;
    // Ctrl doubles the step from 10 to 20.
    const double step = k.shift == kCtrlBit ? 20 : 10;
    if (k.code == kVkDown) Settings.MenuY -= step;
    if (k.code == kVkUp) Settings.MenuY += step;
    if (k.code == kVkLeft) Settings.MenuX -= step;
    if (k.code == kVkRight) Settings.MenuX += step;
    if (k.code == kVkPadPlus) Settings.MenuZ += step;
    if (k.code == kVkPadMinus) Settings.MenuZ -= step;
    return KeyResult::End;
}

KeyResult MenuKey(const KeyCall& k) {
    if (k.code != kVkEsc) return KeyResult::Continue;
    // Shift+Esc has already ended in ControlsHelpKey, so it never toggles the menu.
    ToggleFlag(Display.MenuActive);
    if (Display.MenuActive) Display.MenuSection.clear();
    return KeyResult::End;
}

KeyResult PowerUpRestart(const KeyCall&) {
    // Any key that reaches this stage during power-up restarts the sequence at step 10.
    if (SimFlags.PowerUpState != 0) {
        SimFlags.PowerUpStep = 10;
        SimFlags.PowerUpStart = 0;
    }
    return KeyResult::Continue;
}

// A cabin sign: through the systems companion's variable when it runs (0, 1, 2, then 0).
template <class T>
void CabinSign(const char* variable, T& sign) {
    // Without the systems companion the local flag is toggled. With it, the variable cycles 0, 1,
    // 2: a value of 2 becomes 3, which wraps to 0.
    if (SimFlags.SystemsData1 == 0) {
        ToggleFlag(sign);
        return;
    }
    double v = GetVar(variable) + 1;
    if (v == 3) v = 0;
    SetVar(variable, v);
}

KeyResult CtrlLetters(const KeyCall& k) {
    // A press of Ctrl alone is passed on.
    if (k.shift != kCtrlBit || k.code == kVkCtrl) return KeyResult::Continue;
    switch (k.code) {
        case 'C':
            // Ctrl+C toggles controls only on page 3; on other pages it goes to later stages.
            if (Layout.Page != 3) return KeyResult::Continue;
            Settings.ShowControls = !Settings.ShowControls;
            return KeyResult::End;
        case 'M':
            ToggleFlag(Display.MenuActive);
            return KeyResult::End;
        case 'S':
            CabinSign("nosmoking", Systems.NoSmokingSign);
            return KeyResult::End;
        case 'B':
            CabinSign("seatbelts", Systems.SeatBeltSign);
            return KeyResult::End;
        default:
            return KeyResult::Continue;
    }
}

KeyResult PageByFunctionKey(const KeyCall& k) {
    if (!IsFunctionKey(k.code)) return KeyResult::Continue;
    const int16_t n = FunctionNumber(k.code);
    if (k.shift == kCtrlBit) {
        // Ctrl+F1 to Ctrl+F11 write 301 to 311, and Ctrl+F12 writes 310.
        SimWriteI(0x04F4, n <= 11 ? 300 + n : 310);
    } else if (!Settings.LockDisplays) {
        // F11 and F12 switch to page 1, and nothing switches while the displays are locked.
        SwitchToPage(n <= 10 ? n : 1);
    }
    return KeyResult::Continue;
}

KeyResult QuitWithPowerOff(const KeyCall& k) {
    if (k.code != 'Q' || k.shift != kAltBit) return KeyResult::Continue;
    // The program always exits on Alt+Q, but only a key from the window itself sets the power-off
    // request.
    if (KeyMayPowerOff(k.origin)) {
        LogMsg("Alt+Q: the program ends and asks for the power-off");
        Program.ShutdownWindows = -1;
    }
    ExitProgram();
    return KeyResult::End;
}

KeyResult ControlsPanelMove(const KeyCall& k) {
    // Shift must be exactly Shift plus Ctrl, and the panel must be active.
    if ((k.code != kVkUp && k.code != kVkDown) || k.shift != (kShiftBit | kCtrlBit) ||
        !Settings.ControlsActive)
        return KeyResult::Continue;
    Display.ControlsPanelY += k.code == kVkUp ? 5 : -5;
    return KeyResult::End;
}

KeyResult StandbySize(const KeyCall& k) {
    // StbySelect is 1-based and values of 1 or less have no size, so index StbySelect - 1 starts
    // at the second entry.
    if (!IsPadPlusMinus(k.code) || Settings.LockDisplays || Layout.Page != 10 ||
        Layout.StbySelect <= 1)
        return KeyResult::Continue;
    float& size = Layout.StbySize[Layout.StbySelect - 1];
    // The steps are not inverses: one plus then one minus leaves 1.05 * 0.95 = 0.9975 of the size.
    size *= k.code == kVkPadPlus ? 1.05f : 0.95f;
    return KeyResult::End;
}

KeyResult ViewMoves(const KeyCall& k) {
    if (Settings.LockDisplays) return KeyResult::Continue;
    // Shift values below kAltBit move the page view and let the key continue; Alt and above route
    // arrows and keypad +/- to the combined move.
    if (k.shift < kAltBit) {
        PageViewMove(k);
        return KeyResult::Continue;
    }
    if (!IsArrow(k.code) && !IsPadPlusMinus(k.code)) return KeyResult::Continue;
    return CombinedPageMove(k);
}

KeyResult EngineGaugesKey(const KeyCall& k) {
    // The '=' key toggles the engine gauges and still continues.
    if (k.code == kVkEquals) Settings.EngineGauges = !Settings.EngineGauges;
    return KeyResult::Continue;
}

// PageDown and PageUp: SD page steps with Ctrl, the timer's frame rate with Shift, else the
// letters N and L.
KeyResult PageKeys(KeyCall& k) {
    if (k.code != kVkPageDown && k.code != kVkPageUp) return KeyResult::Continue;
    const bool down = k.code == kVkPageDown;
    if (k.shift == kCtrlBit) {
        down ? SdPageForward() : SdPageBackward();
    } else if (k.shift == kShiftBit) {
        // Shift+PageDown lowers the timer frame rate, which never drops below 1.
        Settings.UseTimerFPS = static_cast<int16_t>(Settings.UseTimerFPS + (down ? -1 : 1));
        if (Settings.UseTimerFPS < 1) Settings.UseTimerFPS = 1;
    } else {
        // Rewriting lower makes CharacterCommand run the command for the letter n or l.
        k.lower = down ? 'n' : 'l';
    }
    return KeyResult::Continue;
}

int16_t LowerCaseCode(int16_t code) {
    // Only codes from 0 to 100 are lowered, so letter codes 'A' to 'Z' become lower case while
    // keypad and function codes keep their values.
    if (code > 100 || code < 0) return code;
    return static_cast<int16_t>(std::tolower(code));
}

}  // namespace

bool IsArrow(int16_t code) {
    return code >= kVkLeft && code <= kVkDown;
}

bool IsPadPlusMinus(int16_t code) {
    return code == kVkPadPlus || code == kVkPadMinus;
}

bool WindowMaximised() {
    return Program.MainWindow && Program.MainWindow->state() == WindowState::Maximised;
}

bool WindowNormal() {
    return Program.MainWindow && Program.MainWindow->state() == WindowState::Normal;
}

bool KeyMayPowerOff(KeyOrigin origin) {
    // Only keys from the window itself may ask for power-off or open modal input.
    return origin == KeyOrigin::Window;
}

bool KeyMayOpenModalInput(KeyOrigin origin) {
    return origin == KeyOrigin::Window;
}

void Form_KeyDown(int16_t keyCode, int16_t shift, KeyOrigin origin) {
    // An open input box takes the window's keys until Enter or Esc closes it.
    if (origin == KeyOrigin::Window && InputBoxKey(keyCode)) return;
    KeyCall k{keyCode, shift, LowerCaseCode(keyCode), origin};
    using Stage = KeyResult (*)(const KeyCall&);
    static constexpr Stage kBeforeTab[] = {
        RmiDmeDepth, ControlsHelpKey, SdPageByFunctionKey, StatusTestKey, PauseKey, DualPfdKey,
        MenuMove,    MenuKey,         PowerUpRestart,      CtrlLetters};
    for (Stage stage : kBeforeTab)
        if (stage(k) == KeyResult::End) return;
    // Tab is handled between the two stage lists, and its result cannot stop delivery.
    if (k.code == kVkTab) TabKey(k);
    static constexpr Stage kAfterTab[] = {PageByFunctionKey, QuitWithPowerOff, ControlsPanelMove,
                                          BezelEditing,      StandbySize,      ViewMoves,
                                          EngineGaugesKey};
    for (Stage stage : kAfterTab)
        if (stage(k) == KeyResult::End) return;
    // Codes above 100 (keypad, function and punctuation keys) stop here and never reach the
    // character commands.
    if (k.code > 100) return;
    PageKeys(k);
    // It receives k with any letter substitution made by PageKeys.
    CharacterCommand(k);
}

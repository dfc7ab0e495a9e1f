/*
 * Turns a lower-cased key and its modifier bits into one command. CharacterCommand handles the
 * altimeter, gauge, bitmap, space and backslash keys itself, then passes digits to Digit and
 * letters to Letter, which branch on the exact modifier value. The commands change the shared
 * state records (Display, Settings, Layout, Nav, Ecam and others) in place. Most simulator writes
 * go through OnCaptainSide, which passes them on only when Settings.CaptainSide is set. Each test
 * compares k.shift for equality, so a combination that is not tested, such as Alt+Shift, falls to
 * the key's last branch or to nothing.
 */
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/input/chronometer_step.h"
#include "app/input/input_box.h"
#include "app/input/keyboard_stages.h"
#include "app/input/terrain_settings.h"
#include "app/startup/shutdown.h"
#include "core/aural_queue.h"
#include "core/clock.h"
#include "core/failure_codes.h"
#include "core/file_helpers.h"
#include "core/link_calls.h"
#include "core/log.h"
#include "core/main_window.h"
#include "core/number_format.h"
#include "core/setting_overrides.h"
#include "core/state/auto_flight.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/flight_director.h"
#include "core/state/kit_state.h"
#include "core/state/layout.h"
#include "core/state/nav_state.h"
#include "core/state/panel_state.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/ecam_keys.h"
#include "gl/textures.h"
#include "nd/weather_radar.h"
#include "plan/load_plan.h"
#include "platform/window.h"

namespace {

constexpr double kHpaPerInch = 33.8569518716577;  // 1013 / 29.92
// When Ecam.AtaCode equals this failure, Shift+S cancels its own status-page request at once (see
// Letter, case 's').
constexpr int32_t kStatusOnlyFailure = kFailFwc12Fault;
// These are exact values to compare k.shift against; kCtrlShift has both bits set, so Ctrl+Shift
// never matches kCtrl or kShift.
constexpr int16_t kNone = 0, kShift = kShiftBit, kCtrl = kCtrlBit, kAlt = kAltBit;
constexpr int16_t kCtrlShift = kCtrlBit | kShiftBit;

// The local Display or Settings change is made by the callers either way; only the write to the
// simulator offset depends on the captain side.
void OnCaptainSide(int32_t offset, int32_t value) {
    if (Settings.CaptainSide) SimWriteI(offset, value);
}

void SetNdMode(int16_t mode, int16_t planIndex) {
    Display.NDPlanIndex = planIndex;
    Display.NDMode = mode;
    Display.NDSubModeFlag = 0;
}

// Cycles the traffic filter through 0, 1, 2, 3 and back; for example 3 becomes 0.
void NextTcasFilter() {
    Layout.TrafficMode =
        static_cast<int16_t>(Layout.TrafficMode + 1 > 3 ? 0 : Layout.TrafficMode + 1);
}

// The clipboard is set empty first and then to the text. With no main window nothing is copied.
void SetClipboard(const std::string& text) {
    if (Window* w = Program.MainWindow) {
        w->setClipboardText("");
        w->setClipboardText(text);
    }
}

// Copies previous and current pointer positions as four whole numbers, such as "10, 20, 35, 60".
// The current position then becomes the previous one, so the next press measures from here.
void CopyPointerFourValues() {
    SetClipboard(FormatNumber(Display.MousePrevX, "0") + ", " +
                 FormatNumber(Display.MousePrevY, "0") + ", " + FormatNumber(Display.MouseX, "0") +
                 ", " + FormatNumber(Display.MouseY, "0"));
    Display.MousePrevX = Display.MouseX;
    Display.MousePrevY = Display.MouseY;
}

// The pair is written as "x,y" with no space, in the given number format.
void CopyPointer(const char* format) {
    SetClipboard(FormatNumber(Display.MouseX, format) + "," + FormatNumber(Display.MouseY, format));
}

// Altimeter setting: Home steps up, End down; a hectopascal or a hundredth of an inch.
void AltimeterStep(const KeyCall& k, int direction) {
    double& baro = Display.BaroSelected;
    // In hectopascal mode the stored inch value is converted, stepped by one hectopascal and
    // converted back: 29.92 gives 1013, plus 1 is 1014, which is about 29.9495 inches. Alt then
    // overrides the result with 29.92.
    if (Panel.BaroHpa) {
        baro = (baro * kHpaPerInch + direction) / kHpaPerInch;
        if (k.shift == kAlt) baro = 29.92;
        return;
    }
    // Alt presets the value one hundredth away from 29.92 so that the step below lands on it
    // exactly: 29.91 + 0.01 for Home, 29.93 - 0.01 for End.
    if (k.shift == kAlt) baro = direction > 0 ? 29.91 : 29.93;
    baro += 0.01 * direction;
    // Ctrl adds 0.09 on top of the 0.01 step, one tenth of an inch per press.
    if (k.shift == kCtrl) baro += 0.09 * direction;
}

// Doubles or halves the ND range within 10 to 640, and moves the code read from 0x04F8 one step
// within 1 to 6. For example, range 40 with code 3 becomes 80 with code 4 on H. The code is always
// read, but written back only on the captain side.
void NdRangeStep(bool up) {
    int32_t code = 0;
    LinkSeam().ReadI(0x04F8, code);
    if (up) {
        Display.NDRange = std::min(Display.NDRange * 2, 640.0);
        code = std::min(code + 1, 6);
    } else {
        Display.NDRange = std::max(Display.NDRange / 2, 10.0);
        code = std::max(code - 1, 1);
    }
    OnCaptainSide(0x04F8, code);
    Nav.NavaidBoxLat = 0;
}

// Sets a fixed range together with its matching code, as the digit keys 5 to 0 do.
void NdRange(double range, int32_t code) {
    Display.NDRange = range;
    OnCaptainSide(0x04F8, code);
    Nav.NavaidBoxLat = 0;
}

// Keys 1 and 4: the bearing pointer's bit of the EFIS options (1 or 8).
void EfisPointerKey(const KeyCall& k, int16_t& source, int32_t bit) {
    // Plain sets the options to this bit alone, clearing the rest. Shift flips the bit, Ctrl
    // clears it, and Ctrl+Shift only sets the pointer source to 2 and writes the bits back
    // unchanged. For example, bits 9 with key 1 and Ctrl become 8.
    auto bits = static_cast<int32_t>(Display.EfisOptionBits);
    if (k.shift == kCtrlShift) source = 2;
    if (k.shift == kNone) bits = bit;
    if (k.shift == kShift) bits ^= bit;
    if (k.shift == kCtrl) bits &= ~bit;
    Display.EfisOptionBits = bits;
    OnCaptainSide(0x04F6, bits);
}

void FrameBitmapKey() {
    // The key does nothing unless the frame file exists.
    if (!FileExists(Settings.FrameFile)) return;
    Settings.FramedRequest = !Settings.FramedRequest;
    if (!Settings.FramedRequest) {
        glDisable(GL_TEXTURE_2D);
        return;
    }
    glDisable(GL_BLEND);
    LoadTextureFile();
    // A positive texture height means the load worked and the frame stays on. Otherwise the
    // request is dropped and blending and line smoothing are restored according to
    // Settings.Quality.
    if (Kit.TextureHeight > 0) return;
    Settings.FramedRequest = false;
    if (Settings.Quality) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
        glEnable(GL_LINE_SMOOTH);
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_LINE_SMOOTH);
        glDisable(GL_BLEND);
        Settings.FontSmoothViaLines = true;
    }
}

// The plan is loaded first. An empty plan (upper bound 0) only shows mode 2 at index 0 and writes
// nothing to the simulator; otherwise the view starts at plan index 1.
void PlanKey() {
    Nav.NavaidBoxLat = -99;
    LoadPlan();
    if (PlanUpperBound() == 0) {
        Display.NDPlanIndex = 0;
        Display.NDMode = 2;
        return;
    }
    LogMsg("Plan Mode P Key");
    Display.NDPlanIndex = 1;
    OnCaptainSide(0x04F4, 4);
    OnCaptainSide(0x04FC, 1);
    SetNdMode(2, 1);
}

void TopmostKey() {
    Settings.Topmost = !Settings.Topmost;
    SetTopMost(Settings.Topmost ? 1 : 0);
    Window* w = Program.MainWindow;
    if (!w) return;
    // After the topmost change, a layout state of 2 maximises the window again. Otherwise the
    // current page's stored geometry is applied, unless that page has no stored size.
    if (Layout.WindowState == 2) {
        w->setState(WindowState::Maximised);
        return;
    }
    const int p = LayoutPageIndex();
    if (Layout.WinWidth[p] <= 0 || Layout.WinHeight[p] <= 0) return;
    w->setWidth(Layout.WinWidth[p]);
    w->setHeight(Layout.WinHeight[p]);
    w->setTop(Layout.WinTop[p]);
    w->setLeft(Layout.WinLeft[p]);
}

void IptStep() {
    // Cycles "" to "c" to "f" to "e" and back to "". Leaving "e" also switches to layout page 4.
    // Any other value is left unchanged.
    std::string& ipt = Settings.IPT;
    if (ipt == "c") {
        ipt = "f";
    } else if (ipt == "f") {
        ipt = "e";
    } else if (ipt == "e") {
        ipt.clear();
        Layout.Page = 4;
    } else if (ipt.empty()) {
        ipt = "c";
    }
}

void FlightDirectorKey(const KeyCall& k) {
    // Toggles the flight director and zeroes its commands. The new state goes to 0x2EE0 only when
    // fsMCPModesOut5 is 0. Ctrl forces the local flag off after that write.
    ToggleFlag(AutoFlight.FDOn);
    FD.FDRollCmd = FD.FDPitchCmd = 0;
    if (Sim.fsMCPModesOut5 == 0) LinkSeam().WriteL(0x2EE0, AutoFlight.FDOn ? 1 : 0);
    if (k.shift == kCtrl) AutoFlight.FDOn = 0;
}

void LetterC(const KeyCall& k) {
    // Ctrl, Alt and Shift act on any page. On page 3, plain C copies the pointer and any other
    // combination copies the four values. On other pages the remaining combinations select ND mode
    // 2 at plan index 0.
    if (k.shift == kCtrl) return NextTcasFilter();
    if (k.shift == kAlt) return CopyPointer("0.0");
    if (k.shift == kShift) return EcamClear(1);
    if (Layout.Page == 3) return k.shift == kNone ? CopyPointer("0") : CopyPointerFourValues();
    Nav.NavaidBoxLat = -99;
    Display.NDPlanIndex = 0;
    Display.NDMode = 2;
    OnCaptainSide(0x04F4, 2);
}

void LetterT(const KeyCall& k) {
    if (k.shift == kCtrl) return TopmostKey();
    if (k.shift == kCtrlShift) return StepChrono(Display.NdChronoStart);
    if (k.shift == kShift) return ConfigConfirm();
    ToggleFlag(SimFlags.TrueHeadingRef);
}

void LetterH(const KeyCall& k) {
    if (k.shift == kCtrl) return StepTerrainColour();
    if (k.shift == kCtrlShift) return ToggleFlag(Display.ShowRunwayView);
    NdRangeStep(true);
}

void LetterG(const KeyCall& k) {
    if (k.shift == kCtrl) return StepTerrainMode();
    if (k.shift == kAlt) return StepTerrainSize();
    if (k.shift == kCtrlShift) return ToggleFlag(Display.TerrainDirect);
    NdRangeStep(false);
}

void LetterI(const KeyCall& k) {
    if (k.shift == kCtrl) {
        Display.NDMode = 0;
        Display.NDSubModeFlag = -1;
        Display.NDPlanIndex = 0;
        return;
    }
    if (k.shift == kShift) return MasterSwitches(0);
    if (k.shift == kAlt) return IptStep();
    ToggleFlag(Panel.PlanConstraintsOn);
    LoadPlan();
}

void LetterR(const KeyCall& k) {
    if (k.shift == kCtrl) return void(Settings.TerrainOff = !Settings.TerrainOff);
    if (k.shift == kCtrlShift) return LayoutResetOfCurrentPage();
    if (k.shift == kShift) return EcamRecall();
    OnCaptainSide(0x04F4, 3);
    SetNdMode(0, 0);
}

void LetterO(const KeyCall& k) {
    // Ctrl shows the diagnostics page and stamps its start time. Any other combination flips the
    // radar, reports the change through OperatorSetSetting, and loads the weather image only when
    // the radar turns on.
    if (k.shift == kCtrl) {
        ToggleFlag(Display.DiagPage);
        Display.DiagStartTime = MonotonicSeconds();
        return;
    }
    Settings.ShowRadar = !Settings.ShowRadar;
    OperatorSetSetting(&Settings.ShowRadar);
    if (Settings.ShowRadar) LoadWxImage();
}

// Steps the plan index up, clamped to PlanUpperBound; index 5 with a bound of 5 stays 5.
void LetterK() {
    LogMsg("Plan Mode K Key");
    Display.NDPlanIndex = static_cast<int16_t>(Display.NDPlanIndex + 1);
    Display.NDMode = 2;
    const int32_t last = PlanUpperBound();
    if (Display.NDPlanIndex > last) Display.NDPlanIndex = static_cast<int16_t>(last);
    LoadPlan();
}

// Steps the plan index down, never below 1: index 1 stays 1 and index 0 becomes 1.
void LetterJ() {
    LogMsg("Plan Mode J Key");
    Display.NDPlanIndex = static_cast<int16_t>(std::max(Display.NDPlanIndex - 1, 1));
    LoadPlan();
}

// Keys 5 and 6 set a range only with no modifier, while keys 7 to 0 set theirs with any modifier.
// Ctrl+Shift on 5 and 6 picks the second pointer's source instead.
void Digit(const KeyCall& k) {
    switch (k.lower) {
        case '1':
            return EfisPointerKey(k, Display.NDPointer1Source, 1);
        case '4':
            return EfisPointerKey(k, Display.NDPointer2Source, 8);
        case '5':
            if (k.shift == kCtrlShift) return void(Display.NDPointer2Source = 1);
            if (k.shift == kNone) NdRange(10, 1);
            return;
        case '6':
            if (k.shift == kCtrlShift) return void(Display.NDPointer2Source = 0);
            if (k.shift == kNone) NdRange(20, 2);
            return;
        case '7':
            return NdRange(40, 3);
        case '8':
            return NdRange(80, 4);
        case '9':
            return NdRange(160, 5);
        case '0':
            return NdRange(320, 6);
        case '2':
            // Shift sets the master warning variable and Ctrl sets its switch; other modifiers do
            // nothing.
            if (k.shift == kShift) SetVar("masterwarning", 1);
            if (k.shift == kCtrl) SetVar("masterwarningSwitch", 1);
            return;
        case '3':
            if (k.shift == kShift) {
                // Shift+3 also queues a sound before setting the caution variable.
                AddSound(1010);
                SetVar("MasterCaution", 1);
            }
            if (k.shift == kCtrl) SetVar("MasterCautionSwitch", 1);
            return;
        default:
            return;
    }
}

void DecisionHeight(const KeyCall& k, int32_t step) {
    // V adds 10 and B subtracts 10. Ctrl+V ends at Settings.DHReset, because the reset follows the
    // add.
    Settings.DH += step;
    if (step > 0 && k.shift == kCtrl) Settings.DH = Settings.DHReset;
}

void Letter(const KeyCall& k) {
    const int16_t s = k.shift;
    switch (k.lower) {
        case 'w':
            if (s == kCtrl) return ToggleFrame();
            if (s == kCtrlShift) {
                // A key from a companion never opens the input box; the key simply ends here.
                if (KeyMayOpenModalInput(k.origin)) OpenInputBox("left pos");
                return;
            }
            return ToggleTitleBar();
        case 'e':
            if (s != kNone) return SdPageForward();
            Display.NDPointersOn = !Display.NDPointersOn;
            // Bit 32 of the options flips together with the pointer flag, and the whole word is
            // written to 0x04F6.
            Display.EfisOptionBits = static_cast<int32_t>(Display.EfisOptionBits) ^ 32;
            return OnCaptainSide(0x04F6, static_cast<int32_t>(Display.EfisOptionBits));
        case 's':
            // Every combination except Shift, including no modifier, flips the VOR 1 pointer.
            if (s != kShift) return void(Display.Vor1PointerOn = !Display.Vor1PointerOn);
            ToggleFlag(Ecam.StatusPageRequested);
            // With this failure present the request is cleared right after the toggle, so Shift+S
            // never raises it.
            if (Ecam.AtaCode == kStatusOnlyFailure) Ecam.StatusPageRequested = 0;
            return;
        case 'v':
            return DecisionHeight(k, 10);
        case 'b':
            if (s == kAlt) return ToggleFlag(Systems.GpsAltMode);
            return DecisionHeight(k, -10);
        case 'n':
            return NextPage();
        case 'l':
            if (s == kCtrl) return ToggleFlag(Panel.LsOn);
            return PreviousPage();
        case 'j':
            return LetterJ();
        case 'k':
            return LetterK();
        case 'c':
            return LetterC(k);
        case 'z':
            if (s == kCtrl) return NextTcasFilter();
            // Shift+Z raises the dim target by 5 up to 95; Shift+X below lowers it by 5 down to 0.
            if (s == kShift)
                SimFlags.DimTarget = static_cast<int16_t>(std::min(SimFlags.DimTarget + 5, 95));
            return;
        case 'x':
            if (s == kCtrl) return NextTcasFilter();
            if (s == kShift)
                SimFlags.DimTarget = static_cast<int16_t>(std::max(SimFlags.DimTarget - 5, 0));
            return;
        case 'p':
            if (s == kCtrl) return void(Display.CtrlPFlag = -1);
            return PlanKey();
        case 'm':
            if (s == kNone) {
                Display.NDPlanIndex = 0;
                Nav.NavaidBoxLat = -99;
                OnCaptainSide(0x04F4, 1);
                return SetNdMode(1, 0);
            }
            if (s == kCtrlShift) ToggleFlag(Layout.MetricAltitude);
            return;
        case 'r':
            return LetterR(k);
        case 'y':
            if (s == kShift) return EcamClear(2);
            // Every combination except Shift moves the items 10 units left.
            return void(Layout.ItemShiftX -= 10);
        case 'u':
            if (s == kShift) return MasterSwitches(1);
            // Ctrl+Shift+U is ignored, so it does not move the items right.
            if (s == kCtrlShift) return;
            return void(Layout.ItemShiftX += 10);
        case 't':
            return LetterT(k);
        case 'h':
            return LetterH(k);
        case 'g':
            return LetterG(k);
        case 'i':
            return LetterI(k);
        case 'o':
            return LetterO(k);
        case 'd':
            if (s == kShift)
                return void(AutoFlight.PfdFlagMask = AutoFlight.PfdFlagMask == 0 ? 255 : 0);
            return FlightDirectorKey(k);
        case 'a':
            if (s == kCtrl) return void(Settings.Terr3D = !Settings.Terr3D);
            if (s == kShift) Ecam.MasterAck = -1;
            return;
        case 'f':
            if (s == kCtrl) {
                Settings.CaptainSide = !Settings.CaptainSide;
                return OperatorSetSetting(&Settings.CaptainSide);
            }
            ToggleFlag(Display.ShowStats);
            return Display.NoticeText.clear();
        case 'q':
            // Only plain Q or Shift+Q exits the program.
            if (s == kNone || s == kShift) ExitProgram();
            return;
        default:
            return;
    }
}

}  // namespace

void CharacterCommand(const KeyCall& k) {
    switch (k.lower) {
        case kVkInsert:
            return ToggleFlag(Panel.BaroHpa);
        case kVkDelete:
            // Delete resets the altimeter to 29.92 inches whatever the unit flag says.
            return void(Display.BaroSelected = 29.92);
        case kVkHome:
            return AltimeterStep(k, 1);
        case kVkEnd:
            return AltimeterStep(k, -1);
        case '=':
            return void(Settings.EngineGauges = !Settings.EngineGauges);
        case kVkBackspace:
            if (k.shift == kCtrl) return ChooseBitmapIndex();
            return FrameBitmapKey();
        case kVkSpace:
            if (k.shift == kCtrl) CopyPointerFourValues();
            return;
        case '\\':
            // Backslash nudges the Sim record: altitude by 1, indicated airspeed by 0.1 and
            // heading by 1.
            Sim.Altitude += 1;
            Sim.IAS += 0.1;
            Sim.Heading += 1;
            return;
        default:
            break;
    }
    // A key that is neither a named key, a digit nor a letter is ignored.
    if (k.lower >= '0' && k.lower <= '9') return Digit(k);
    if (k.lower >= 'a' && k.lower <= 'z') return Letter(k);
}

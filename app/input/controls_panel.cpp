/*
 * Draws the controls panel from display lists that are compiled once, and turns clicks on it into
 * simulator writes through LinkSeam and SimWriteI. ControlsProc sets the panel's transform,
 * compiles the lists when the first one is missing, and draws the moving parts from the shared
 * Sim, AutoFlight, Systems and Display records. Clicks write lever, flap, gear and speedbrake
 * state into those same records, and the next frame draws from them. glTrans adds its offsets to
 * Totals, and glunTrans takes the whole sum back in one step, so the two calls must not be nested.
 */
#include "app/input/controls_panel.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/input/mouse_input.h"
#include "core/convert.h"
#include "core/link_calls.h"
#include "core/log.h"
#include "core/number_format.h"
#include "core/setting_overrides.h"
#include "core/state/auto_flight.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "core/sysvar_access.h"
#include "gl/kit.h"
#include "gl/list_numbers.h"
#include "gl/relist.h"
#include "platform/window.h"

namespace {

namespace List {
// The ids run on from ListId::ControlsPanel, and PointerRight takes the last id reserved for the
// panel.
constexpr GLuint Fixed = ListId::ControlsPanel;             // frame, buttons, slots, labels
constexpr GLuint ThrustKnob = Fixed + 1;                    // knob of a thrust lever
constexpr GLuint ThrustLever = Fixed + 2;                   // the knob, leaving the blue current
constexpr GLuint GearKnob = Fixed + 6;                      // gear lever knob
constexpr GLuint FlapScale = Fixed + 7;                     // flap scale with its notches
constexpr GLuint PointerLeft = Fixed + 8;                   // flap lever arrow, tip at the origin
constexpr GLuint PointerRight = ListId::ControlsPanelLast;  // speedbrake arrow
}  // namespace List

// The largest lever, gear and speedbrake value written. LeverValue maps a click across kLeverRange
// onto 0 to kFullTravel.
constexpr int kFullTravel = 16383;
constexpr double kClimbDetentY = -30;  // top of the range below the climb detent
constexpr double kLeverRange = 73;     // panel units of that range

// The sum of the glTrans offsets that glunTrans has not yet taken back.
double Totals[3] = {};

// --- fixed lists ---

void RateButton(double x1, double y1, double x2, double y2, const char* label, double lx) {
    glRectRound(x1, y1, x2, y2, 5, false);
    glTextCenter(label, lx, (y1 + y2) / 2, 0, 16);
}

// Compiled once into List::Fixed, in panel units relative to the translation set up by
// ControlsProc.
void FixedParts() {
    glBlue();
    Mygllinewidth(2);
    RateButton(-310, 5, -250, -25, "X1", -280);
    RateButton(-240, 5, -180, -25, "X2", -210);
    RateButton(-310, -35, -250, -65, "X4", -280);
    RateButton(-240, -35, -180, -65, "X8", -210);
    glTextCenter("TIME ACCELERATION", -246, -30, 0, 8);
    glRectRound(-310, -75, -250, -105, 5, false);
    glTextCenter("FLIGHT", -280, -85, 0, 12);
    glTextCenter("FREEZE", -280, -95, 0, 12);
    glRectRound(-240, -75, -180, -105, 5, false);
    glTextCenter("ECAM", -210, -90, 0, 16);
    glRectRound(-112, 10, -108, -105, 2, false);
    glRectRound(-150, 24, 90, -120, 5, false);
    glRectRound(-41, 10, -39, -105, 1, false);
    glRectRound(-21, 10, -19, -105, 1, false);
    Mygllinewidth(1);
    glRectRound(105, 20, 135, -115, 15, false);
    glRectRound(118, 5, 122, -100, 2, false);
    for (double y : {-15.0, -30.0, 0.0}) glLine(-40, y, -20, y);
    glWhite();
    glText("ARMED", -105, 2, 0, 10);
    glText("RET", -105, -27, 0, 10);
    glText("1/2", -105, -72, 0, 10);
    glText("FULL", -105, -107, 0, 10);
    glText("UP", 142, 2, 0, 10);
    glText("DOWN", 142, -107, 0, 10);
}

void ThrustKnob() {
    // The black fill is drawn before the blue outline and end caps, so they stay visible on top of
    // it.
    glBlack();
    glRectd(-60, 8, -40, -3);
    glBlue();
    Mygllinewidth(2);
    glBox(-60, 8, -40, -3);
    glRectRound(-62, 10, -56, -5, 3, true);
    glRectRound(-42, 10, -36, -5, 3, true);
}

void GearKnob() {
    glBlue();
    glRectRound(-10, 10, 10, -10, 5, true);
    glBlack();
    glRectd(-8, 20, 8, -20);
    Mygllinewidth(2);
    glBlue();
    glRectRound(-8, 20, 8, -20, 6, false);
    glLine(-4, 11, -4, -11);
    glLine(0, 14, 0, -14);
    glLine(4, 11, 4, -11);
}

// Each notch sits 28.75 units below the one before it, so FULL (i = 5) spans y -104 to -106. The
// flap pointer uses the same spacing: index 4 gives y 10 - 115 = -105.
void FlapScale() {
    glBlue();
    glRectd(58.5, 11, 61.5, -106);
    const char* const labels[] = {"UP", "1", "2", "3", "FULL"};
    for (int i = 1; i <= 5; ++i) {
        const double v = (i - 1) * 28.75;
        glBlue();
        glRectd(60, 11 - v, 55, 9 - v);
        glWhite();
        const double x = i == 5 ? 40 : 45;
        const double size = i == 1 ? 8 : 11;
        glTextCenter(labels[i - 1], x, 10 - v, 0, size);
    }
}

// An arrow pointing to its tip at the origin; side 1 points left, -1 right.
void Pointer(double side) {
    glBlue();
    // The box runs from -1 to 21 on the side the arrow points from, so the tip at the origin
    // touches its edge.
    glBox(-1 * side, 8, 21 * side, -8);
    glBegin(GL_POLYGON);
    for (auto [x, y] : {std::pair{0.0, 0.0},
                        {7.0, 7.0},
                        {7.0, 3.0},
                        {20.0, 3.0},
                        {20.0, -3.0},
                        {7.0, -3.0},
                        {7.0, -7.0}})
        glVertex2d(x * side, y);
    glEnd();
}

// ControlsProc calls this only while List::Fixed is not yet a list, so all seven lists are built
// together.
void CompilePanelLists() {
    CompileList(List::Fixed, FixedParts);
    CompileList(List::ThrustKnob, ThrustKnob);
    CompileList(List::ThrustLever, [] {
        glCallList(List::ThrustKnob);
        glBlue();
    });
    CompileList(List::GearKnob, GearKnob);
    CompileList(List::FlapScale, FlapScale);
    CompileList(List::PointerLeft, [] { Pointer(1); });
    CompileList(List::PointerRight, [] { Pointer(-1); });
}

// Places one list at (x, y) through the running translation.
void PlaceList(GLuint list, double x, double y) {
    // This takes back every pending glTrans, not only this one, so it must not be called while
    // another glTrans is outstanding.
    glTrans(x, y, 0);
    glCallList(list);
    glunTrans();
}

// --- moving parts ---

void DetentLabels() {
    // With ApVariant 0, ControlsProc also skips MovingParts, so only this message is drawn.
    if (Settings.ApVariant == 0) {
        glamber();
        glTextCenter("FCU NOT DETECTED", -30, -50, 0, 9);
        return;
    }
    const struct {
        const char* text;
        double y;
        int16_t code;
    } labels[] = {{"TOGA", 5, 6}, {"FLX/MCT", -8, 5}, {"CLB", -23, 4}, {"IDLE", -100, 3}};
    for (const auto& l : labels) {
        if (AutoFlight.AirbusExtra5Low == l.code)
            glGreen();
        else
            glWhite();
        glTextCenter(l.text, 0, l.y, 0, 9);
    }
}

void HelpTexts() {
    glText("SHIFT-ESC", 180, -25, 0, 8);
    glText("SYSTEMP" + NumberText(Ecam.SdPage), 180, -35, 0, 8);
    glText("ATAPP  " + NumberText(Ecam.FailureSdPage), 180, -45, 0, 8);
}

void GearIndications() {
    // A value of 0 lights nothing. Values from 1 to below 16000 light UNLK, values above 16000
    // light the green arrow, and exactly 16000 lights neither.
    const double gear = Sim.fsControlsOut7;
    const bool unlocked = gear != 0 && gear < 16000;
    const bool down = gear != 0 && gear > 16000;
    for (int i = 1; i <= 3; ++i) {
        // The three gear indications sit at x 215, 250 and 285.
        const double x = 180 + 35 * i;
        if (unlocked)
            glColor3d(1, 0, 0);
        else
            glColor3d(0.2, 0, 0);
        glText("UNLK", x, 10, 0, 10);
        if (down)
            glColor3d(0, 1, 0);
        else
            glColor3d(0, 0.2, 0);
        glLine(x, -5, x + 20, -5);
        glLine(x + 20, -5, x + 10, -12);
        glLine(x, -5, x + 10, -12);
    }
}

// Gear down below a height: the lever follows and the simulator is told.
void AutomaticGearDown(double below) {
    // The lever is only raised when it is not already at 2 (down), so the write goes out once
    // rather than every frame. MovingParts uses 50 and LeftClick uses 30.
    if (Sim.RadioAltSmooth < below && Display.ControlsGearLever < 2) {
        Display.ControlsGearLever = 2;
        LinkSeam().WriteL(0x0BE8, kFullTravel);
    }
}

// Drawn height of a thrust lever from its detent and lever percent; the shown position
// eases toward the lever below the climb detent.
template <class Pos>
double LeverHeight(int16_t detentCode, double throttle, Pos& pos) {
    // Code 6 (TOGA) gives detent 0 and pos 105, code 5 gives 90 and code 4 gives 75. Those values
    // are returned unscaled, so TOGA draws at 105 - 100 = 5, level with its label.
    const int detent = 6 - detentCode;
    // Both levers write here, so after ThrustLevers the field holds lever 2's detent.
    AutoFlight.ThrustDetent = static_cast<int16_t>(detent);
    if (detent == 0) pos = 105;
    if (detent == 1) pos = 90;
    if (detent == 2) pos = 75;
    if (detent < 3) return pos;
    // A throttle above 101 draws the lever at idle (height 0) and leaves pos unchanged.
    if (throttle > 101) return 0;
    // The shown position moves a tenth of the remaining gap each frame. For example, pos 40 with
    // throttle 60 gives 42, which is drawn at 42 / 100 * 73 ≈ 30.7.
    pos = static_cast<Pos>(pos + (throttle - pos) / 10);
    return pos / 100.0 * kLeverRange;
}

void ThrustLevers() {
    const double p1 =
        LeverHeight(AutoFlight.AirbusExtra5Low, Sim.Throttle1, Display.ControlsLever1Pos);
    glPushMatrix();
    Mygllinewidth(2);
    // The blue line grows with lever 1's throttle: 0 % ends at y -105 and 100 % reaches y -30, the
    // climb detent.
    glLine(-30, -105, -30, Sim.Throttle1 / 100 * 75 - 105);
    glTextCenter(myFormat(Sim.Throttle1, "  0.0"), -55, -105, 0, 7);
    glPopMatrix();
    // The knob list is centred at x -50, so lever 1's knob centres at -46 and lever 2's at -16.
    PlaceList(List::ThrustLever, 4, p1 - 100);
    const double p2 =
        LeverHeight(AutoFlight.AirbusExtra5High, Sim.Throttle2, Display.ControlsLever2Pos);
    PlaceList(List::ThrustLever, 34, p2 - 100);
}

void SpeedbrakePointer() {
    // An unset arm state is taken as armed (2) and stored as such.
    if (Systems.SpoilerArmState == 0) Systems.SpoilerArmState = 2;
    double y = -24;
    if (Systems.SpoilerArmState == 2) y = 10;
    if (Systems.SpoilerArmState == 3 && Sim.fsControlsOut2 > 4800)
        y = -24 - (Display.ControlsSpeedbrakeValue - 4800) / 11584.0 * 80;
    PlaceList(List::PointerRight, -115, y);
}

void MovingParts() {
    if (Display.ControlsHelp) HelpTexts();
    // Help texts come before the fixed list and gear checks. All parts below are placed relative
    // to the ControlsProc translation.
    glCallList(List::Fixed);
    GearIndications();
    AutomaticGearDown(50);
    // Lever value 0 draws the knob at y 0 and value 2 at y -100, the two gear click targets.
    PlaceList(List::GearKnob, 120, -50.0 * Display.ControlsGearLever);
    ThrustLevers();
    PlaceList(List::FlapScale, -10, 0);
    SpeedbrakePointer();
    PlaceList(List::PointerLeft, 55, 10 - Display.ControlsFlapIndex * 28.75);
}

// --- clicks ---

bool PanelShown() {
    // Used only by the click handlers; drawing is gated by the frame.
    return Program.SettingsParsed && Program.LinkConnected && Settings.ControlsActive &&
           !Display.MenuActive;
}

// Lever value of a click in the range below the climb detent: top full, bottom idle.
int32_t LeverValue(double y) {
    // The distance below the climb detent scales to travel, and the result is inverted. For
    // example, y -30 gives 16383, y -66.5 gives about 8192 and y -103 gives 0. Between -103 and
    // -105 the min clamps the result to 0, and below -105 it is forced to 0.
    double v = std::fabs(y - kClimbDetentY) / kLeverRange * kFullTravel;
    if (y < -105) v = kFullTravel;
    v = std::min<double>(v, kFullTravel);
    return ToInt32(kFullTravel - v);
}

void SpeedbrakeClick(double y) {
    // At or above -30 the speedbrake is only armed (y ≥ -5: writes 3, state 2) or retracted
    // (writes 1, state 1). The stored speedbrake value is cleared in both cases.
    if (y >= -30) {
        const bool arm = y >= -5;
        LinkSeam().WriteB(0x5910, arm ? 3 : 1);
        Systems.SpoilerArmState = arm ? 2 : 1;
        SimWriteI(0x591C, 0);
        Display.ControlsSpeedbrakeValue = 0;
        return;
    }
    // Below -30 the distance under the climb detent sets the speedbrake amount. For example, y -70
    // gives 40 / 73 * 16383 ≈ 8977.
    const int16_t v = ToInt16(
        std::min<double>(std::fabs(y - kClimbDetentY) / kLeverRange * kFullTravel, kFullTravel));
    Systems.SpoilerArmState = 3;
    SimWriteI(0x591C, v);
    LinkSeam().WriteB(0x5910, 4);
    Display.ControlsSpeedbrakeValue = v;
}

void ThrustClick(double x, double y) {
    // Between x -42 and -18 both tests hold, so a click there moves both levers.
    const bool lever1 = x <= -18;
    const bool lever2 = x >= -42;
    auto detent = [&](uint8_t code) {
        if (lever1) LinkSeam().WriteB(0x5490, code);
        if (lever2) LinkSeam().WriteB(0x5491, code);
        SimRequest();
    };
    // Above 0 selects TOGA (6), above -15 FLX/MCT (5), above -30 CLB (4). Exactly -30 does
    // nothing, and lower clicks set a lever value and the IDLE-range code 3.
    if (y > 0) return detent(6);
    if (y > -15) return detent(5);
    if (y > kClimbDetentY) return detent(4);
    if (y == kClimbDetentY) return;
    const int32_t v = LeverValue(y);
    SimWriteI(0x0A54, v);
    // With fly-by-wire or a detected autopilot the lever value goes to the fly-by-wire offsets;
    // otherwise it goes to the plain throttle offsets.
    const bool fbw = static_cast<int32_t>(SimFlags.FbwValue) != 0 || Settings.ApVariant != 0;
    if (lever1) SimWriteI(fbw ? 0x5914 : 0x088C, v);
    if (lever2) SimWriteI(fbw ? 0x5916 : 0x0924, v);
    detent(3);
}

bool TrimClick() {
    // Each hit moves trim by 500 within ±16383; the upper target at y 7 subtracts. The new value
    // is stored back into Sim so that repeated clicks keep stepping.
    double trim = Sim.fsControlsOut6;
    if (glClick(200, 7, 10))
        trim = std::max(trim - 500, -16383.0);
    else if (glClick(200, -97, 10))
        trim = std::min(trim + 500, 16383.0);
    else
        return false;
    Sim.fsControlsOut6 = trim;
    LinkSeam().WriteL(0x0BC0, ToInt32(trim));
    SimRequest();
    return true;
}

// The rate buttons; true when one was hit.
bool RateClick() {
    const struct {
        double x, y;
        int32_t rate;
    } buttons[] = {{-280, -10, 256}, {-210, -10, 512}, {-280, -50, 1024}, {-210, -50, 2048}};
    for (const auto& b : buttons) {
        if (!glClick(b.x, b.y, 20)) continue;
        SimWriteI(0x0C1A, b.rate);
        return true;
    }
    return false;
}

void GearClick() {
    // The upper target only lowers a lever that is not already up. The lower target toggles
    // between 0 and 2, and its centre is 100 units away, so one click cannot hit both.
    if (glClick(135, 0, 30) && Display.ControlsGearLever != 0) {
        Display.ControlsGearLever = 0;
        LinkSeam().WriteL(0x0BE8, 0);
    }
    if (glClick(135, -100, 30)) {
        const bool down = Display.ControlsGearLever == 2;
        Display.ControlsGearLever = down ? 0 : 2;
        LinkSeam().WriteL(0x0BE8, down ? 0 : kFullTravel);
    }
}

void LeftClick() {
    const double x = Display.MouseX, y = Display.MouseY;
    // The strip above the thrust levers shares their x range, so it is handled first and returns
    // before the lever handling.
    if (x > -68 && x < 5 && y > 10 && y < 17) {
        SimWriteI(0x04F2, 121);
        SimRequest();
        return;
    }
    if (y >= 40) return;
    if (x > -144 && x < -76) SpeedbrakeClick(y);
    if (x > -68 && x < 5) ThrustClick(x, y);
    // Its result is not used, so a trim hit still goes on to the later checks.
    TrimClick();
    if (x > 24 && x < 90) {
        // Above the scale the notch would be -1, a flap selector value the simulator lacks.
        Display.ControlsFlapIndex =
            std::clamp<int16_t>(ToInt16(4 * (115 - std::fabs(y + 105)) / 115), 0, 4);
        LinkSeam().WriteB(0x5911, static_cast<uint8_t>(Display.ControlsFlapIndex + 1));
        return;
    }
    if (RateClick()) return;
    if (glClick(-280, -90, 20)) {
        // Freeze toggles on bit 2 of the simulator state flags, the same test PauseKey uses.
        const int32_t v = (SimFlags.SimStateFlags & 2) ? 0 : 1;
        SimWriteI(0x0262, v);
        SimWriteI(0x0264, v);
    }
    // SecondShowsEwd alternates between 0 and -1.
    if (glClick(-210, -90, 20)) Display.SecondShowsEwd = Display.SecondShowsEwd ? 0 : -1;
    GearClick();
    // This runs after the gear click, so below 30 units of radio altitude a click that raises the
    // gear is reversed at once.
    AutomaticGearDown(30);
}

}  // namespace

void glTrans(double x, double y, double f) {
    glTranslatef(static_cast<float>(x), static_cast<float>(y), static_cast<float>(f));
    // The offsets are applied as floats but summed as doubles, so glunTrans translates back by the
    // exact double sum.
    Totals[0] += x, Totals[1] += y, Totals[2] += f;
}

void glunTrans() {
    glTranslated(-Totals[0], -Totals[1], -Totals[2]);
    Totals[0] = Totals[1] = Totals[2] = 0;
}

void ControlsProc() {
    if (!Program.SettingsParsed) return;
    // Runs once, on the first frame with the link connected. It arms the speedbrake (3) and sets
    // flaps to UP (1), matching the armed default that SpeedbrakePointer assumes.
    if (Program.LinkConnected && !Display.ControlsInitDone) {
        LinkSeam().WriteB(0x5910, 3);
        LinkSeam().WriteB(0x5911, 1);
        Display.ControlsInitDone = true;
    }
    glPushMatrix();
    // The panel is drawn ControlsPanelHeight units below its place, and the height falls by 10
    // each frame. Starting at 300, the moving parts first appear on the frame where the height
    // reads 190.
    glTranslated(Display.ControlsPanelX, Display.ControlsPanelY - Display.ControlsPanelHeight,
                 Display.ControlsPanelZ);
    if (Settings.MinIAS < 30) OverrideSetting(Settings.MinIAS, 30);
    // The detent labels are drawn even while the panel is still sliding in.
    DetentLabels();
    if (!glIsList(List::Fixed)) CompilePanelLists();
    if (Display.ControlsPanelHeight < 200 && Settings.ApVariant != 0) MovingParts();
    glWhite();
    Display.ControlsPanelHeight =
        Display.ControlsPanelHeight > 0 ? Display.ControlsPanelHeight - 10 : 0;
    glPopMatrix();
}

void ControlsPanelClick(int16_t button, int16_t, float X, float Y) {
    if (!PanelShown()) return;
    // The right button hits only the ECAM button, within 10 units of (-210, -90), where it steps
    // SdPageSel. It uses its own window-to-panel conversion.
    if (button == kRightButton) {
        if (Settings.LockDisplays) return;
        double x = 0, y = 0;
        WindowToDisplay(X, Y, ControlsPanelView(), x, y);
        if (std::fabs(x + 210) < 10 && std::fabs(y + 90) < 10) Display.SdPageSel += 1;
        return;
    }
    if (button == kLeftButton) LeftClick();
}

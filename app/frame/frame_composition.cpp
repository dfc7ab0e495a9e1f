/*
 * Composes one frame of the display window. myForm_Paint resets the model-view matrix, advances
 * the power-up and dimming state, and draws the current layout page. It then adds the dimming
 * rectangle and the menu, notice, hint and input overlays before swapping buffers. Layout.Page
 * selects which combination of PFD, ND and ECAM displays DrawPage places, reading position tables
 * chosen by whether the window is maximised. Display calls pass through small wrappers that report
 * them to an optional observer and run them under Guarded, so one failing display does not stop
 * the frame. While no data runs, a benchmark pattern replaces the page and reports a value after 5
 * s.
 */
#include "app/frame/frame_composition.h"

#include <GL/gl.h>

#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "app/base/core_services.h"
#include "app/base/frame_clock.h"
#include "app/frame/diagnostics_page.h"
#include "app/input/controls_panel.h"
#include "app/input/input_box.h"
#include "app/input/on_screen_menu.h"
#include "app/startup/startup.h"
#include "core/failure_codes.h"
#include "core/link_calls.h"
#include "core/setting_overrides.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "gl/display_registry.h"
#include "gl/relist.h"
#include "nd/navaid_database.h"
#include "platform/message_box.h"
#include "platform/window.h"

namespace {

// How a page ended: fully drawn, blanked or skipped (no dimming rectangle), or abandoned
// because a command changed the page while it was drawn (no overlays, no swap).
enum class PageEnd { Drawn, Blank, Abort };

// Holds the last gross weight that FollowGrossWeight converted, in tonnes. Starting at 0 means the
// first frame with data whose converted weight is non-zero triggers a type reload.
int16_t TypeReloadWeight = 0;
// Stays empty unless SetFrameCallObserver installs one, in which case Note does nothing.
FrameCallObserver CallObserver;

void Note(const char* name, double x, double y) {
    if (CallObserver) CallObserver(name, x, y);
}

// A display that fails (a checked helper threw) is abandoned for this frame and the rest of
// the frame is still drawn; the model-view stack goes back to where the display found it.
template <class Draw>
void Guarded(const char* name, Draw&& draw) {
    // The stack depth is read before drawing, so that on an exception only the matrices the
    // display pushed and left behind are popped. Exceptions not derived from std::exception are
    // not caught here. The matrix mode is forced back to model-view because the failed display may
    // have switched it.
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    try {
        draw();
    } catch (const std::exception& e) {
        LogMsg(std::string(name) + " abandoned for this frame: " + e.what());
        glMatrixMode(GL_MODELVIEW);
        GLint now = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &now);
        // For example, a depth of 2 at entry and 4 at the throw gives two pops.
        for (; now > depth; --now) glPopMatrix();
    }
}

// Draws a registered display at its origin, told to the observer and guarded on its own.
void DrawSlot(DisplaySlot slot, double x, double y, double z = 0) {
    const char* name = DisplaySlotName(slot);
    Guarded(name, [&] {
        Note(name, x, y);
        DrawDisplay(slot, x, y, z);
    });
}

// Each display, bezel and dimmer call of the frame goes through one of these. The ND shows
// the diagnostics page in its place while that is switched on.
void ND(double x, double y) {
    if (!Display.DiagPage) return DrawSlot(DisplaySlot::NavigationDisplay, x, y);
    Guarded("crtND", [&] {
        Note("crtND", x, y);
        crtTestMode(x, y);
    });
}
void Engine(double x, double y) {
    DrawSlot(DisplaySlot::EcamDisplay, x, y);
}
void ContrA(double x, double y) {
    DrawSlot(DisplaySlot::EwdMemoArea, x, y);
}
void Navaids() {
    Note("LoadNavaids", 0, 0);
    LoadNavaids();
}
void Bezel(int16_t n, float f = 0, int16_t x = 0, int16_t y = 0) {
    // The observer receives the bitmap number in the x slot.
    Note("DoBitmap", n, 0);
    DoBitmap(n, f, x, y);
}
void BezelXY(double x, double y, double f) {
    Note("doBitmapXY", x, y);
    doBitmapXY(x, y, f);
}
void Dimmer(int16_t n) {
    Note("DoDimmer", n, 0);
    DoDimmer(n);
}
// The E/WD pages tell the link library which page is drawn.
void SetLinkPage() {
    Note("setPage", 2, 0);
    LinkSeam().SetPage(2);
}
void PfdScaled(double x, double y, double scale) {
    Guarded("crtPFDScaled", [&] {
        Note("crtPFDScaled", x, y);
        crtPFDScaled(static_cast<float>(x), static_cast<float>(y), static_cast<float>(scale));
    });
}

bool Maximised() {
    // Without a main window this is false, so the non-maximised tables are used.
    return Program.MainWindow && Program.MainWindow->state() == WindowState::Maximised;
}

// True when the display of the captain/first-officer power bits a/b stays dark.
bool PowerBitsSet(int a, int b) {
    // With state 126 (bits 1 to 6), PowerBitsSet(1, 5) is true on both sides. With 124, the
    // captain side lights because bit 1 is clear, while the first-officer side stays dark because
    // bit 5 is set.
    int bit = Settings.CaptainSide ? a : b;
    return (SimFlags.PowerUpState & 1) || (SimFlags.PowerUpState & (1 << bit));
}

void EnsureRelist() {
    // Display lists are rebuilt only when the page differs from the one they were built for. This
    // catches a page changed after myForm_Paint's own check, such as the clamp of pages above 10.
    if (Layout.Page == Display.LastListPage) return;
    Relist();
    Display.LastListPage = Layout.Page;
}

// The six PFD parts at (px, py); false when a command changed the page meanwhile.
bool PfdAt(double px, double py, bool checkPage) {
    // The page is remembered before the attitude part. When checkPage is set and the page differs
    // after that part, the other five parts are skipped and false is returned. The parts are
    // placed relative to (px, py): vertical speed at +171, altitude at +120, speed at -170,
    // heading 270 below and FMA 160 above.
    int16_t page = Layout.Page;
    bool pageKept = true;
    Guarded("PFD", [&] {
        Note("crtPFDAtt", px, py);
        DrawDisplay(DisplaySlot::PfdAttitude, px, py);
        if (checkPage && Layout.Page != page) {
            pageKept = false;
            return;
        }
        Note("crtPFDVS", px + 171, py);
        DrawDisplay(DisplaySlot::PfdVerticalSpeed, px + 171, py);
        Note("crtPFDAlt", px + 120, py);
        DrawDisplay(DisplaySlot::PfdAltitude, px + 120, py);
        Note("crtPFDSpeed", px - 170, py);
        DrawDisplay(DisplaySlot::PfdSpeed, px - 170, py);
        Note("crtPFDHdg", px, py - 270);
        DrawDisplay(DisplaySlot::PfdHeading, px, py - 270);
        Note("crtPFDFMA", px, py + 160);
        DrawDisplay(DisplaySlot::PfdFma, px, py + 160);
    });
    // If the guarded draw throws, pageKept stays true, so a failing PFD does not abort the page.
    return pageKept;
}

double SecondX(int k) {
    return Maximised() ? Layout.ItemTableA[k] : Layout.ItemTableC[k];
}
double SecondY(int k) {
    return Maximised() ? Layout.ItemTableB[k] : Layout.ItemTableD[k];
}
// Horizontal place of the second display on the combined pages, in floating point so that
// no shift overflows.
double CombinedX(double offset) {
    // For example, a shift of -400 and a table entry of -55 place the second display at -5.
    return static_cast<double>(Layout.ItemShiftX) + 450 + offset;
}

double EcamX(int k) {
    return Maximised() ? Layout.ItemTableE[k] : Layout.ItemTableG[k];
}
double EcamY(int k) {
    return Maximised() ? Layout.ItemTableF[k] : Layout.ItemTableH[k];
}

void PowerUpSequence() {
    // Runs only with StartElecOff set, and forces RunWithData so the benchmark pattern is skipped.
    // A connected link leaves the power-up state alone.
    if (!Settings.StartElecOff) return;
    Program.RunWithData = true;
    if (Program.LinkConnected) return;
    if (SimFlags.PowerUpStep != 10 && SimFlags.PowerUpState == 0) SimFlags.PowerUpState = 126;
    if (SimFlags.PowerUpStep != 10) return;
    if (SimFlags.PowerUpStart == 0) SimFlags.PowerUpStart = MonotonicSeconds();
    if (SimFlags.PowerUpState == 0) return;
    double t = SecondsSince(SimFlags.PowerUpStart);
    // From step 10 the state drops every 0.5 s through 124, 120, 112, 96 and 64, each step
    // clearing the next bit from 1 to 5. After 2.5 s it stays at 64. A state of 0 is never changed
    // here.
    if (t < 0.5) {
        SimFlags.PowerUpState = 124;
    } else if (t < 1.0) {
        SimFlags.PowerUpState = 120;
    } else if (t < 1.5) {
        SimFlags.PowerUpState = 112;
    } else if (t < 2.0) {
        SimFlags.PowerUpState = 96;
    } else if (t < 2.5) {
        SimFlags.PowerUpState = 64;
    }
}

void Dimming() {
    // Bit 0 forces full dimming. Otherwise DimLevel moves one twentieth of the way to DimTarget
    // each frame, so 100 toward 0 gives 95, then 90.25. Updates stop only when the target is 0 and
    // the level rounds to 0.
    if (SimFlags.PowerUpState & 1) {
        SimFlags.DimLevel = 100;
    } else if (!(SimFlags.DimTarget == 0 && std::nearbyint(SimFlags.DimLevel) == 0)) {
        SimFlags.DimLevel += (SimFlags.DimTarget - SimFlags.DimLevel) / 20;
    }
}

void PageTransform() {
    // Pages above 10 use the slot of page 1, and negative pages use slot 0.
    int p = Layout.Page > 10 ? 1 : Layout.Page;
    if (p < 0) p = 0;
    double& zoom = Maximised() ? Layout.Zoom1[p] : Layout.Zoom2[p];
    // A zero zoom is replaced by -500 in the table itself, so the default persists.
    if (zoom == 0) zoom = -500;
    double x = Maximised() ? Layout.X1[p] : Layout.X2[p];
    double y = Maximised() ? Layout.Y1[p] : Layout.Y2[p];
    glTranslated(x, y, zoom);
    // With both rotation settings on, the two rotations cancel.
    if (Settings.RotateRight) glRotated(90, 0, 0, -1);
    if (Settings.RotateLeft) glRotated(90, 0, 0, 1);
}

void FillPanel(double x1, double y1, double x2, double y2) {
    glColor3d(90 / 255.0, 110 / 255.0, 120 / 255.0);
    glRectd(x1, y1, x2, y2);
}

void InstallationLayout() {
    // For installation types "c", "e" and "f", the side, page and several layout entries are
    // overwritten on every frame, so edits to those entries do not last while such a type is set.
    // Any other value leaves the layout alone.
    int p = LayoutPageIndex();
    if (Settings.IPT == "c") {
        OverrideSetting(Settings.CaptainSide, true);
        Display.PanelBitmapOn = -1;
        FillPanel(-400, -400, 1200, 400);
        Layout.BitmapX[4] = 15, Layout.BitmapY[4] = 0, Layout.BitmapX[5] = 480,
        Layout.BitmapY[5] = 0;
        Layout.X1[p] = -250, Layout.Y1[p] = -250, Layout.Zoom1[p] = -560,
        Layout.NDZoomAdjust[p] = 46;
        Layout.ItemShiftX = 0, Layout.ItemTableA[0] = 0, Layout.ItemTableB[0] = 38;
        Layout.Page = 4;
    } else if (Settings.IPT == "e") {
        OverrideSetting(Settings.CaptainSide, true);
        Display.PanelBitmapOn = -1;
        FillPanel(-1400, -1400, 1200, 400);
        Layout.Page = 7;
        Layout.BitmapX[7] = 15, Layout.BitmapY[7] = 0, Layout.BitmapX[8] = 0, Layout.BitmapY[8] = 0;
        Layout.X1[7] = 0, Layout.Y1[7] = -90, Layout.Zoom1[7] = -600, Layout.NDZoomAdjust[7] = 1;
        Layout.ItemShiftX = -400, Layout.ItemTableA[2] = -55, Layout.ItemTableB[2] = -295;
    } else if (Settings.IPT == "f") {
        OverrideSetting(Settings.CaptainSide, false);
        Display.PanelBitmapOn = -1;
        FillPanel(-1200, -400, 1200, 400);
        Layout.BitmapX[4] = 15, Layout.BitmapY[4] = 0, Layout.BitmapX[5] = -440,
        Layout.BitmapY[5] = 0;
        Layout.X1[p] = 204, Layout.Y1[p] = -250, Layout.Zoom1[p] = -560,
        Layout.NDZoomAdjust[p] = 48;
        Layout.ItemShiftX = -870, Layout.ItemTableA[0] = 0, Layout.ItemTableB[0] = 38;
        Layout.Page = 4;
    }
}

void StandbyAsPage10() {
    // Loading the identity drops the page transform and any offsets in the current matrix, so the
    // standby display always takes page 10's place, zoom and rotation. Callers that pushed
    // beforehand still pop back to their own matrix.
    glLoadIdentity();
    bool max = Maximised();
    double& zoom = max ? Layout.Zoom1[10] : Layout.Zoom2[10];
    if (zoom == 0) zoom = -500;
    glTranslated(max ? Layout.X1[10] : Layout.X2[10], max ? Layout.Y1[10] : Layout.Y2[10], zoom);
    if (Settings.RotateRight) glRotated(90, 0, 0, -1);
    if (Settings.RotateLeft) glRotated(90, 0, 0, 1);
    DrawSlot(DisplaySlot::Standby, 0, 0, 0);
}

// The second display of pages 4, 5 and 6.
PageEnd SecondDisplay() {
    if (PowerBitsSet(2, 6)) return PageEnd::Blank;
    int p = Layout.Page;
    // Adjustments smaller than 6 either way are snapped to 0 in the table, so -5 becomes 0 while 6
    // stays.
    if (std::fabs(Layout.NDZoomAdjust[p]) < 6) Layout.NDZoomAdjust[p] = 0;
    glPushMatrix();
    if (!Display.SecondShowsEwd) {
        glTranslated(0, 0, Layout.NDZoomAdjust[p]);
        ND(CombinedX(SecondX(0)), SecondY(0) - 30);
    } else {
        // The ECAM variant is shifted and scaled by 1.2. Its memo area sits 70 units right of and
        // 80 below the ECAM display's point.
        glTranslated(-100, 30, Layout.NDZoomAdjust[p]);
        glScaled(1.2, 1.2, 1.2);
        Engine(CombinedX(SecondX(0)), SecondY(0) - 30);
        ContrA(CombinedX(SecondX(0)) + 70, SecondY(0) - 110);
    }
    glPopMatrix();
    return PageEnd::Drawn;
}

void EwdSeparatorLines() {
    if (SimFlags.EngineCount == 2 && !SimFlags.IsA330) {
        glWhite();
        Mygllinewidth(3);
        glLine(-130, -80, 30, -80);
        glLine(60, -80, 145, -80);
        glLine(45, 40, 45, -65);
        glLine(45, -150, 45, -95);
        Mygllinewidth(1);
        glLine(-130, -82, 30, -82);
        glLine(60, -82, 145, -82);
        glLine(43, 40, 43, -65);
        glLine(43, -150, 43, -95);
    } else {
        glDarkGrey();
        if (Display.SdPageSel == 0 || Display.SdPageSel == 1) glLine(-130, -85, 145, -85);
        if (Display.SdPageSel == 0) glLine(45, -170, 45, -85);
    }
    Mygllinewidth(1);
}

bool EwdPoweredDown() {
    return (SimFlags.PowerUpState & 1) || (SimFlags.PowerUpState & 8);
}

// The upper display of page 7: the E/WD with its memo area.
void Page7Upper() {
    // A lower ECAM request sets LowerECAMF3 before the ECAM display draws, and Page7 restores it
    // afterwards. When the request is on, the SD selection is 2 or above, or PfdSide is 3, nothing
    // is drawn beyond the ECAM display.
    if (SimFlags.LowerEcamReq) Settings.LowerECAMF3 = true;
    Engine(0, 0);
    if (SimFlags.LowerEcamReq || Display.SdPageSel >= 2 || SimFlags.PfdSide == 3) return;
    // While bit 0 or bit 3 of the power-up state is set, the separators are replaced by FREEZE,
    // written only when the sim state flags are non-zero. The memo area is drawn either way.
    if (EwdPoweredDown()) {
        if (SimFlags.SimStateFlags != 0) {
            glWhite();
            Note("FREEZE", 56, -98);
            glText("FREEZE", 56, -98, 0, 12);
        }
    } else {
        EwdSeparatorLines();
    }
    ContrA(70, -80);
}

// Page 7: the E/WD above and the SD at the second position.
PageEnd Page7() {
    // The saved value is written back on both return paths that follow, so the temporary
    // LowerECAMF3 values set for each half do not last past this page.
    Display.LowerECAMF3Saved = Settings.LowerECAMF3;
    SimFlags.StandAlone1 = 0;
    if (Settings.IPT.empty()) {
        BezelXY(10, -20, 0.85);
    } else {
        Bezel(7, 0.8f, -10, -20);
    }
    bool lowerPlaced = false;
    if (!Display.CtrlPFlag) {
        Settings.LowerECAMF3 = false;
        SetLinkPage();
        // EwdLostFlag becomes -1 only for the AC bus 1 fault, with a non-zero systems peer value
        // and a zero acessfeed.
        Display.EwdLostFlag = SimFlags.SystemsPeerValue != 0 && Ecam.AtaCode == kFailAcBus1Fault &&
                                      SimFlags.acessfeed == 0
                                  ? -1
                                  : 0;
        if (!Ecam.Failure91Flag && !Display.EwdLostFlag) {
            Page7Upper();
            if (SimFlags.LowerEcamReq) {
                Settings.LowerECAMF3 = Display.LowerECAMF3Saved;
                return PageEnd::Drawn;
            }
        }
        // The lower position: the depth moves by the second display's zoom twice, once on
        // its own and once with the offsets. Popped below, so the stack stays balanced.
        glPushMatrix();
        lowerPlaced = true;
        Dimmer(3);
        double z = Layout.NDZoomAdjust[Layout.Page];
        glTranslated(0, 0, z);
        glTranslated(CombinedX(SecondX(2)), SecondY(2) - 30, z);
    }
    if (Settings.IPT.empty()) {
        BezelXY(15, -15, 0.85);
    } else {
        Bezel(8, 0.8f, 15, -20);
    }
    PageEnd end = PageEnd::Drawn;
    // CtrlPFlag blanks the lower position. Only the standby overlay can still be drawn there, and
    // without it the page ends Blank.
    if (Display.CtrlPFlag) {
        if (Layout.StandbyOverlay) {
            StandbyAsPage10();
        } else {
            end = PageEnd::Blank;
        }
    } else {
        // When the upper display works, the lower position draws the ECAM display with LowerECAMF3
        // on. When it is lost, the display is drawn with LowerECAMF3 off, followed by the memo
        // area.
        bool lost = Ecam.Failure91Flag || Display.EwdLostFlag;
        Settings.LowerECAMF3 = !lost;
        SetLinkPage();
        Engine(0, 0);
        if (lost) {
            ContrA(70, -80);
            Settings.LowerECAMF3 = true;
        }
        if (Layout.StandbyOverlay) {
            glWhite();
            StandbyAsPage10();
        }
    }
    if (lowerPlaced) glPopMatrix();
    Settings.LowerECAMF3 = Display.LowerECAMF3Saved;
    return end;
}

PageEnd PfdEnd(double px, double py) {
    return PfdAt(px, py, true) ? PageEnd::Drawn : PageEnd::Abort;
}

// Page 3: the E/WD, with the SD while the lower ECAM is not on F3.
PageEnd Page3(bool blanked) {
    BezelXY(10, -20, 0.84);
    if (blanked) {
        if (!Layout.StandbyOverlay) return PageEnd::Blank;
        StandbyAsPage10();
        return PageEnd::Drawn;
    }
    SetLinkPage();
    // With the failure 91 flag set and the lower ECAM not on F3, nothing is drawn, yet the page
    // ends Drawn, so dimming still applies.
    if (Ecam.Failure91Flag && !Settings.LowerECAMF3) return PageEnd::Drawn;
    bool saved = Settings.LowerECAMF3;
    // LowerECAMF3 is forced off only for this draw and restored from saved below.
    if (Ecam.Failure91Flag) Settings.LowerECAMF3 = false;
    Engine(0, 0);
    if (!Settings.LowerECAMF3) {
        if (Display.SdPageSel < 1) ContrA(70, -80);
        Mygllinewidth(1);
        Dimmer(3);
        if (Layout.StandbyOverlay) StandbyAsPage10();
    }
    Settings.LowerECAMF3 = saved;
    return PageEnd::Drawn;
}

// Page 5: the ND at the second position, then the PFD beside it.
PageEnd Page5(bool blanked) {
    // An unpowered PFD hands the whole page to SecondDisplay, skipping the navaids, bezels and
    // blanking check.
    if (PowerBitsSet(1, 5)) return SecondDisplay();
    Navaids();
    Bezel(4), Bezel(5);
    if (blanked) return PageEnd::Blank;
    double z = Layout.NDZoomAdjust[Layout.Page];
    glTranslated(0, 0, z);
    // The ND's x subtracts ItemShiftX, and its z offset is undone right after, so the PFD at x 490
    // is not moved in depth. The PFD can abort the page.
    ND(SecondX(1) - Layout.ItemShiftX, SecondY(1) - 30);
    glTranslated(0, 0, -z);
    return PfdEnd(490, 0);
}

// Page 6: ND, PFD and both ECAM displays together.
PageEnd Page6() {
    if (PowerBitsSet(1, 5)) return SecondDisplay();
    if ((SimFlags.PowerUpState & 1) || (SimFlags.PowerUpState & 8)) return PageEnd::Blank;
    Navaids();
    ND(CombinedX(0), -30);
    // The PFD here is drawn without the page check, so a page change cannot abort this page.
    PfdAt(0, 0, false);
    SetLinkPage();
    Engine(EcamX(0) + 250, EcamY(0) - 300);
    ContrA(EcamX(0) + 320, EcamY(0) - 380);
    return PageEnd::Drawn;
}

PageEnd DrawPage() {
    ScissorReSet();
    // CtrlPFlag blanks the displays for up to 0.5 s (see CtrlPFlagTimer), while the bezels are
    // still drawn.
    bool blanked = Display.CtrlPFlag != 0;
    switch (Layout.Page) {
        case 1:
            Bezel(1);
            if (blanked || PowerBitsSet(1, 5)) return PageEnd::Blank;
            return PfdEnd(0, 0);
        case 2:
            Bezel(2);
            if (blanked || PowerBitsSet(2, 6)) return PageEnd::Blank;
            Navaids();
            ND(0, -30);
            return PageEnd::Drawn;
        case 3:
            return Page3(blanked);
        case 4:
            Navaids();
            Bezel(4), Bezel(5);
            if (blanked) return PageEnd::Blank;
            // An unpowered PFD is skipped, and the second display is still drawn.
            if (!PowerBitsSet(1, 5) && !PfdAt(0, 0, true)) return PageEnd::Abort;
            return SecondDisplay();
        case 5:
            return Page5(blanked);
        case 6:
            return Page6();
        case 7:
            return Page7();
        case 8:
            PfdAt(0, 0, false);
            SetLinkPage();
            Engine(EcamX(2) + 250, EcamY(2) - 300);
            if (!Settings.LowerECAMF3) ContrA(EcamX(2) + 320, EcamY(2) - 380);
            return PageEnd::Drawn;
        case 9:
            PfdAt(420, 0, false);
            SetLinkPage();
            Engine(EcamX(3) + 250, EcamY(3) - 300);
            ContrA(EcamX(3) + 320, EcamY(3) - 380);
            return PageEnd::Drawn;
        case 10:
            StandbyAsPage10();
            return PageEnd::Drawn;
        // Page 0 and any page not listed draw nothing, yet end Drawn, so dimming and overlays
        // follow.
        default:
            return PageEnd::Drawn;
    }
}

void EndBenchmark() {
    // IAS rises by 1.4 per benchmark frame, so the reported value grows with the number of frames
    // drawn in the 5 s.
    Display.BenchmarkValue = ToInt32(Sim.IAS);
    Program.RunWithData = true;
    SetDefaultPosition();
    Layout.Page = Display.PageBeforeNoData;
    ShowMessageBox("System OpenGL Benchmark Value is " + std::to_string(Display.BenchmarkValue) +
                       "\r\nOpenGL: " + Program.AccelMode +
                       "\r\nOn a Pentium 300 with acceleration Benchmark Value is over 300",
                   kProductTitle);
    Window* window = Program.MainWindow;
    if (!window) return;
    // A stored window state of 2 maximises the window and 1 minimises it. Any other value restores
    // the normal window, using the stored size and position only when both sizes are positive.
    if (Layout.WindowState == 2) {
        window->setState(WindowState::Maximised);
        return;
    }
    if (Layout.WindowState == 1) {
        window->setState(WindowState::Minimised);
        return;
    }
    window->setState(WindowState::Normal);
    int p = LayoutPageIndex();
    if (Layout.WinWidth[p] > 0 && Layout.WinHeight[p] > 0) {
        window->setWidth(Layout.WinWidth[p]);
        window->setHeight(Layout.WinHeight[p]);
        window->setTop(Layout.WinTop[p]);
        window->setLeft(Layout.WinLeft[p]);
    }
}

void Benchmark() {
    Sim.Heading += 1.4;
    Sim.Altitude += 3;
    Sim.RadioAlt += 3;
    Sim.RadioAltSmooth += 3;
    Sim.IAS += 1.4;
    // Pitch and bank swing with IAS, so the attitude part changes every frame.
    Sim.Pitch = 20 * MySin(Sim.IAS / 3);
    Sim.Bank = 13 * MyCos(Sim.IAS / 3);
    Layout.Page = 1;
    glTranslated(Layout.X1[1], Layout.Y1[1], Layout.Zoom1[1]);
    PfdAt(0, 0, false);
    if (SecondsSince(Display.NoDataStartTime) > 5) EndBenchmark();
}

void MenuNoticeAndControls() {
    // An active menu hides the notice and the controls for this frame.
    if (Display.MenuActive) {
        glPushMatrix();
        MenuProc();
        glPopMatrix();
        return;
    }
    if (!Display.NoticeText.empty()) {
        glPushMatrix();
        FixedTextProc();
        glPopMatrix();
    }
    if (SimFlags.StandAlone1 != 0 || Settings.ControlsActive) {
        glPushMatrix();
        // The matrix is pushed and popped even when ControlsProc is not called.
        if (Program.SettingsParsed && Program.LinkConnected && Settings.ControlsActive) {
            ControlsProc();
        }
        glPopMatrix();
    }
}

void Overlays() {
    MenuNoticeAndControls();
    HintLabelProc();
    DrawInputBox();
}

void ZoomChange() {
    int p = LayoutPageIndex();
    double zoom = Maximised() ? Layout.Zoom1[p] : Layout.Zoom2[p];
    // Any zoom change restarts the timer. Display lists are rebuilt once the zoom has stayed
    // unchanged for 0.4 s, so a run of changes causes one rebuild after it stops.
    if (zoom != Display.ZoomPrev) Display.ZoomChangeTime = MonotonicSeconds();
    Display.ZoomPrev = zoom;
    if (Display.ZoomChangeTime != 0 && SecondsSince(Display.ZoomChangeTime) > 0.4) {
        Relist();
        Display.ZoomChangeTime = 0;
    }
}

void CtrlPFlagTimer() {
    // The emergency electrical configuration failure clears the flag at once. Otherwise the flag
    // clears 0.5 s after it was first seen set.
    if (Ecam.AtaCode == kFailElecEmerConfig) Display.CtrlPFlag = 0;
    if (!Display.CtrlPFlag) {
        Display.CtrlPFlagSeen = 0;
        return;
    }
    if (Display.CtrlPFlagSeen == 0) Display.CtrlPFlagSeen = MonotonicSeconds();
    if (SecondsSince(Display.CtrlPFlagSeen) > 0.5) {
        Display.CtrlPFlag = 0;
        Display.CtrlPFlagSeen = 0;
    }
}

// A change of the shown gross weight by a whole tonne has the type file read again.
void FollowGrossWeight() {
    if (!Program.RunWithData) return;
    int16_t weight = ToInt16(Sim.GrossWeightShown / 1000);
    if (weight != TypeReloadWeight) {
        TypeReloadWeight = weight;
        TypeData.TypeReload = true;
    }
}

// Pages whose ND place can show the diagnostics page.
bool PageShowsNd() {
    switch (Layout.Page) {
        case 2:
        case 5:
        case 6:
            return true;
        case 4:
            return !Display.SecondShowsEwd;
        default:
            return false;
    }
}

// The page in its view, or the benchmark pattern while no data runs.
PageEnd DrawViewedPage() {
    if (!Program.RunWithData) {
        Benchmark();
        return PageEnd::Drawn;
    }
    // Only the diagnostics page closes itself: on a page without its place it is switched
    // off here, before the PFD shows its extra figures for it.
    if (Display.DiagPage && !PageShowsNd()) Display.DiagPage = 0;
    PageTransform();
    if (Layout.Page > 10) Layout.Page = 10;
    EnsureRelist();
    ScissorReSet();
    // Dual PFD mode draws a full-size PFD and a half-size one 150 units to the right. It skips the
    // blanking timer, the installation layout and DrawPage.
    if (Display.DualPFD) {
        PfdScaled(0, 0, 1);
        PfdScaled(150, 0, 0.5);
        return PageEnd::Drawn;
    }
    // The blanking timer runs before the page is chosen, so a flag that expires this frame no
    // longer blanks it.
    CtrlPFlagTimer();
    InstallationLayout();
    return DrawPage();
}

// The dimming rectangle over a fully drawn page.
void DimmingRectangle() {
    // Dimming is skipped when dimming is disallowed, when the level is exactly 0, or when the
    // window is framed.
    if (!Settings.AllowDimming || SimFlags.DimLevel == 0 || Settings.Framed) return;
    Note("dimming", 0, 0);
    glColor4d(0, 0, 0, SimFlags.DimLevel / 100.0);
    glRectd(-800, -800, 800, 800);
}

}  // namespace

void SetFrameCallObserver(FrameCallObserver observer) {
    CallObserver = std::move(observer);
}

void UpdateWindowMetrics() {
    Window* window = Program.MainWindow;
    // Without a main window the previous metrics stay as they are.
    if (!window) return;
    Program.ClientWidth = window->clientWidth();
    Program.ClientHeight = window->clientHeight();
    Program.WindowWidth = window->width();
    Program.ScreenWidth = window->screenWidth();
    Program.WindowMaximised = window->state() == WindowState::Maximised;
}

void myForm_Paint() {
    if (Program.Exiting || !Program.OpenGLReady) return;
    UpdateWindowMetrics();
    FollowGrossWeight();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glCallList(1);
    PowerUpSequence();
    if (Layout.Page != Display.LastListPage) {
        Relist();
        Display.LastListPage = Layout.Page;
        // A page change also drops any item being dragged.
        Display.DragItem = 0;
    }
    Dimming();
    if (Display.DualPFD) {
        Program.RunWithData = true;
        Layout.Page = 1;
    }
    // Both outcomes pop this push. On Abort the frame stops before the overlays and the swap, so
    // the previous image stays shown.
    glPushMatrix();
    const PageEnd end = DrawViewedPage();
    if (end == PageEnd::Abort) {
        glPopMatrix();
        return;
    }
    // Only a fully drawn page is dimmed; a blank or skipped page gets no rectangle.
    if (end == PageEnd::Drawn) DimmingRectangle();
    glPopMatrix();
    Overlays();
    ZoomChange();
    glFinish();
    if (Program.MainWindow) Program.MainWindow->swapBuffers();
}

/*
 * Switches layout pages and system display pages. Every layout page change goes through
 * ChangePage. It saves the normal window's geometry under the old page, calls the clear-screen
 * list when OpenGL is ready, sets the new page, applies the geometry stored for it, and lets
 * pending window messages run. The system display page steppers follow a fixed cycle that differs
 * for widebody types.
 */
#include <GL/gl.h>

#include <string>

#include "app/input/keyboard_stages.h"
#include "core/clock.h"
#include "core/layout_reset.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/type_data.h"
#include "gl/relist.h"
#include "platform/window.h"

namespace {

constexpr GLuint kClearScreenList = 1;

void MessagePass() {
    if (Program.MainWindow) Program.MainWindow->processPendingMessages();
}

void StoreWindowOfPage(int p) {
    Window* w = Program.MainWindow;
    Layout.WinHeight[p] = w->height();
    Layout.WinWidth[p] = w->width();
    Layout.WinTop[p] = w->top();
    Layout.WinLeft[p] = w->left();
}

// A page whose window was never stored keeps the window as it is, rather than shrink it
// to nothing.
void ApplyWindowOfPage(int p) {
    if (Layout.WinWidth[p] <= 0 || Layout.WinHeight[p] <= 0) return;
    Window* w = Program.MainWindow;
    w->setWidth(Layout.WinWidth[p]);
    w->setHeight(Layout.WinHeight[p]);
    w->setTop(Layout.WinTop[p]);
    w->setLeft(Layout.WinLeft[p]);
}

template <class NewPage>
void ChangePage(NewPage newPage) {
    // A page over 10 is reset before the store, so its geometry is saved under page 1's index.
    if (Layout.Page > 10) Layout.Page = 1;
    if (WindowNormal()) StoreWindowOfPage(LayoutPageIndex());
    if (Program.OpenGLReady) glCallList(kClearScreenList);
    Layout.Page = newPage();
    if (WindowNormal()) ApplyWindowOfPage(LayoutPageIndex());
    MessagePass();
}

std::string StandbyHint() {
    // Selection 1 gives no key help, 4 adds a second line about the DME, and any other value gives
    // an empty hint.
    const std::string keys = "press Alt+Cursor Keys to move, + and - to increase/decrease size";
    switch (Layout.StbySelect) {
        case 1:
            return Settings.ISISMode ? "Integrated Standby Instrument Selected"
                                     : "Hor/Alt/Speed Selected";
        case 2:
            return "Altimeter Selected, " + keys + ".";
        case 3:
            return "Speed Indicator Selected, " + keys;
        case 4:
            return "RMI Selected, " + keys + "\r\nPress Shift-Alt Cursor to move DME";
        default:
            return {};
    }
}

// Shows the hint in its label; the frames go on, and the frame takes the label away when
// its time is up (HintLabelProc), leaving the notice line as it is.
void ShowHint(const std::string& text) {
    Display.HintText = text;
    Display.HintStart = MonotonicSeconds();
}

void SelectStandbyInstrument() {
    int16_t& sel = Layout.StbySelect;
    // With ISIS the selection switches between 1 and 4. Otherwise it cycles 1 to 4, and 0 goes to
    // 1.
    if (Settings.ISISMode)
        sel = sel == 4 ? 1 : 4;
    else
        sel = sel + 1 > 4 ? 1 : static_cast<int16_t>(sel + 1);
    ShowHint(StandbyHint());
}

void SetChronometerSlots() {
    // Slot s is placed at x -260 and y 80 - 40s, giving 40, 0 and -40 for slots 1 to 3.
    for (int s = 1; s <= 3; ++s) Settings.ChronoPos[s] = {0, -260, 80.0 - 40 * s, 1};
}

}  // namespace

void SwitchToPage(int16_t page) {
    ChangePage([&] { return page; });
}

void NextPage() {
    // Next wraps 9 to 1 and Previous wraps 1 to 9, so page 10 is reached only through
    // SwitchToPage. From page 10, Next gives 1 and Previous gives 9.
    ChangePage([] { return static_cast<int16_t>(Layout.Page + 1 >= 10 ? 1 : Layout.Page + 1); });
}

void PreviousPage() {
    ChangePage([] { return static_cast<int16_t>(Layout.Page - 1 <= 0 ? 9 : Layout.Page - 1); });
}

void SdPageForward() {
    int16_t& p = Ecam.SdPage;
    ++p;
    // The widebody forward order is 1, 2, 3, 4, 18, 6 through 11, 19, and back to 1, skipping 5.
    // Other types wrap 11 to 1.
    if (TypeData.IsWidebody) {
        if (p == 19) p = 6;
        if (p == 12) p = 19;
        if (p == 5) p = 18;
        if (p >= 20) p = 1;
    } else if (p == 12) {
        p = 1;
    }
    MessagePass();
}

void SdPageBackward() {
    int16_t& p = Ecam.SdPage;
    --p;
    // Going backward on a widebody, 1 goes to 19, 19 to 11 and 18 to 4. Other types wrap 1 to 11.
    if (TypeData.IsWidebody) {
        if (p == 18) p = 11;
        if (p == 4) p = 18;
        if (p == 17) p = 4;
        if (p == 0) p = 19;
    } else if (p == 0) {
        p = 11;
    }
    MessagePass();
}

void TabKey(const KeyCall& k) {
    // On page 10, Tab with any modifier only cycles the standby instruments.
    if (Layout.Page == 10) return SelectStandbyInstrument();
    if (k.shift == 0) Display.SdPageSel += 1;
    if (k.shift == kCtrlBit) {
        SdPageForward();
        Ecam.EcpPage = Ecam.SdPage;
        MessagePass();
        // The wrap is checked after the copy to the ECP page, so EcpPage keeps the value from
        // before the wrap.
        if (Ecam.SdPage > Ecam.SdPageMax) Ecam.SdPage = 1;
    }
    if (k.shift == kShiftBit) Settings.LowerECAMF3 = !Settings.LowerECAMF3;
}

void LayoutResetOfCurrentPage() {
    if (Window* w = Program.MainWindow) {
        // A maximised window is made normal, moved to the left edge and maximised again.
        if (w->state() == WindowState::Maximised) {
            w->setState(WindowState::Normal);
            w->setLeft(0);
            w->setState(WindowState::Maximised);
        } else if (w->state() == WindowState::Normal) {
            w->setLeft(0);
        }
    }
    ResetPageLayout(Layout, Layout.Page);
    // Pages 3 and 7 also get their chronometers back in the default slots before Relist runs.
    if (Layout.Page == 3 || Layout.Page == 7) SetChronometerSlots();
    Relist();
}

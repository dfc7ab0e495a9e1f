/*
 * Turns pointer events into display coordinates and drags. Each move records the time, shows the
 * pointer again after a large move, and either feeds a drag step while a button is held or
 * converts the position through the page's view frame into Display.MouseX and MouseY. When the
 * controls panel is active, its frame is applied afterwards and overwrites that position. A right
 * press picks what to drag and sets MouseHeld, and a button release clears it. Because the pick
 * zeroes DragLastX, the first move after it only records the origin.
 */
#include "app/input/mouse_input.h"

#include <cmath>

#include "app/input/controls_panel.h"
#include "core/clock.h"
#include "core/state/display_state.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "platform/window.h"

namespace {

int ClientWidth() {
    return Program.MainWindow ? Program.MainWindow->clientWidth() : Program.ClientWidth;
}
int ClientHeight() {
    return Program.MainWindow ? Program.MainWindow->clientHeight() : Program.ClientHeight;
}

bool NormalWindow() {
    return Program.MainWindow && Program.MainWindow->state() == WindowState::Normal;
}

void PointerToDisplay(double X, double Y, ViewFrame view) {
    double x = 0, y = 0;
    WindowToDisplay(X, Y, view, x, y);
    Display.MouseX = x;
    Display.MouseY = static_cast<float>(y);
}

// One step of a drag: the menu while it is open, else the picked item, by half the window
// movement (right and up positive).
void DragStep(double dX, double dY) {
    // Window y grows downward, so dY is subtracted to move things up.
    if (Display.MenuActive) {
        Settings.MenuX += dX;
        Settings.MenuY -= dY;
        return;
    }
    const int item = Display.DragItem;
    if (item >= 1 && item <= 10) {
        // Items 1 to 10 are layout pages, moved in the normal-window table or the maximised one.
        auto& x = NormalWindow() ? Layout.X2 : Layout.X1;
        auto& y = NormalWindow() ? Layout.Y2 : Layout.Y1;
        x[item] += dX / 2;
        y[item] -= dY / 2;
    } else if (item >= 31 && item <= 33) {
        // Items 31 to 33 move standby instruments 1 to 3, rounded to whole units. Items 35 to 37
        // move chronometer slots 1 to 3.
        const int k = item - 30;
        Layout.StbyX[k] = static_cast<int32_t>(std::nearbyint(Layout.StbyX[k] + dX / 2));
        Layout.StbyY[k] = static_cast<int32_t>(std::nearbyint(Layout.StbyY[k] - dY / 2));
    } else if (item >= 35 && item <= 37) {
        auto& slot = Settings.ChronoPos[item - 34];
        slot[1] += dX / 2;
        slot[2] -= dY / 2;
    }
}

// The right-button pick: what the drag that starts now will move.
void Pick(float X, float Y) {
    PointerToDisplay(X, Y, PageView());
    Display.DragLastX = 0;
    const int page = Layout.Page;
    // The page itself is the default item. Any chronometer or standby within 50 units of the
    // pointer replaces it, and the last close one in loop order wins.
    if (page >= 1 && page <= 7) Display.DragItem = static_cast<int16_t>(page);
    if (page == 3 || page == 7) {
        for (int s = 1; s <= 3; ++s)
            if (Closest(Settings.ChronoPos[s][1], Settings.ChronoPos[s][2]) < 50)
                Display.DragItem = static_cast<int16_t>(34 + s);
    }
    if (page == 10) {
        Display.DragItem = 10;
        for (int k = 1; k <= 3; ++k)
            if (Closest(Layout.StbyX[k], Layout.StbyY[k] - 200.0 * k) < 50)
                Display.DragItem = static_cast<int16_t>(30 + k);
    }
    Display.MouseHeld = -1;
}

}  // namespace

void WindowToDisplay(double X, double Y, ViewFrame view, double& x, double& y) {
    const double w = ClientWidth(), h = ClientHeight();
    // A client width of 0 or less gives the origin.
    if (w <= 0) {
        x = y = 0;
        return;
    }
    const double d = std::fabs(view.depth);
    // Both axes are scaled by the client width, which keeps the aspect ratio. With width 800,
    // height 600 and depth 100, one pixel is 0.25 units. X = 400 maps to -ox, and Y = 600 - 400 =
    // 200 maps to -oy.
    x = 2 * d * (X - w / 2) / w - view.ox;
    y = -2 * d * (Y - (h - w / 2)) / w - view.oy;
}

ViewFrame PageView() {
    const int p = LayoutPageIndex();
    if (NormalWindow()) return {Layout.Zoom2[p], Layout.X2[p], Layout.Y2[p]};
    return {Layout.Zoom1[p], Layout.X1[p], Layout.Y1[p]};
}

ViewFrame ControlsPanelView() {
    return {Display.ControlsPanelZ, Display.ControlsPanelX, Display.ControlsPanelY};
}

void Form_MouseMove(int16_t, int16_t, float X, float Y) {
    Display.LastMouseMoveTime = MonotonicSeconds();
    // The pointer is shown again only when both axes have moved more than 5 pixels.
    if (std::fabs(X - Display.PointerPrevX) > 5 && std::fabs(Display.PointerPrevY - Y) > 5)
        Display.PointerHidden = 0;
    Display.PointerPrevX = X;
    Display.PointerPrevY = static_cast<int32_t>(std::nearbyint(Y));
    if (Window* window = Program.MainWindow) {
        window->setPointer(PointerShape::Arrow);
        window->processPendingMessages();
    }
    if (Display.MouseHeld) {
        // A DragLastX of 0 marks the first move after a pick, so the drag starts from the next
        // move.
        if (Display.DragLastX != 0) DragStep(X - Display.DragLastX, Y - Display.DragLastY);
        Display.DragLastX = X;
        Display.DragLastY = Y;
        return;
    }
    PointerToDisplay(X, Y, PageView());
    if (Settings.ControlsActive) PointerToDisplay(X, Y, ControlsPanelView());
}

void Form_MouseDown(int16_t button, int16_t shift, float X, float Y) {
    // While the menu is open, a left press only records the click.
    if (button == kLeftButton && Display.MenuActive) {
        Display.MenuClick = -1;
        return;
    }
    if (button == kRightButton && !Settings.LockDisplays && !Display.MouseHeld) Pick(X, Y);
    if (Settings.ControlsActive) ControlsPanelClick(button, shift, X, Y);
}

void Form_MouseUp(int16_t, int16_t, float, float) {
    Display.MouseHeld = 0;
}

void Form_DblClick() {
    Display.MenuActive = -1;
}

double Closest(double x, double y) {
    // Measures from the pointer's current display position, in display units.
    const double dx = Display.MouseX - x, dy = Display.MouseY - y;
    return std::sqrt(dx * dx + dy * dy);
}

bool glClick(double mcx, double mcy, double mra) {
    // Tests a square of half-side mra around the point, not a circle.
    return std::fabs(Display.MouseX - mcx) < mra && std::fabs(Display.MouseY - mcy) < mra;
}

/*
 * Each helper works only through the Window interface and ends by showing the window, or by
 * raising and redrawing it, so the change takes effect on screen at once.
 */
#include "platform/window_helpers.h"

namespace {
constexpr int16_t kTrue = -1;
constexpr int kTitleHeightStep = 10;  // twips

void BringToFrontAndRedraw(Window& window) {
    window.bringToFront();
    window.redraw();
    window.bringToFront();
}
}  // namespace

void SetTopMost(Window& window, int onTop) {
    // Queued events run first, so the client size read next includes any resize that is still
    // pending.
    window.processPendingMessages();
    const int clientWidth = window.clientWidth(), clientHeight = window.clientHeight();
    window.setTopmost(onTop != 0);
    window.setLeft(0);
    window.setTop(0);
    // A client area of 640 by 480 pixels becomes an outer size of 9600 by 7200 twips.
    window.setWidth(clientWidth * kTwipsPerPixel);
    window.setHeight(clientHeight * kTwipsPerPixel);
    window.show();
}

int16_t ToggleFrame(Window& window) {
    const bool frame = !window.sizingFrame();
    window.setSizingFrame(frame);
    // A minimise and restore makes the window manager draw the new frame.
    const WindowState state = window.state();
    window.setState(WindowState::Minimised);
    window.processPendingMessages();
    window.setState(state);
    BringToFrontAndRedraw(window);
    return frame ? 0 : kTrue;
}

int16_t ToggleTitleBar(Window& window) {
    const bool title = !window.titleBar();
    window.setTitleBar(title);
    if (window.state() == WindowState::Normal) {
        // Only in the Normal state does the height change by kTitleHeightStep twips; in other
        // states the window is hidden and shown again instead.
        window.setHeight(window.height() + (title ? kTitleHeightStep : -kTitleHeightStep));
        window.setWidth(window.width());
    } else {
        window.hide();
        window.show();
        window.redraw();
    }
    BringToFrontAndRedraw(window);
    return title ? kTrue : 0;
}

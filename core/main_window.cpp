/*
 * Passes each main-window request to Program.MainWindow when it is set, and otherwise does nothing
 * or answers a default. Only the caption keeps state of its own, held in a static string while
 * there is no window.
 */
#include "core/main_window.h"

#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "platform/window.h"
#include "platform/window_helpers.h"

namespace {
std::string& CaptionWithoutWindow() {
    static std::string caption;
    return caption;
}
}  // namespace

void ProcessMainWindowMessages() {
    if (Program.MainWindow) Program.MainWindow->processPendingMessages();
}

void SetMainWindowTitle(const std::string& title) {
    if (Program.MainWindow)
        Program.MainWindow->setCaption(title);
    else
        CaptionWithoutWindow() = title;
}

std::string MainWindowTitle() {
    return Program.MainWindow ? Program.MainWindow->caption() : CaptionWithoutWindow();
}

MainWindowPlacement MainWindowPlace() {
    MainWindowPlacement place;
    if (Window* window = Program.MainWindow) {
        place.minimised = window->state() == WindowState::Minimised;
        place.left = static_cast<float>(window->left());
        place.top = static_cast<float>(window->top());
    }
    return place;
}

void SetTopMost(int onTop) {
    if (Program.MainWindow) SetTopMost(*Program.MainWindow, onTop);
}

void ToggleFrame() {
    // The toggle's result becomes the setting, so Settings.NoFrame follows what the window now
    // shows; without a window the setting stays as it was.
    if (Program.MainWindow) Settings.NoFrame = ToggleFrame(*Program.MainWindow) != 0;
}

void ToggleTitleBar() {
    if (Program.MainWindow) Settings.Title = ToggleTitleBar(*Program.MainWindow) != 0;
}

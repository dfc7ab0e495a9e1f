/*
 * Links the main window to the global hooks and settings: each function and hook reads
 * Program.MainWindow at the time of the call and does nothing, or returns an empty title or
 * default placement, while it is null. Installing the hooks therefore does not need the window to
 * exist yet.
 */
#include "gl/main_window.h"

#include "core/deferred_hooks.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "gl/glyph_lists.h"
#include "gl/relist.h"
#include "platform/window.h"
#include "platform/window_helpers.h"

void SetTopMost(int onTop) {
    if (Program.MainWindow) SetTopMost(*Program.MainWindow, onTop);
}

void ToggleFrame() {
    // The window helper's nonzero result is stored as the new setting, so the setting follows the
    // window.
    if (Program.MainWindow) Settings.NoFrame = ToggleFrame(*Program.MainWindow) != 0;
}

void ToggleTitleBar() {
    if (Program.MainWindow) Settings.Title = ToggleTitleBar(*Program.MainWindow) != 0;
}

void InstallMainWindowHooks() {
    Hooks.ProcessPendingMessages = [] {
        if (Program.MainWindow) Program.MainWindow->processPendingMessages();
    };
    Hooks.CheckFont = [] { CheckFont(); };
    InstallRelistHook();
    Hooks.ToggleFrame = [] { ToggleFrame(); };
    Hooks.ToggleTitleBar = [] { ToggleTitleBar(); };
    Hooks.SetMainWindowTitle = [](const std::string& title) {
        if (Program.MainWindow) Program.MainWindow->setCaption(title);
    };
    Hooks.MainWindowTitle = [] {
        return Program.MainWindow ? Program.MainWindow->caption() : std::string();
    };
    Hooks.MainWindowPlace = [] {
        // With no window the placement is returned as default-constructed; otherwise minimised is
        // true only for the Minimised state.
        MainWindowPlacement place;
        if (Window* window = Program.MainWindow) {
            place.minimised = window->state() == WindowState::Minimised;
            place.left = static_cast<float>(window->left());
            place.top = static_cast<float>(window->top());
        }
        return place;
    };
}

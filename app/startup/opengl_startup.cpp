/*
 * Turns the main window into the drawing surface in a fixed order: rendering context, setting
 * defaults, the settings read and its follow-ups, the saved layout, the rendering state, then
 * showing the window. Placement follows from the layout record's per-page values. The window
 * either makes two settled moves onto the secondary display or is placed in place, and Form_Resize
 * runs between the state change and the size change. SetupOpengl then marks OpenGL ready and
 * closes the loader window.
 */
#include "app/startup/opengl_startup.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app/startup/loader_window.h"
#include "app/startup/reading_follow_ups.h"
#include "core/fatal_error.h"
#include "core/file_helpers.h"
#include "core/layout_file.h"
#include "core/log.h"
#include "core/record_start.h"
#include "core/settings_file.h"
#include "core/state/display_state.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/type_data.h"
#include "gl/rendering_context.h"
#include "platform/window.h"

namespace {

constexpr int kPlacementPauseMs = 400;

// Start values of the settings that the reader may replace.
void SetReadingDefaults() {
    Settings.Font = "Arial";
    Settings.FontFactor = StartOf(Settings).FontFactor;
    Settings.NavFontFactor = StartOf(Settings).NavFontFactor;
    Settings.FontSmoothViaLines = StartOf(Settings).FontSmoothViaLines;
    Settings.CaptainSide = StartOf(Settings).CaptainSide;
    TypeData.togapitch = 15;
    TypeData.togapitch1eng = 5;
    TypeData.togapitchinit = 5;
    TypeData.togapitchpreinit = 2.5;
    Program.FirstIni = true;
    SetFlightDisplayDefaults();
}

struct WindowPlacement {
    int windowState;
    int top, left, width, height;  // twips
};

WindowPlacement SavedWindowPlacement() {
    // The page is clamped before indexing, so a page of 0 reads slot 1 and a page of 42 reads slot
    // 10.
    const size_t page = static_cast<size_t>(std::clamp<int>(Layout.Page, 1, 10));
    return {Layout.WindowState, Layout.WinTop[page], Layout.WinLeft[page], Layout.WinWidth[page],
            Layout.WinHeight[page]};
}

// Two placements on the secondary display, each given time to settle.
void PlaceOnSecondaryDisplay(Window& window, const WindowPlacement& saved) {
    const bool maximised = saved.windowState == static_cast<int>(WindowState::Maximised);
    const int x = Settings.SecondaryDisplay, y = Settings.SecondaryDisplayY;
    window.setTop(0);
    window.setLeft(0);
    window.processPendingMessages();
    // Raised across both moves and lowered only after the saved state is restored.
    Program.ResizeSuspended = true;
    window.setState(WindowState::Normal);
    if (maximised) {
        // Maximised: moved 1300 twips right of the secondary origin and 2500 down. Normal: the
        // origin scaled by 1.01, so 19200 becomes 19392.
        window.setLeft(x + 1300);
        window.setTop(2500);
        window.processPendingMessages();
    } else {
        window.setLeft(static_cast<int>(x * 1.01));
        window.setTop(static_cast<int>(y * 1.01));
    }
    // Runs the window's messages for 400 ms so each move settles before the next one.
    window.runMessagesFor(kPlacementPauseMs);
    window.setState(WindowState::Normal);
    if (maximised) {
        // The second move repeats the first, setting top before left, with top now y plus 1300 for
        // a maximised window.
        window.setTop(y + 1300);
        window.setLeft(x + 1300);
        window.processPendingMessages();
    } else {
        window.setTop(static_cast<int>(y * 1.01));
        window.setLeft(static_cast<int>(x * 1.01));
    }
    window.runMessagesFor(kPlacementPauseMs);
    window.setState(static_cast<WindowState>(saved.windowState));
    Program.ResizeSuspended = false;
}

// The saved record wins where it is sound; a page or zoom of 0 opens the window maximised.
void LoadWindowLayout() {
    // A layout that fails to load keeps the display defaults set before the settings read.
    if (!LoadLayout()) return;
    if (Layout.LayoutInit == 0) {
        Layout.TrafficMode = 1;
        Layout.LayoutInit = 1;
    }
    ApplySavedDisplayModes();
}

void PlaceWindow(Window& window) {
    const WindowPlacement saved = SavedWindowPlacement();
    if (Settings.SecondaryDisplay != 0) {
        PlaceOnSecondaryDisplay(window, saved);
    } else {
        // A maximised window is first restored so that the saved top-left can be applied.
        if (window.state() == WindowState::Maximised) {
            window.setState(WindowState::Normal);
            window.setTop(saved.top);
            window.setLeft(saved.left);
        }
        window.setState(static_cast<WindowState>(saved.windowState));
    }
    Form_Resize();
    window.processPendingMessages();
    // Saved size and position are applied only if the window ended in the normal state.
    if (window.state() == WindowState::Normal) {
        window.setWidth(saved.width);
        window.setHeight(saved.height);
        window.setTop(saved.top);
        window.setLeft(saved.left);
    }
    window.processPendingMessages();
}

// Up to showing the window every failure ends the program, naming the failure.
void PrepareWindowForDrawing(Window& window) {
    Layout.Page = 1;
    CreateRenderingContext(window);
    SetReadingDefaults();
    // Defaults come first and DoIni's result then goes to its follow-ups, so any setting the file
    // lacks keeps its default.
    FollowSettingsReading(DoIni());
    LoadWindowLayout();
    SetupRenderingState();
    window.show();
}

}  // namespace

void SetFlightDisplayDefaults() {
    Display.NDRange = 80;
    Display.EfisOptionBits = 1;
}

void ApplySavedDisplayModes() {
    Display.SdPageSel = Layout.SavedSdPage;
    Display.NDMode = Layout.NDMode;
    Display.NDPlanIndex = Layout.NDPlanIndex;
    // A saved range of 0 keeps the current range, such as the default 80.
    if (Layout.SavedNDRange != 0) Display.NDRange = Layout.SavedNDRange;
    Display.EfisOptionBits = Layout.SavedEfisOptions;
}

void SetupOpengl() {
    Window* window = Program.MainWindow;
    if (!window) EndWithFatalError("there is no main window to draw in");
    try {
        PrepareWindowForDrawing(*window);
    } catch (const std::exception& e) {
        EndWithFatalError(std::string("OpenGL set-up failed: ") + e.what());
    }
    // From here on a failing step is skipped and the next one runs.
    try {
        PlaceWindow(*window);
    } catch (const std::exception& e) {
        LogMsg(std::string("window placement failed: ") + e.what(), false);
    }
    // Set whether or not placement succeeded.
    Program.OpenGLReady = true;
    CloseLoaderWindow();
}

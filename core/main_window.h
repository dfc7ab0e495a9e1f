#pragma once
// The program's main window (Program.MainWindow) as the services reach it: one pass over
// its pending messages, its caption and place, the frame and title toggles and the
// always-on-top switch. Each does nothing (or answers a default) while there is no window.
#include <string>

struct MainWindowPlacement {
    bool minimised = false;
    float left = 0;  // twips
    float top = 0;   // twips
};

// One pass over the main window's pending messages.
void ProcessMainWindowMessages();
// The caption. Without a window it is kept here, so the settings reader and writer still
// round-trip it.
void SetMainWindowTitle(const std::string& title);
std::string MainWindowTitle();
MainWindowPlacement MainWindowPlace();

// Puts the main window into (non-zero) or out of the topmost band.
void SetTopMost(int onTop);
// The toggles of the sizing frame and the title bar, keeping Settings.NoFrame and
// Settings.Title equal to what the window shows.
void ToggleFrame();
void ToggleTitleBar();

#pragma once
// The program's main window as the rest of the program reaches it: the calls that core
// makes through its hooks, and the always-on-top switch of the key handler.

// Installs the main window's functions (message pass, font check, frame and title
// toggles, caption, placement) in core's hooks. Called once the main window exists.
void InstallMainWindowHooks();

// Puts the main window into (non-zero) or out of the topmost band.
void SetTopMost(int onTop);
// The toggles of the sizing frame and the title bar, keeping Settings.NoFrame and
// Settings.Title equal to what the window shows.
void ToggleFrame();
void ToggleTitleBar();

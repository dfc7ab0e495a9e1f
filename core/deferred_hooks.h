#pragma once
// Calls that the core services make into modules built later (program frame, window,
// drawing kit, navaid loader). Each body in deferred_hooks.cpp is a placeholder with no
// effect; the owning module replaces it with its own definition and the placeholder goes.
#include <string>

// Program frame: one pass over the pending window messages.
void ProcessPendingMessages();
// Static display lists: rebuild them all.
void Relist();
// Outline fonts: check that the display font is available, install a copy when it is not.
void CheckFont();
// Outline fonts: deviation with which the display fonts were built (0 = exact outlines).
float DisplayFontDeviation();
// Window helpers: toggle the title bar and the sizing frame, updating Settings.Title and
// Settings.NoFrame.
void ToggleTitleBar();
void ToggleFrame();
// Main window: caption text.
void SetMainWindowTitle(const std::string& title);
std::string MainWindowTitle();
// Main window: position in twips and whether the window is minimised.
struct MainWindowPlacement {
    bool minimised = false;
    float left = 0;
    float top = 0;
};
MainWindowPlacement MainWindowPlace();
// Navaid loader: whether no navaid database is loaded, its one-shot timer and the loader.
bool NavaidDatabaseEmpty();
void EnableNavaidsLoaderTimer();
void NavaidsLoader_Timer();
// Flight-mode annunciator: re-measure the width field of every text with the given face.
void MeasureFmaWidths(const std::string& fontFace);

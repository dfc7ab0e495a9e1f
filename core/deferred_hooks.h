#pragma once
// Calls that the core services make into modules above them (program frame, window, fonts,
// static lists, navaid loader). Core cannot link upwards, so each owning module installs its
// function in `Hooks` at start-up; a call whose function is not installed does nothing.
#include <functional>
#include <string>

struct MainWindowPlacement {
    bool minimised = false;
    float left = 0;  // twips
    float top = 0;   // twips
};

struct UpperHooks {
    std::function<void()> ProcessPendingMessages;  // one pass over pending window messages
    std::function<void()> Relist;                  // rebuild the static display lists
    std::function<void()> CheckFont;               // install the display font when missing
    std::function<void()> ToggleTitleBar;          // flips Settings.Title and the caption
    std::function<void()> ToggleFrame;             // flips Settings.NoFrame and the frame
    std::function<void(const std::string&)> SetMainWindowTitle;
    std::function<std::string()> MainWindowTitle;
    std::function<MainWindowPlacement()> MainWindowPlace;
    std::function<bool()> NavaidDatabaseEmpty;
    std::function<void()> EnableNavaidsLoaderTimer;
    std::function<void()> NavaidsLoader_Timer;
    std::function<void(const std::string&)> MeasureFmaWidths;  // FMA text widths for a face
};

extern UpperHooks Hooks;

// The calls core makes; each forwards to the installed hook or does nothing. Without a
// window the caption is kept here, so the settings reader and writer still round-trip it.
namespace hook {
void ProcessPendingMessages();
void Relist();
void CheckFont();
void ToggleTitleBar();
void ToggleFrame();
void SetMainWindowTitle(const std::string& title);
std::string MainWindowTitle();
MainWindowPlacement MainWindowPlace();
bool NavaidDatabaseEmpty();
void EnableNavaidsLoaderTimer();
void NavaidsLoader_Timer();
void MeasureFmaWidths(const std::string& fontFace);
}  // namespace hook

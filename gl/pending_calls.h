#pragma once
// Calls from the rendering set-up into modules that other developers own. Each has a
// stand-in body here until its owner's module replaces it (then the caller drops the
// namespace and this file loses the entry).
#include <string>

class Window;

namespace pending {

struct WindowPlacement {
    int windowState = 2;                           // the layout record's WindowState (2: maximised)
    int top = 0, left = 0, width = 0, height = 0;  // current page's window, twips
};

// Log helper (core): one line, written when forced or when logging is on.
void LogMsg(const std::string& text, bool force);
// File helpers (core): a file exists when it is longer than zero bytes; the copy skips
// a missing source.
bool FileExists(const std::string& path);
void SafeFileCopy(const std::string& from, const std::string& to);

// Settings reader (core): reads the whole settings file.
void DoIni();
// Defaults of other records that the set-up sets before the settings are read
// (ND range, EFIS option bits, take-off pitches, first-run flag).
void SetFlightDisplayDefaults();
// Window-layout record (core): forces page 1; then reads the saved record and applies
// its page, ND and zoom defaults; then reports where the current page's window goes.
void ResetLayoutPage();
void LoadWindowLayout();
WindowPlacement SavedWindowPlacement();
// Static display lists (drawing kit): asks for the static lists to be rebuilt.
void Relist();
// Program frame: closes the loader window, runs the main cycle, ends on a fatal error.
void CloseLoaderWindow();
void mainProc();
[[noreturn]] void FatalError(const std::string& text);

}  // namespace pending

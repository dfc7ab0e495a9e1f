#pragma once
// Calls from the rendering set-up into modules that other developers own. Each has a
// stand-in body here until its owner's module replaces it (then the caller drops the
// namespace and this file loses the entry).
#include <string>

namespace pending {

// Defaults of the ND and EFIS state that the set-up sets before the settings are read
// (ND range 80, EFIS option bits 1).
void SetFlightDisplayDefaults();
// ND and SD state taken from a layout record that was read (SdPageSel := SavedSdPage,
// NDMode, NDPlanIndex, NDRange := SavedNDRange when not 0, EfisOptionBits :=
// SavedEfisOptions).
void ApplySavedDisplayModes();
// Program frame: closes the loader window, runs the main cycle, ends on a fatal error.
void CloseLoaderWindow();
void mainProc();
[[noreturn]] void FatalError(const std::string& text);

}  // namespace pending

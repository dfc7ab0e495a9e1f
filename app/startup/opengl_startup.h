#pragma once
// The start-up from the main window to the main cycle: the rendering context, the settings
// and the saved layout, the rendering state, the window shown and placed.

// Turns the main window (Program.MainWindow) into the drawing surface, reads the settings
// and the layout and places the window. Up to showing the window every failure ends the
// program, naming the failure; after that a failing step is logged and skipped.
void SetupOpengl();

// Defaults of the ND and EFIS state, set before the settings are read (ND range 80, EFIS
// option bits 1).
void SetFlightDisplayDefaults();
// ND and SD state taken from a layout record that was read (SdPageSel := SavedSdPage,
// NDMode, NDPlanIndex, NDRange := SavedNDRange when not 0, EfisOptionBits :=
// SavedEfisOptions).
void ApplySavedDisplayModes();

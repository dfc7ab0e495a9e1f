#pragma once
// Settings that the run changes for itself (the demonstration flight's radar, the layout
// variant's instrument side, the controls panel's lowest speed) are overrides: the value the
// operator had before is remembered, and the settings file gets that value at exit. A change
// the operator asks for (a key, the menu) ends the override, so the new value is saved.
#include <cstdint>
#include <string>
#include <variant>

using OverridableSetting = std::variant<bool*, int16_t*, int32_t*, double*>;

// Sets a setting for this run only; the first override keeps the operator's value.
void OverrideSetting(bool& field, bool value);
void OverrideSetting(int32_t& field, int32_t value);
// The operator changed the setting: its present value is the one to save.
void OperatorSetSetting(OverridableSetting field);
// Runs write with every overridden setting holding the operator's value, then puts the
// run's values back.
void WithOperatorSettings(void (*write)());
// Forgets every override (a test, or a new settings read).
void ClearSettingOverrides();
// True while the setting holds a run's override.
bool SettingOverridden(OverridableSetting field);

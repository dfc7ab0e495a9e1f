#pragma once
// What the program does after the settings file or the aircraft type file was read: the
// readers in core say what must follow (core/settings_file.h, core/type_file.h), and these
// carry it out.
#include "core/settings_file.h"
#include "core/type_file.h"

// Rebuilds the static lists, installs the display face, toggles the title bar and frame and
// starts the navaid loader, as the reading asks and in that order.
void FollowSettingsReading(const SettingsFollowUp& followUp);
// Measures the annunciator cells after an aircraft type change.
void FollowTypeReading(const TypeFollowUp& followUp);

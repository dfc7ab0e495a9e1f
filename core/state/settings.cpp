/*
 * Defines the program-wide Settings object that the rest of the code reads.
 */
#include "core/state/settings.h"

SettingsRecord Settings;

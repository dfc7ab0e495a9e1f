#include "core/state/settings.h"

SettingsData Settings;

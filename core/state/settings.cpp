#include "core/state/settings.h"

struct Settings Settings;

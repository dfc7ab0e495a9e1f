#include "core/state/display_state.h"

DisplayState Display;

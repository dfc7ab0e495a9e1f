/*
 * Defines Display, the page, menu and label state, starting from its header defaults.
 */
#include "core/state/display_state.h"

DisplayStateRecord Display;

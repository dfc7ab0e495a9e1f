/*
 * Defines Panel, the one program-wide instance of the cockpit panel state.
 */
#include "core/state/panel_state.h"

PanelState Panel;

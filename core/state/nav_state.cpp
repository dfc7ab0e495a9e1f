/*
 * Defines the single Nav record, whose lists start with one empty element, so a fresh record reads
 * as no database loaded.
 */
#include "core/state/nav_state.h"

NavState Nav;

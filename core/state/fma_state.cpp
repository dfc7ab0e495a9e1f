/*
 * Defines the single FmaState record, whose times start at 0, which means none.
 */
#include "core/state/fma_state.h"

FmaStateRecord FmaState;

/*
 * Defines the single StandbyStateRecord instance that the header declares extern.
 */
#include "core/state/standby_state.h"

StandbyStateRecord Standby;

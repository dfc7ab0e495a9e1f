/*
 * Defines the single SysVarState instance that the header declares extern.
 */
#include "core/state/sys_var_state.h"

SysVarState SysVars;

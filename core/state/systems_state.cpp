/*
 * Defines the single SystemsState instance that the header declares extern.
 */
#include "core/state/systems_state.h"

SystemsState Systems;

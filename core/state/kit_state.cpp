/*
 * Defines the single Kit record, which starts with no textures generated and no image loaded.
 */
#include "core/state/kit_state.h"

KitState Kit;

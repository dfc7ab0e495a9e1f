/*
 * Defines the single program-wide Engines record declared in its header, with every reading
 * starting at 0.
 */
#include "core/state/engine_data.h"

EngineData Engines;

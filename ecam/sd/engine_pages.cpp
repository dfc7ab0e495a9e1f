#include "ecam/sd/engine_pages.h"

// Stand-in until the SD engine and cruise pages exist: draws nothing.
void DrawSdEnginePage() {}

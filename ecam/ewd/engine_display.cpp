#include "ecam/ewd/engine_display.h"

// Stand-in until the engine display exists: draws nothing.
void DrawEwdEngineDisplay() {}

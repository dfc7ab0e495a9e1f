#include "ecam/warnings/ewd_message_display.h"

// Stand-in until the warning list exists: draws nothing.
void MessageDisplay(int16_t) {}

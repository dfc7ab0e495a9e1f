#pragma once
// The main window's always-on-top switch and the toggles of its sizing frame and title
// bar. Each toggle returns the new state of its flag as a 16-bit Boolean (true = -1).
#include <cstdint>

#include "platform/window.h"

// Puts the window into (onTop non-zero) or out of the topmost band; it moves to the
// screen's top-left corner and takes its drawing-area size as its outer size.
void SetTopMost(Window& window, int onTop);
// Adds the sizing frame when there is none, else removes it; returns NoFrame.
int16_t ToggleFrame(Window& window);
// Adds the title bar when there is none, else removes it; returns Title.
int16_t ToggleTitleBar(Window& window);

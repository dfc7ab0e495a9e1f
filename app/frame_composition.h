#pragma once
// Frame composition by page: the page transform, power-up and dimming, the displays of the
// current page, the start-up benchmark, the overlays and the buffer swap.

// Draws and shows one frame.
void myForm_Paint();
// Copies the main window's size and state into the program record for the drawing kit.
void UpdateWindowMetrics();

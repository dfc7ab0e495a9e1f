#pragma once
// The flight-control page of the system display.

// Draws the page at the display origin (x, y) and leaves the common page frame open for
// the data strip, one saved level deeper, as every page does.
void DrawFctlPage(double x, double y);

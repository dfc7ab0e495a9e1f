#pragma once
// Facts about the X desktop that SDL does not report.

// True when a window manager runs on the X display named by DISPLAY; without one,
// nobody maximises or minimises windows on request.
bool X11WindowManagerRunning();

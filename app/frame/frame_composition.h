#pragma once
// Frame composition by page: the page transform, power-up and dimming, the displays of the
// current page, the start-up benchmark, the overlays and the buffer swap.
#include <functional>

// Draws and shows one frame.
void myForm_Paint();
// Copies the main window's size and state into the program record for the drawing kit.
void UpdateWindowMetrics();

// Told of every display, bezel and dimmer call the frame makes, with its origin (bezels:
// display number as x; doBitmapXY: its x and y), so tests can follow the page layouts.
using FrameCallObserver = std::function<void(const char* name, double x, double y)>;
void SetFrameCallObserver(FrameCallObserver observer);

#pragma once
// The main window's mouse: the pointer in display units, right-button drags that move page
// views, standby instruments and chronometers, left clicks for the menu and the controls
// panel, and the double click that opens the menu. Positions are client pixels, y down.
#include <cstdint>

// A view on the window: depth d and offsets (ox, oy) in display units.
struct ViewFrame {
    double depth, ox, oy;
};

// The window position (X, Y) in display units of the view. The view is square and as wide as
// the window, its centre w/2 above the bottom edge; |d| units from the centre to each side.
void WindowToDisplay(double X, double Y, ViewFrame view, double& x, double& y);
// The current page's view for the window state (maximised or minimised: set 1).
ViewFrame PageView();
// The controls panel's frame (its slide-in height left out).
ViewFrame ControlsPanelView();

void Form_MouseDown(int16_t button, int16_t shift, float X, float Y);
void Form_MouseMove(int16_t button, int16_t shift, float X, float Y);
void Form_MouseUp(int16_t button, int16_t shift, float X, float Y);
void Form_DblClick();

// Distance from the pointer (MouseX, MouseY) to (x, y) in display units.
double Closest(double x, double y);
// True when the pointer lies inside the square of half side mra around (mcx, mcy).
bool glClick(double mcx, double mcy, double mra);

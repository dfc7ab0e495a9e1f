#pragma once
// The controls panel: thrust levers with their detents, speedbrake, flaps, gear lever and
// indications, simulation-rate, freeze and "ECAM" buttons, drawn over the page; its clicks
// write to the simulator.
#include <cstdint>

// Draws the panel in the current view (the frame calls it while the panel is on, the link
// connected and the menu closed).
void ControlsProc();
// The panel's part of a mouse press (client pixels). Clicks act only while the panel is
// shown, so no write is queued while the link is down.
void ControlsPanelClick(int16_t button, int16_t shift, float X, float Y);

// Translation by (x, y, f) whose sum glunTrans takes back.
void glTrans(double x, double y, double f);
void glunTrans();

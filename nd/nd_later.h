#pragma once
// Parts of the ND that the traffic work fills in; until then each draws nothing
// (nd_later.cpp). The ND modes call them at their places in the frame.

// Prepares the traffic lists (1700+, 2100) that the NAV and ARC maps call.
void crtNDTraffic(double x, double y);
// The traffic test pattern, drawn in place of list 2100.
void glTCASTest(int mode);

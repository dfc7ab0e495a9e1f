#pragma once
// The flight mode annunciator of the PFD.

// Draws the annunciator strip with its origin at (x, y), 160 units above the attitude
// centre; selects the frame's modes first (pfd/fma_selection.h).
void crtPFDFMA(double x, double y);

#pragma once
// Pointer law of the vertical speed indicator.

// Deflection in PFD units for a vertical speed in ft/min, positive up for a climb: linear to
// 78 at 1000, 106 at 2000 and 134 at 6000 ft/min, matching the scale's graduations.
double VsDeflection(double vs);

#pragma once
// The SD CRUISE page: fuel used, oil quantity and vibration per engine, landing elevation,
// cabin vertical speed and altitude, and the cabin zone temperatures.

void DrawCruisePage();

// The landing elevation shown and whether it is the automatic one.
struct LandingElevation {
    bool automatic = true;
    double feet = 0;
};
LandingElevation LandingElevationShown();

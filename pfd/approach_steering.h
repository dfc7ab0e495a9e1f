#pragma once
// Approach and NAV1 steering of the flight director in the simulator variant: localizer
// and glide-slope capture with a vertical-speed target down the glide path, and a heading
// that intercepts and tracks the NAV1 course. They take and return their targets through
// FD.ApproachHeading, FD.ApproachVS and FD.ApproachAltitude.

void Approach();
void Nav1Lock();

#pragma once
// What a lost unit takes from every display, set once after the companion scan and before
// the frame, so the displays of a page see the same values in whatever order it draws them.

// With the FCU lost the LS switch state is cleared; with the navigation lost (the ND flag of
// the PFD flag mask) NAV1 and NAV2 report no station, and a lost NAV2 radial is held.
void ShowDataFailedInputs();

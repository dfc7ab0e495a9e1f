#pragma once
// The NAV receivers and the tuned localizer or VOR read from the link into the shared
// values. The data cycle reads them every cycle; the PFD attitude display and the
// flight director's approach and NAV steering read them again in the frame.

// fsNavs into the NAV values (SimData, RadioNavData) and the altimeter setting; the NAV1
// and NAV2 radials go into their raw values, or with radialsShown straight into the shown
// ones. Without an answer from the link the values stay, and so do the DME distances the
// program computed itself (NavSearchEnabled) while the link reports none.
void ReadNavReceivers(bool radialsShown = false);
// What every reader of the receivers sees, applied after each read: with the navigation
// lost (kNavFailedBit) NAV1 and NAV2 report no station, and while the link is up a NAV2
// radial of 0 is a lost reading for which the last one seen stands in.
void ApplyReceiverRules();
// fsILS into the tuned station's position, elevation, course and glide-slope angle, the
// course of a version-13 simulator without its variation; without an answer from the link
// the values stay.
void ReadIlsStation();

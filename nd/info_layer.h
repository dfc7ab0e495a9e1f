#pragma once
// The ND's text layer over the mode picture.
#include <cstdint>
#include <string>

// Draws the text layer at (x, y + 2) and raises the caller's y by 2 (the frame's origin
// moves with it). With black set it calls the (empty) black list first.
void crtNDInfoMap(double x, double& y, int black);

// A BCD frequency word as the NAV receivers show it: 0x1090 gives "110.90".
std::string NavFrequencyText(double word);
// The arrival-time text of the waypoint field: "hh:mm" of the simulator clock word (hours in
// the low byte, minutes above) plus the flight time and a minute; "--:--" at 110 kt or less.
std::string ArrivalTimeText(double distance, double groundSpeed, int32_t simClock);
// The four characters packed in a number, lowest byte first.
std::string PackedChars(double packed);

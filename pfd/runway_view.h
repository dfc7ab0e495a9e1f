#pragma once
// Perspective view of the runways near the aircraft, drawn over the PFD attitude while the
// runway view is on. The caller sets the viewport to the attitude area.
#include <string>

// Draws every runway of Nav.RunwayTable seen from the aircraft; an empty table draws
// nothing. Leaves the projection, the modelview and the matrix mode as it found them.
void ShowView();
// Draws one runway, relative to Nav.RunwayRefLat/RunwayRefLon, into the list being
// compiled: a strip Ln / 4.5 to each side of its centre line and Wd / 4 long, in metres.
void ShowRunway(double lat, double lon, double Alt, double Hdg, double Ln, double Wd,
                const std::string& Name);

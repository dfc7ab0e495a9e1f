#pragma once
// Runway outlines of the route list: the two edges of a runway of the plan.

// Draws the edges of the runway with threshold (rlat, rlon), length figure irlen and
// heading rhdg into the open list, and records the threshold in Sim.RunwayLat/RunwayLon.
void glRunway(double rlat, double rlon, double irlen, double rhdg);

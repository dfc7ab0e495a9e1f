#pragma once
// The storm-cell speck: one small square scattered at random, drawn many times into the
// simulated storm-cell list.
#include <cstdint>

// One square of half-side below 3 about a point up to p1 away from (p2, p3).
void DrawJitter(double p1, double p2, double p3);
// Restarts the speck's random source, so a storm cell can be drawn reproducibly.
void SeedJitter(uint32_t seed);

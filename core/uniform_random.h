#pragma once
// The data cycle's uniform random numbers (engine-failure wobble, simulated windshear).
// Unseeded it starts from a fixed state; tests seed it to get a known sequence.
#include <cstdint>

// Next number, uniform in [0, 1).
double UniformRandom();
// Restarts the sequence from a seed.
void SeedUniformRandom(uint32_t seed);

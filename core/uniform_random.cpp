/*
 * Keeps one Mersenne Twister engine, built on first use from a fixed seed, shared by both
 * functions below.
 */
#include "core/uniform_random.h"

#include <random>

namespace {

std::mt19937& Engine() {
    static std::mt19937 engine{5489u};
    return engine;
}

}  // namespace

double UniformRandom() {
    // 24 random bits over 2^24: never reaches 1.
    return static_cast<double>(Engine()() >> 8) / 16777216.0;
}

void SeedUniformRandom(uint32_t seed) {
    Engine().seed(seed);
}

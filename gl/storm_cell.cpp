/*
 * Draws one storm-cell speck: a square scattered at random around a point. The random source is
 * one process-wide Mersenne Twister, seeded with 12345 until SeedJitter reseeds it.
 */
#include "gl/storm_cell.h"

#include <GL/gl.h>

#include <random>

#include "gl/viewport.h"

namespace {

// Uniform numbers in [0, 1) with a repeat of the last number drawn.
struct JitterRandom {
    std::mt19937 engine{12345};
    double last = 0;
    double next() {
        last = std::uniform_real_distribution<double>(0.0, 1.0)(engine);
        return last;
    }
};

JitterRandom& jitterRandom() {
    static JitterRandom random;
    return random;
}

}  // namespace

void SeedJitter(uint32_t seed) {
    jitterRandom().engine.seed(seed);
    // The repeat value is cleared as well, so a reseeded source gives the same sequence as a fresh
    // one.
    jitterRandom().last = 0;
}

void DrawJitter(double p1, double p2, double p3) {
    JitterRandom& r = jitterRandom();
    const double a = 360 * r.next();
    const double dx = p1 * MySin(a) * r.next();
    const double dy = p1 * MyCos(a) * r.next();
    // last is the third draw, the one that scales dy, so the speck's size follows that factor: a
    // draw of 0.5 gives a half-side of 1.5.
    const double h = 3 * r.last;
    const double cx = p2 + dx, cy = p3 + dy;
    glBegin(GL_QUADS);
    glVertex2d(cx - h, cy - h);
    glVertex2d(cx - h, cy + h);
    glVertex2d(cx + h, cy + h);
    glVertex2d(cx + h, cy - h);
    glEnd();
}

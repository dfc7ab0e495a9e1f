#pragma once
// Set-up shared by the display benchmarks: the glyph lists of the shipped faces and the
// square projection that a display is drawn under.
#include <GL/gl.h>

#include "gl/kit_fixture.h"

// Builds the glyph lists of the shipped faces in a scratch folder, as lmfd builds them in its
// program folder; the faces are released once the lists stand, so a next run adds them anew.
inline void BuildShippedGlyphLists() {
    const ShippedFonts fonts;
}

// An orthographic projection of the square from -half to half around the origin, with
// -depth to depth in z, and a fresh model-view matrix.
inline void SquareProjection(double half, double depth) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-half, half, -half, half, -depth, depth);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// The common page frame of the system display and the pages' invalid-value flags.
#include "ecam/sd/sd_page.h"

// Opens one modelview level that stays pushed for the data strip; it must be popped later, for
// example by a MatrixDepthGuard.
void OpenPageFrame(double x, double y) {
    glPushMatrix();
    glTranslatef(static_cast<float>(x) - 10, static_cast<float>(y) + 10, 0);
    glScalef(1.1f, 1.1f, 0);
    Ecam.SdPageDrawn = -1;
}

int16_t NoSimData() {
    return Program.LinkConnected ? 0 : 1;
}

int16_t InvalidMark1() {
    return (SimFlags.DataInvalid1 != 0 || NoSimData()) ? 1 : 0;
}

int16_t InvalidMark12() {
    return (SimFlags.DataInvalid2 != 0 || InvalidMark1()) ? 1 : 0;
}

// Records the depth at construction; the destructor pops back to that depth and does nothing if
// the stack is already at or below it.
MatrixDepthGuard::MatrixDepthGuard() {
    glMatrixMode(GL_MODELVIEW);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth_);
}

MatrixDepthGuard::~MatrixDepthGuard() {
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    for (; depth > depth_; --depth) glPopMatrix();
}

#pragma once
// Pushes the model-view matrix and pops it when leaving the scope, on every path.
#include <GL/gl.h>

class PushedMatrix {
  public:
    PushedMatrix() { glPushMatrix(); }
    ~PushedMatrix() { glPopMatrix(); }
    PushedMatrix(const PushedMatrix&) = delete;
    PushedMatrix& operator=(const PushedMatrix&) = delete;
};

#pragma once
// Blending for a drawing with translucent parts, whatever the Quality setting: switched on
// for the life of the object, and the blend state put back when it ends (also on an error).
#include <GL/gl.h>

class TranslucentDrawing {
  public:
    TranslucentDrawing() {
        glPushAttrib(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    ~TranslucentDrawing() { glPopAttrib(); }
    TranslucentDrawing(const TranslucentDrawing&) = delete;
    TranslucentDrawing& operator=(const TranslucentDrawing&) = delete;
};

#pragma once
// Makes a fake window the program's main window with the frame's timers, ready to draw
// without building fonts or lists.
#include <GL/gl.h>

#include "../platform/fake_window.h"
#include "app/main_cycle.h"
#include "core/state/program_state.h"

inline bool UseFakeMainWindow(FakeWindow& window, int width, int height) {
    if (!window.create(width, height)) return false;
    Program.MainWindow = &window;
    InstallFrameTimers(window);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 600000);
    glMatrixMode(GL_MODELVIEW);
    Program.OpenGLReady = true;
    return true;
}

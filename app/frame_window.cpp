/*
 * Holds the program's single window pointer; SetMainWindow replaces it and never deletes the
 * previous window.
 */
#include "app/frame_window.h"

namespace {
FrameWindow* mainWindow = nullptr;
}

FrameWindow* MainWindow() {
    return mainWindow;
}

void SetMainWindow(FrameWindow* window) {
    mainWindow = window;
}

#pragma once
// ProgramState: link status, window metrics and program-wide switches.
#include <cstdint>

struct ProgramState {
    bool OpenGLReady = false;
    bool RunWithData = false;
    // Window metrics as the window reports them; kept current by the window layer.
    int32_t ClientWidth = 0;   // pixels
    int32_t ClientHeight = 0;  // pixels
    int32_t WindowWidth = 0;   // twips
    int32_t ScreenWidth = 0;   // twips
    int32_t TwipsPerPixel = 15;
    bool WindowMaximised = true;
};

extern ProgramState Program;

#pragma once
// ProgramState: the main window and its rendering context, start-up flags and the font
// file added for the run.
#include <cstdint>
#include <string>

class Window;
class GlContext;

struct ProgramStateRecord {
    Window* MainWindow = nullptr;  // frmMain; owned by the program frame
    GlContext* hGLRC = nullptr;    // rendering context of the main window
    bool OpenGLReady = false;      // frames draw nothing until the set-up has finished
    int16_t ResizeSuspended = 0;   // set while the window moves to the secondary display
    std::string FontFile;          // working font file added for this run
    std::string AccelMode;         // acceleration text of the pixel format
    int32_t hPalette = 0;          // logical palette; never needed for true-colour formats
};

extern ProgramStateRecord ProgramState;

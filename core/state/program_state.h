#pragma once
// Link status, folders, start-up flags, cycle timing, the main window and its rendering
// context. Written by start-up (app/startup/startup.cpp, app/startup/opengl_startup.cpp and the
// settings reader), the main cycle and its data steps, the rendering-context set-up in gl/ and
// the shutdown.
#include <cstdint>
#include <map>
#include <set>
#include <string>

class Window;
class GlContext;

struct ProgramState {
    bool LinkConnected = false;
    int32_t LinkResult = 0;              // result of the latest link call that keeps it
    double CycleDtSec = 0;               // seconds between the last two main cycles
    std::string FsPath;                  // local folder of the simulator
    std::string NetDir;                  // local folder of the shared network folder
    std::string IniBaseName = "lumvex";  // stem of the settings and layout file names
    bool FirstIni = false;               // true until the first settings read has finished
    bool SettingsParsed = false;         // set at the end of every shared-key call
    bool RunWithData = false;            // the program runs with simulator data

    Window* MainWindow = nullptr;  // the main window; owned by the program frame
    GlContext* hGLRC = nullptr;    // rendering context of the main window
    bool OpenGLReady = false;      // frames draw nothing until the set-up has finished
    int16_t ResizeSuspended = 0;   // set while the window moves to the secondary display
    std::string FontFile;          // working font file added for this run
    std::string AccelMode;         // acceleration text of the pixel format
    int32_t hPalette = 0;          // logical palette; never needed for true-colour formats
    float FontDeviation = 0;       // chordal deviation the display fonts were built with

    int16_t Exiting = 0;           // quit flag: set by the shutdown, ends cycles and timers
    int16_t DemoActive = -1;       // true from start until the first connected cycle
    int16_t ShutdownWindows = 0;   // power the machine off after the program
    int32_t SimHwnd = 0;           // simulator's main window from the link
    std::string CmdLine;           // the command line after the program name
    std::string ExeStem = "lmfd";  // the program file's name without folder and extension
    std::string ComputerName;      // this computer's name; empty until it is known
    int32_t CycleTimeMs = 0;       // milliseconds between the last two poll steps
    int16_t TypeLoadCount = 0;     // type reloads requested by the first connected cycles
    double LoaderStartTime = 0;    // monotonic seconds when the loader window started

    // The folder of the program file, which holds the cleaner started at exit.
    std::string ProgramFolder = ".";

    // Counts every cycle's frame, never reset: what ran in this cycle is told by it.
    int64_t CycleSerial = 0;

    // Counts for the status line and the diagnostics page.
    int32_t CycleCount = 0;  // cycles since the last status event
    int32_t DataCount = 0;   // data updates since the last status event
    double CycleRate = 0;
    double DataRate = 0;
    double CycleRateValue = 0;
    double SimFrameRate = 0;
    float IpcVersion = 0;               // simulator interface version, 3.45 for the word 0x3450
    std::string FsPath2;                // copy of FsPath, made once the folder has been found
    std::string FsPath2Windows;         // FsPath2 as the simulator's machine names it
    int32_t FsPathAttempts = 0;         // simulator-folder searches made in this run
    bool FsPathSearching = false;       // a search is reading the folder text
    bool InterfaceVersionRead = false;  // the interface version has been read and judged
    int16_t NetDirError = 0;            // -1 when the last write test of the network folder failed
    bool Command460Pending = false;     // remote command 460: set the brake temperatures hot
    bool Command510Pending = false;     // remote command 510: cool the brakes down

    // Companion-data scan: values of its previous run; -1 so that the first scan sees a change.
    int16_t CduNavGenPrev = -1;
    int16_t CduCommandPrev = -1;

    // Window metrics the drawing kit uses when there is no main window (offscreen drawing).
    // With a main window they follow it: the frame copies them from the window each paint.
    int32_t ClientWidth = 0;            // drawing area, pixels
    int32_t ClientHeight = 0;           // drawing area, pixels
    int32_t WindowWidth = 0;            // outer window width, twips
    int32_t ScreenWidth = 0;            // screen width, twips
    int32_t TwipsPerPixel = 15;         // 15 on a 96 dots-per-inch screen
    bool WindowMaximised = true;        // chooses the first set of page offsets and zoom
    std::string DegreeSign = "\u00B0";  // the degree sign, in front of "C" in captions

    // Start-up is done and the frame loop about to start: the user's files (throttle table,
    // settings, layout) have been read and may be written back at exit. A quit during
    // start-up leaves them as they are: the run has changed nothing in them yet, and the
    // window may not have its saved place yet.
    bool StartupDone = false;

    // What the log has said about a file that could not be taken, by full path: callers look at
    // their files every few seconds, and each fault is said once, not at every look.
    std::map<std::string, std::string> FileNotes;
    // The user's files that exist but could not be read: the run goes on without them, and
    // they are not written over when the program saves at exit.
    std::set<std::string> KeptUnread;
};

extern ProgramState Program;

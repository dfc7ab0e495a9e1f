#pragma once
// The one shutdown routine and the services it drives. The caller ends the program after
// ExitProgram returns.
#include <string>

class ShutdownServices {
  public:
    virtual ~ShutdownServices() = default;
    virtual void Wait(int milliseconds);
    virtual void BlankWindow();
    virtual void RemoveFonts();
    virtual void SaveSettings();
    // Stores the window geometry and ND state into the layout record and writes it to its
    // file, unless the window is minimised.
    virtual void SaveLayout();
    virtual void CloseLink();
    virtual void StartCleaner();
    virtual void RequestPowerOff();
    virtual void ReleaseContext();
};

// The services in use; tests substitute their own.
void SetShutdownServices(ShutdownServices* services);

// Saves the throttle table, removes the running marker, saves settings and layout, closes
// the link, starts the cleaner, asks for a power-off when wanted and releases OpenGL.
// A second call does nothing.
void ExitProgram();

// An update copy takes over from the running program. Before the copy starts, the throttle
// table, settings and layout are saved and the running marker removed, so the copy starts from
// what the user saved; the program runs on meanwhile, and writes the marker again when the
// copy does not take over.
void SaveBeforeHandOver();
// Once the copy has taken over: the program ends as ExitProgram ends it, but writes nothing
// the copy now owns (those files, its running marker) and starts no cleaner, which would
// delete data files under the copy. A second call, or one after ExitProgram, does nothing.
void EndAfterHandOver();

// From the install of an update copy to the end of its watch, a quit (a key, the window's
// close, SIGTERM, the companion's command) is only noted: the cleaner that ExitProgram starts
// would delete data files under the copy. Afterwards the update check ends the program with
// EndAfterHandOver when the copy runs, or with ExitProgram when a quit was noted and the copy
// does not run. EndHandOver says whether a quit was noted.
void BeginHandOver();
bool EndHandOver();
// True when a quit has been noted since BeginHandOver.
bool QuitNotedInHandOver();

// Window close: the shutdown, after which the program ends.
void Form_Unload();

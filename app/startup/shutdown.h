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

// Window close: the shutdown, after which the program ends.
void Form_Unload();

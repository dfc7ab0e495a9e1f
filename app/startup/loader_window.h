#pragma once
// The loader window: a small window with the program's title and build text while the
// program starts. Its initialisation also sets a few start values, runs the update check and
// fills the mode annunciator's text table.
#include <memory>
#include <string>

#include "platform/png_image.h"

// Where the loader window's picture is shown; tests substitute their own.
class LoaderScreen {
  public:
    virtual ~LoaderScreen() = default;
    virtual void show(const RgbaImage& picture) = 0;
    // Keeps the picture up for the milliseconds, or until a quit waits; the main window's
    // messages wait meanwhile.
    virtual void keepShowing(int milliseconds) = 0;
    virtual void hide() = 0;
    virtual void close() = 0;
};

// The screen in use; without one (tools, tests) nothing is shown and nothing waits.
void SetLoaderScreen(LoaderScreen* screen);
// The loader window on the window system, beside the main window.
std::unique_ptr<LoaderScreen> MakeSplashLoaderScreen();

// Text of the window's build label: "Build" until the window is shown.
const std::string& LoaderBuildLabel();
// The window's picture with the given build label.
RgbaImage DrawLoaderPicture(const std::string& buildLabel);

// Start values, the update check, the build label and the shown window, the annunciator
// texts (not after a quit in its message pass). False when an update was started: the
// program must end now.
bool Main_Initialize();
// The start-up's loader step: the window shown for 2 s (not at all with silent) and hidden.
// A quit handled in one of its message passes ends the step at once, with Program.Exiting
// set. False when an update was started.
bool ShowLoaderWindow(bool silent);
// Closes the loader window for good once the rendering set-up is done.
void CloseLoaderWindow();

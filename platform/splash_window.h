#pragma once
// A small borderless window in the middle of the screen that shows one picture while the
// program starts, beside the (still hidden) main window. It draws without OpenGL of its own
// and leaves the caller's rendering context current; it takes no input: the main window
// ignores its events.
#include <SDL.h>

#include <string>

#include "platform/png_image.h"

class SplashWindow {
  public:
    SplashWindow() = default;
    ~SplashWindow();
    SplashWindow(const SplashWindow&) = delete;
    SplashWindow& operator=(const SplashWindow&) = delete;

    // Opens the window at the picture's size and shows the picture; false with the reason
    // in error when there is no window system or the window cannot be made.
    bool open(const std::string& caption, const RgbaImage& picture, std::string& error);
    // Shows the picture again; the window system may have lost it while the program was busy.
    void repaint();
    // Shows the picture again and again until the milliseconds have passed on the platform
    // clock, or until a quit waits (QuitWaiting), which is left queued.
    void keepShowing(int milliseconds);
    void hide();
    bool visible() const;
    void close();
    // What the window shows now, read back from its surface.
    bool snapshot(RgbaImage& out) const;

  private:
    SDL_Window* window_ = nullptr;
    bool sdlStarted_ = false;
    RgbaImage picture_;
};

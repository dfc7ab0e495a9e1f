#pragma once
// What the program frame needs of its window: the message pump, the buffer swap and the
// window state. The desktop window and the offscreen window both provide it.
#include <string>

class FrameWindow {
  public:
    virtual ~FrameWindow() = default;
    // Handles the pending events once (keys, close, timers); re-entrant.
    virtual void ProcessMessages() = 0;
    virtual void SwapBuffers() = 0;
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    virtual bool IsMaximised() const = 0;
    virtual bool IsMinimised() const = 0;
    virtual void Maximise() = 0;
    virtual void ShowNormal() = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // Window rectangle in twips (15 per pixel).
    virtual void GetRectTwips(int& top, int& left, int& width, int& height) const = 0;
    virtual void SetRectTwips(int top, int left, int width, int height) = 0;
    // Releases the rendering context.
    virtual void ReleaseContext() = 0;
};

// The program's window; nullptr before the rendering set-up.
FrameWindow* MainWindow();
void SetMainWindow(FrameWindow* window);

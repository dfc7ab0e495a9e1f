#pragma once
// The main window on SDL2: X11 with a display, SDL's offscreen driver without one.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/window.h"
#include "platform/window_timers.h"

// Without a display (and without SDL_VIDEODRIVER) SDL runs on its offscreen driver.
void ChooseSdlVideoDriver();

// True when a quit waits in the event queue: SIGTERM or SIGINT (which SDL turns into a quit
// event) or the close of a window. The events stay queued for the next message pass.
bool QuitWaiting();

class SdlWindow : public Window {
  public:
    SdlWindow();
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the (hidden) window with a drawing area of the given pixel size. Without a
    // display and without SDL_VIDEODRIVER it uses the offscreen driver. On failure
    // returns false with the reason in error.
    bool create(const std::string& caption, int clientWidth, int clientHeight, std::string& error);
    SDL_Window* sdlWindow() const { return window_; }

    int top() const override;
    int left() const override;
    int width() const override;
    int height() const override;
    int screenWidth() const override;
    void setTop(int twips) override;
    void setLeft(int twips) override;
    void setWidth(int twips) override;
    void setHeight(int twips) override;
    int clientWidth() const override;
    int clientHeight() const override;

    WindowState state() const override { return state_; }
    void setState(WindowState state) override;
    std::string caption() const override;
    void setCaption(const std::string& text) override;
    bool sizingFrame() const override { return sizingFrame_; }
    void setSizingFrame(bool on) override;
    bool titleBar() const override { return titleBar_; }
    void setTitleBar(bool on) override;
    bool topmost() const override { return topmost_; }
    void setTopmost(bool on) override;
    bool visible() const override;
    void show() override;
    void hide() override;
    void bringToFront() override;
    void redraw() override;
    PointerShape pointer() const override { return pointer_; }
    void setPointer(PointerShape shape) override;

    WindowHandlers& handlers() override { return handlers_; }
    Timer& addTimer(const std::string& name, int interval, bool enabled,
                    std::function<void()> handler) override;
    Timer* timer(const std::string& name) override;
    void processPendingMessages() override;
    void runMessagesFor(int milliseconds) override;

    void setClipboardText(const std::string& text) override;
    std::string clipboardText() const override;

    int choosePixelFormat(const PixelFormatRequest& request) override;
    std::unique_ptr<GlContext> createContext(std::string& error) override;
    void swapBuffers() override;
    bool syncSwapsToRefresh() override;
    int refreshRate() const override;

  private:
    struct Borders {
        int top = 0, left = 0, bottom = 0, right = 0;
    };
    Borders borders() const;
    void maximiseOverDisplay();
    void dispatch(const SDL_Event& event);
    void dispatchWindowEvent(const SDL_WindowEvent& event);
    void dispatchMouseButton(const SDL_MouseButtonEvent& event, bool down);

    SDL_Window* window_ = nullptr;
    bool sdlStarted_ = false;
    uint32_t paintEvent_ = 0;  // user event posted by redraw()
    WindowState state_ = WindowState::Normal;
    // Without a window manager (offscreen, bare X server) the window maximises itself.
    bool maximiseItself_ = false;
    SDL_Rect normalBounds_{};
    bool sizingFrame_ = true;
    bool titleBar_ = true;
    bool topmost_ = false;
    PointerShape pointer_ = PointerShape::Arrow;
    SDL_Cursor* sizeAllCursor_ = nullptr;
    WindowHandlers handlers_;
    WindowTimers timers_;
    // Last button press, for the double click.
    int16_t lastPressButton_ = 0;
    uint32_t lastPressTime_ = 0;
    int lastPressX_ = 0, lastPressY_ = 0;
};

#pragma once
// The main window as the display program sees it: geometry in twips, window state,
// frame switches, named timers fired from the message loop, keyboard and mouse events
// with Windows key codes and modifier bits, the clipboard and the OpenGL context.
// SdlWindow (platform/sdl_window.h) is the real one; tests may put a fake in its place.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

constexpr int kTwipsPerPixel = 15;

enum class WindowState : int { Normal = 0, Minimised = 1, Maximised = 2 };

// The mouse pointer over the window: the system arrow, the four-headed sizing arrow, or none.
enum class PointerShape : int { Arrow = 0, SizeAll = 1, Hidden = 2 };

// Modifier bits of key and mouse events.
constexpr int16_t kShiftBit = 1;
constexpr int16_t kCtrlBit = 2;
constexpr int16_t kAltBit = 4;

// Mouse buttons as the event reports them.
constexpr int16_t kLeftButton = 1;
constexpr int16_t kRightButton = 2;
constexpr int16_t kMiddleButton = 4;

struct KeyEvent {
    int16_t keyCode = 0;  // Windows virtual-key code
    int16_t shift = 0;    // modifier bits
};

struct MouseEvent {
    int16_t button = 0;  // the button that changed; 0 for moves and the wheel
    int16_t shift = 0;   // modifier bits
    float x = 0, y = 0;  // client pixels from the top-left corner
    int wheelDelta = 0;  // wheel: 120 per notch away from the user
};

struct WindowHandlers {
    std::function<void(const KeyEvent&)> keyDown, keyUp;
    std::function<void(const MouseEvent&)> mouseDown, mouseUp, mouseMove, mouseWheel, doubleClick;
    std::function<void()> resize, paint, close;
};

// A named window timer: its handler runs only from the message loop, once per
// interval while enabled; ticks that pile up while the loop is busy count once.
// Intervals are measured on the monotonic clock (platform/platform_clock.h).
class Timer {
  public:
    virtual ~Timer() = default;
    virtual const std::string& name() const = 0;
    virtual int interval() const = 0;  // milliseconds
    virtual bool enabled() const = 0;
    // A change of interval or enabled state starts the interval anew.
    virtual void setInterval(int milliseconds) = 0;
    virtual void setEnabled(bool on) = 0;
};

// What the program asks of the pixel format (double buffer, colour and depth bits).
struct PixelFormatRequest {
    bool doubleBuffer = true;
    int colourBits = 16;
    int depthBits = 1;
};

// An OpenGL rendering context bound to a window.
class GlContext {
  public:
    virtual ~GlContext() = default;
    virtual bool makeCurrent() = 0;
};

class Window {
  public:
    virtual ~Window() = default;

    // Outer geometry in twips, position on the screen.
    virtual int top() const = 0;
    virtual int left() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void setTop(int twips) = 0;
    virtual void setLeft(int twips) = 0;
    virtual void setWidth(int twips) = 0;
    virtual void setHeight(int twips) = 0;
    // Drawing area in pixels.
    virtual int clientWidth() const = 0;
    virtual int clientHeight() const = 0;
    // Width of the screen the window is on now, in twips; 0 when it is not known.
    virtual int screenWidth() const { return 0; }

    virtual WindowState state() const = 0;
    virtual void setState(WindowState state) = 0;
    virtual std::string caption() const = 0;
    virtual void setCaption(const std::string& text) = 0;
    virtual bool sizingFrame() const = 0;  // the frame that lets the user resize
    virtual void setSizingFrame(bool on) = 0;
    virtual bool titleBar() const = 0;
    virtual void setTitleBar(bool on) = 0;
    virtual bool topmost() const = 0;
    virtual void setTopmost(bool on) = 0;
    virtual bool visible() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void bringToFront() = 0;
    virtual void redraw() = 0;  // asks for a paint event
    virtual PointerShape pointer() const = 0;
    virtual void setPointer(PointerShape shape) = 0;

    virtual WindowHandlers& handlers() = 0;
    // Creates the named timer (or returns the one of that name).
    virtual Timer& addTimer(const std::string& name, int interval, bool enabled,
                            std::function<void()> handler) = 0;
    virtual Timer* timer(const std::string& name) = 0;
    // Runs the handlers of every event waiting now; handlers may call it again.
    virtual void processPendingMessages() = 0;
    // Waits for events and handles them until the timeout (milliseconds) has passed on the
    // monotonic clock.
    virtual void runMessagesFor(int milliseconds) = 0;

    virtual void setClipboardText(const std::string& text) = 0;
    virtual std::string clipboardText() const = 0;

    // Index of the closest pixel format for the request; 0 when the window has none.
    virtual int choosePixelFormat(const PixelFormatRequest& request) = 0;
    // The context, or null with the failure named in error.
    virtual std::unique_ptr<GlContext> createContext(std::string& error) = 0;
    virtual void swapBuffers() = 0;
    // Asks that swaps wait for the display's refresh (swap interval 1); false when the driver
    // cannot. Needs the window's context current.
    virtual bool syncSwapsToRefresh() { return false; }
    // Refresh rate of the display the window is on, in hertz; 0 when it is not known.
    virtual int refreshRate() const { return 0; }
};

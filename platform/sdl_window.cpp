/*
 * Puts the window layer on SDL2: one OpenGL-capable window whose outer position and size are read
 * and set in twips, converted through kTwipsPerPixel and the border sizes SDL reports, together
 * with its GL context, pointer, clipboard and message loop. Events come from SDL_PollEvent or
 * SDL_WaitEventTimeout into dispatch, which drops events of other windows and turns the rest into
 * calls on the handler functions. Timers fire on the platform clock between events. A user event
 * type registered in create carries redraw requests, and maximising is done by hand over the
 * display's usable area where nothing else would carry it out.
 */
#include "platform/sdl_window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/platform_clock.h"
#include "platform/virtual_keys.h"
#include "platform/x11_desktop.h"

namespace {

// A press is a double click when it follows the last press of the same button by at most 500 ms of
// SDL event time and lies within 4 pixels of it on each axis.
constexpr uint32_t kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 4;       // pixels
constexpr int kMaxEventsPerPass = 10000;  // a pass ends even if handlers keep posting

// Rounds to the nearest pixel, so twips converted to pixels and back can differ by up to half a
// pixel's worth.
int ToPixels(int twips) {
    return static_cast<int>(std::lround(twips / double(kTwipsPerPixel)));
}

// The window an event belongs to; 0 for events of no particular window.
uint32_t EventWindowId(const SDL_Event& event) {
    // The event types listed carry a window id. Anything else, including SDL_QUIT and the paint
    // event, gives 0 and reaches this window regardless.
    switch (event.type) {
        case SDL_WINDOWEVENT:
            return event.window.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return event.key.windowID;
        case SDL_MOUSEMOTION:
            return event.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return event.button.windowID;
        case SDL_MOUSEWHEEL:
            return event.wheel.windowID;
        default:
            return 0;
    }
}

// Owns the window's SDL GL context; on destruction it detaches the context from the window, then
// deletes it.
class SdlGlContext : public GlContext {
  public:
    SdlGlContext(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
    ~SdlGlContext() override {
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
    }
    bool makeCurrent() override { return SDL_GL_MakeCurrent(window_, context_) == 0; }

  private:
    SDL_Window* window_;
    SDL_GLContext context_;
};

void SetGlAttributes(const PixelFormatRequest& request) {
    // Bits per channel from the requested colour depth: 24 or more gives 8/8/8, 16 to 23 gives
    // 5/5/5, and less gives 3 for green and 2 for red and blue.
    const int green = request.colourBits >= 24 ? 8 : request.colourBits >= 16 ? 5 : 3;
    const int redBlue = request.colourBits >= 24 ? 8 : request.colourBits >= 16 ? 5 : 2;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, redBlue);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, redBlue);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, request.depthBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, request.doubleBuffer ? 1 : 0);
}

}  // namespace

SdlWindow::SdlWindow() = default;

// Only peeks, leaving the queue as it was: after pumping, it reports a quit event or a close among
// the first 64 queued window events. It gives false before SDL's events are started.
bool QuitWaiting() {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
    SDL_PumpEvents();
    if (SDL_HasEvent(SDL_QUIT)) return true;
    SDL_Event events[64];
    const int count = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < count; ++i)
        if (events[i].window.event == SDL_WINDOWEVENT_CLOSE) return true;
    return false;
}

// With no driver forced and neither an X nor a Wayland display named, SDL is pointed at its
// offscreen driver so video can start without any display.
void ChooseSdlVideoDriver() {
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

// The cursor and window are freed before the video subsystem they belong to, and the subsystem is
// quit only when create started it.
SdlWindow::~SdlWindow() {
    if (sizeAllCursor_) SDL_FreeCursor(sizeAllCursor_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::create(const std::string& caption, int clientWidth, int clientHeight,
                       std::string& error) {
    ChooseSdlVideoDriver();
    // Closing the window is the program's own decision (its close handler).
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video could not start: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // One user event type is registered for redraw requests; dispatch compares every event with it
    // before its switch.
    paintEvent_ = SDL_RegisterEvents(1);
    // The default GL attributes are set before the window is created so the OpenGL window is made
    // with them.
    SetGlAttributes(PixelFormatRequest{});
    window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               clientWidth, clientHeight,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        error = std::string("the window could not be created: ") + SDL_GetError();
        return false;
    }
    // Dropped files are switched off so they never enter the queue.
    SDL_EventState(SDL_DROPFILE, SDL_DISABLE);
    const std::string driver = SDL_GetCurrentVideoDriver();
    // Offscreen, or on X11 with no window manager running, nothing would carry out a maximise
    // request, so setState does it itself.
    maximiseItself_ = driver == "offscreen" || (driver == "x11" && !X11WindowManagerRunning());
    return true;
}

// Border sizes are in pixels and are all zero when there is no window or SDL cannot report them.
SdlWindow::Borders SdlWindow::borders() const {
    Borders b;
    if (window_ && SDL_GetWindowBordersSize(window_, &b.top, &b.left, &b.bottom, &b.right) != 0)
        b = {};
    return b;
}

int SdlWindow::top() const {
    int x = 0, y = 0;
    if (window_) SDL_GetWindowPosition(window_, &x, &y);
    // SDL places the client area, so the top border is subtracted to get the frame's top; a client
    // at y 30 under a 30-pixel title bar gives 0.
    return (y - borders().top) * kTwipsPerPixel;
}

int SdlWindow::left() const {
    int x = 0, y = 0;
    if (window_) SDL_GetWindowPosition(window_, &x, &y);
    return (x - borders().left) * kTwipsPerPixel;
}

int SdlWindow::width() const {
    Borders b = borders();
    // The outer width is the client width plus both side borders, in twips.
    return (clientWidth() + b.left + b.right) * kTwipsPerPixel;
}

int SdlWindow::height() const {
    Borders b = borders();
    return (clientHeight() + b.top + b.bottom) * kTwipsPerPixel;
}

int SdlWindow::screenWidth() const {
    if (!window_) return 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect bounds{};
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return 0;
    return bounds.w * kTwipsPerPixel;
}

void SdlWindow::setTop(int twips) {
    if (!window_) return;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    // The reverse of top: the frame's twips become pixels, then the border is added back to place
    // the client area.
    SDL_SetWindowPosition(window_, x, ToPixels(twips) + borders().top);
}

void SdlWindow::setLeft(int twips) {
    if (!window_) return;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_SetWindowPosition(window_, ToPixels(twips) + borders().left, y);
}

void SdlWindow::setWidth(int twips) {
    if (!window_) return;
    Borders b = borders();
    // The client area is sized so the frame fits the requested outer width, never below 1 pixel;
    // the height stays as it is.
    SDL_SetWindowSize(window_, std::max(1, ToPixels(twips) - b.left - b.right), clientHeight());
}

void SdlWindow::setHeight(int twips) {
    if (!window_) return;
    Borders b = borders();
    SDL_SetWindowSize(window_, clientWidth(), std::max(1, ToPixels(twips) - b.top - b.bottom));
}

int SdlWindow::clientWidth() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int SdlWindow::clientHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return h;
}

// Expects a window. Bounds are saved only when coming from another state, so maximising twice
// keeps the unmaximised size. The window then fills the usable area of its display, or of display
// 0 when its display cannot be found.
void SdlWindow::maximiseOverDisplay() {
    if (state_ != WindowState::Maximised) {
        SDL_GetWindowPosition(window_, &normalBounds_.x, &normalBounds_.y);
        SDL_GetWindowSize(window_, &normalBounds_.w, &normalBounds_.h);
    }
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &usable) != 0)
        return;
    SDL_SetWindowPosition(window_, usable.x, usable.y);
    SDL_SetWindowSize(window_, usable.w, usable.h);
}

void SdlWindow::setState(WindowState state) {
    if (!window_) return;
    if (maximiseItself_) {
        if (state == WindowState::Maximised) {
            maximiseOverDisplay();
        } else if (state_ == WindowState::Maximised && normalBounds_.w > 0) {
            SDL_SetWindowPosition(window_, normalBounds_.x, normalBounds_.y);
            SDL_SetWindowSize(window_, normalBounds_.w, normalBounds_.h);
        }
        state_ = state;
        return;
    }
    // state_ is set at once, and dispatchWindowEvent sets it again when SDL reports the change.
    state_ = state;
    switch (state) {
        case WindowState::Normal:
            SDL_RestoreWindow(window_);
            break;
        case WindowState::Minimised:
            SDL_MinimizeWindow(window_);
            break;
        case WindowState::Maximised:
            SDL_MaximizeWindow(window_);
            break;
    }
}

std::string SdlWindow::caption() const {
    return window_ ? SDL_GetWindowTitle(window_) : "";
}

void SdlWindow::setCaption(const std::string& text) {
    if (window_) SDL_SetWindowTitle(window_, text.c_str());
}

void SdlWindow::setSizingFrame(bool on) {
    sizingFrame_ = on;
    if (window_) SDL_SetWindowResizable(window_, on ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::setTitleBar(bool on) {
    titleBar_ = on;
    if (window_) SDL_SetWindowBordered(window_, on ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::setTopmost(bool on) {
    topmost_ = on;
    if (window_) SDL_SetWindowAlwaysOnTop(window_, on ? SDL_TRUE : SDL_FALSE);
}

bool SdlWindow::visible() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0;
}

void SdlWindow::show() {
    if (window_) SDL_ShowWindow(window_);
}

void SdlWindow::hide() {
    if (window_) SDL_HideWindow(window_);
}

void SdlWindow::setPointer(PointerShape shape) {
    pointer_ = shape;
    // The size-all cursor is created on first use and kept until destruction. Hidden only hides
    // the pointer and leaves the cursor as it was.
    if (shape == PointerShape::SizeAll && !sizeAllCursor_)
        sizeAllCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZEALL);
    if (shape == PointerShape::SizeAll && sizeAllCursor_) SDL_SetCursor(sizeAllCursor_);
    if (shape == PointerShape::Arrow) SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_ShowCursor(shape == PointerShape::Hidden ? SDL_DISABLE : SDL_ENABLE);
}

void SdlWindow::bringToFront() {
    if (window_) SDL_RaiseWindow(window_);
}

void SdlWindow::redraw() {
    SDL_Event event{};
    // Only queues the paint event, so the paint handler runs during the next message pass; each
    // call queues one more event.
    event.type = paintEvent_;
    SDL_PushEvent(&event);
}

Timer& SdlWindow::addTimer(const std::string& name, int interval, bool enabled,
                           std::function<void()> handler) {
    return timers_.add(name, interval, enabled, std::move(handler));
}

Timer* SdlWindow::timer(const std::string& name) {
    return timers_.find(name);
}

void SdlWindow::processPendingMessages() {
    SDL_Event event;
    // Handles at most kMaxEventsPerPass events per call, then fires the timers that are due.
    for (int n = 0; n < kMaxEventsPerPass && SDL_PollEvent(&event); ++n) dispatch(event);
    timers_.fireDue();
}

// The wait is measured on the monotonic clock, as the timers are, and ends early for a
// timer that comes due.
void SdlWindow::runMessagesFor(int milliseconds) {
    const int64_t end = PlatformMillis() + std::max(0, milliseconds);
    SDL_Event event;
    // Each turn fires due timers, then waits for one event until the end or the next timer,
    // whichever is sooner. With 100 ms asked and a timer due in 30, it waits 30 ms, fires the
    // timer, then waits out the rest. A negative result from msUntilNext leaves the wait at the
    // time remaining, and a negative milliseconds skips the loop.
    for (int64_t now = PlatformMillis(); now < end; now = PlatformMillis()) {
        timers_.fireDue();
        int64_t wait = std::max<int64_t>(0, end - PlatformMillis());
        const int64_t untilTimer = timers_.msUntilNext();
        if (untilTimer >= 0) wait = std::min(wait, untilTimer);
        if (SDL_WaitEventTimeout(&event, static_cast<int>(wait))) dispatch(event);
    }
    // A last pass handles what queued during the final wait and timers that came due at its end.
    processPendingMessages();
}

void SdlWindow::setClipboardText(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

std::string SdlWindow::clipboardText() const {
    // SDL allocates the text; it is copied into the string, then freed with SDL_free.
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

int SdlWindow::choosePixelFormat(const PixelFormatRequest& request) {
    // Gives 1 as the only format number, or 0 without an OpenGL window; the request only updates
    // SDL's GL attributes.
    if (!window_ || !(SDL_GetWindowFlags(window_) & SDL_WINDOW_OPENGL)) return 0;
    SetGlAttributes(request);
    return 1;
}

std::unique_ptr<GlContext> SdlWindow::createContext(std::string& error) {
    if (!window_) {
        error = "there is no window to draw in";
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window_);
    if (!context) {
        error = std::string("the OpenGL context could not be created: ") + SDL_GetError();
        return nullptr;
    }
    return std::make_unique<SdlGlContext>(window_, context);
}

void SdlWindow::swapBuffers() {
    if (window_) SDL_GL_SwapWindow(window_);
}

bool SdlWindow::syncSwapsToRefresh() {
    // Asks for swaps to wait for the display refresh (swap interval 1); false without a window or
    // when the driver refuses.
    return window_ && SDL_GL_SetSwapInterval(1) == 0;
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    if (!window_) return 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    // 0 when there is no window or display mode; SDL itself also reports 0 for an unknown rate.
    return mode.refresh_rate;
}

void SdlWindow::dispatch(const SDL_Event& event) {
    auto call = [](const auto& handler, const auto&... args) {
        if (handler) handler(args...);
    };
    const uint32_t owner = EventWindowId(event);
    // Events of another SDL window are dropped, while events with no window id pass even before a
    // window exists.
    if (owner != 0 && window_ && owner != SDL_GetWindowID(window_)) return;
    // The registered type is known only at run time and cannot be a case label, so it is checked
    // first.
    if (event.type == paintEvent_) {
        call(handlers_.paint);
        return;
    }
    switch (event.type) {
        case SDL_QUIT:
            call(handlers_.close);
            break;
        case SDL_WINDOWEVENT:
            dispatchWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyEvent key{VirtualKeyOf(event.key.keysym.sym, event.key.keysym.mod),
                         ModifierBitsOf(event.key.keysym.mod)};
            // Keys with no virtual key code (0) are not passed on.
            if (key.keyCode == 0) break;
            call(event.type == SDL_KEYDOWN ? handlers_.keyDown : handlers_.keyUp, key);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            dispatchMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION: {
            MouseEvent mouse;
            // The modifier state is read from SDL now, not from the event itself.
            mouse.shift = ModifierBitsOf(SDL_GetModState());
            mouse.x = float(event.motion.x);
            mouse.y = float(event.motion.y);
            call(handlers_.mouseMove, mouse);
            break;
        }
        case SDL_MOUSEWHEEL: {
            MouseEvent mouse;
            int x = 0, y = 0;
            // The wheel event gives no pointer position here, so the current mouse position is
            // read. Each notch counts 120, negated when the direction is flipped, so 2 flipped
            // notches give -240.
            SDL_GetMouseState(&x, &y);
            mouse.shift = ModifierBitsOf(SDL_GetModState());
            mouse.x = float(x);
            mouse.y = float(y);
            int notches =
                event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            mouse.wheelDelta = notches * 120;
            call(handlers_.mouseWheel, mouse);
            break;
        }
        default:
            break;
    }
}

// Minimise, maximise and restore bring state_ in step with the real window before the resize
// handler runs.
void SdlWindow::dispatchWindowEvent(const SDL_WindowEvent& event) {
    auto call = [](const std::function<void()>& handler) {
        if (handler) handler();
    };
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            call(handlers_.resize);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            call(handlers_.paint);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            state_ = WindowState::Minimised;
            call(handlers_.resize);
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            state_ = WindowState::Maximised;
            call(handlers_.resize);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            state_ = WindowState::Normal;
            call(handlers_.resize);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            call(handlers_.close);
            break;
        default:
            break;
    }
}

void SdlWindow::dispatchMouseButton(const SDL_MouseButtonEvent& event, bool down) {
    MouseEvent mouse;
    switch (event.button) {
        case SDL_BUTTON_LEFT:
            mouse.button = kLeftButton;
            break;
        case SDL_BUTTON_RIGHT:
            mouse.button = kRightButton;
            break;
        case SDL_BUTTON_MIDDLE:
            mouse.button = kMiddleButton;
            break;
        default:
            // Other buttons are ignored on both press and release.
            return;
    }
    mouse.shift = ModifierBitsOf(SDL_GetModState());
    mouse.x = float(event.x);
    mouse.y = float(event.y);
    if (!down) {
        if (handlers_.mouseUp) handlers_.mouseUp(mouse);
        return;
    }
    // A second press of the same button close by in time and place is a double click.
    const bool isDouble = mouse.button == lastPressButton_ &&
                          event.timestamp - lastPressTime_ <= kDoubleClickMs &&
                          std::abs(event.x - lastPressX_) <= kDoubleClickSlop &&
                          std::abs(event.y - lastPressY_) <= kDoubleClickSlop;
    // Clearing lastPressButton_ makes a third quick press a new single press rather than another
    // double click. A double click calls doubleClick instead of mouseDown.
    if (isDouble) {
        lastPressButton_ = 0;
        if (handlers_.doubleClick) handlers_.doubleClick(mouse);
        return;
    }
    // A single press records its button, time and place for comparison with the next press.
    lastPressButton_ = mouse.button;
    lastPressTime_ = event.timestamp;
    lastPressX_ = event.x;
    lastPressY_ = event.y;
    if (handlers_.mouseDown) handlers_.mouseDown(mouse);
}

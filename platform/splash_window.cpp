/*
 * Shows one RGBA picture in a borderless, centred SDL window by copying it onto the window's own
 * surface, without a rendering context of its own. open starts SDL's video subsystem and creates
 * the window; close undoes both, and the destructor and every new open call close first. repaint,
 * hide and close hold a KeptGlContext, so the context current on entry is current again on return.
 * snapshot reads that surface back.
 */
#include "platform/splash_window.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/platform_clock.h"
#include "platform/sdl_window.h"

namespace {

// SDL may draw a window's surface through a rendering context of its own and drop it when
// the window goes; this puts the caller's context (the main window's) back afterwards.
class KeptGlContext {
  public:
    // Records the window and context current at construction; a null context means nothing is
    // restored later.
    KeptGlContext() : window_(SDL_GL_GetCurrentWindow()), context_(SDL_GL_GetCurrentContext()) {}
    ~KeptGlContext() {
        // Restores only when the current context has changed, so a scope that left it alone costs
        // no SDL_GL_MakeCurrent call.
        if (context_ && SDL_GL_GetCurrentContext() != context_)
            SDL_GL_MakeCurrent(window_, context_);
    }
    KeptGlContext(const KeptGlContext&) = delete;
    KeptGlContext& operator=(const KeptGlContext&) = delete;

  private:
    SDL_Window* window_;
    SDL_GLContext context_;
};

}  // namespace

SplashWindow::~SplashWindow() {
    close();
}

bool SplashWindow::open(const std::string& caption, const RgbaImage& picture, std::string& error) {
    // Each successful SDL_InitSubSystem below is matched by exactly one SDL_QuitSubSystem in
    // close, guarded by sdlStarted_.
    close();
    ChooseSdlVideoDriver();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video could not start: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    picture_ = picture;
    window_ =
        SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         picture.width, picture.height, SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    if (!window_) {
        error = std::string("the loader window could not be created: ") + SDL_GetError();
        // sdlStarted_ is already true here, so close also quits the video subsystem started above.
        close();
        return false;
    }
    repaint();
    return true;
}

void SplashWindow::repaint() {
    if (!window_ || picture_.pixels.empty()) return;
    const KeptGlContext kept;
    SDL_PumpEvents();  // lets the window system map the window; events stay queued
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    // Wraps the stored pixels in place with a pitch of width*4 bytes, e.g. a 640-pixel-wide
    // picture gives 2560 bytes per row.
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(picture_.pixels.data(), picture_.width, picture_.height,
                                           32, picture_.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (target && source) {
        SDL_BlitSurface(source, nullptr, target, nullptr);
        SDL_UpdateWindowSurface(window_);
    }
    if (source) SDL_FreeSurface(source);
}

void SplashWindow::keepShowing(int milliseconds) {
    // The deadline is tested only after a repaint, so a call with 0 milliseconds still paints
    // once.
    const int64_t end = PlatformMillis() + milliseconds;
    for (;;) {
        repaint();
        if (QuitWaiting() || PlatformMillis() >= end) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void SplashWindow::hide() {
    const KeptGlContext kept;
    if (window_) SDL_HideWindow(window_);
}

bool SplashWindow::visible() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0;
}

void SplashWindow::close() {
    const KeptGlContext kept;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    sdlStarted_ = false;
}

bool SplashWindow::snapshot(RgbaImage& out) const {
    SDL_Surface* surface = window_ ? SDL_GetWindowSurface(window_) : nullptr;
    if (!surface) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    // Rows are copied one at a time because the converted surface's pitch may exceed width*4,
    // while out.pixels is packed with no gaps.
    out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(&out.pixels[static_cast<size_t>(y) * out.width * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(out.width) * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}

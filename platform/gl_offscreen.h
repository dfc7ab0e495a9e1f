#pragma once
// Offscreen OpenGL compatibility context (EGL, surfaceless Mesa, pbuffer) for tests,
// benchmarks and headless rendering. The same drawing code runs on it as on a window.
#include <cstdint>
#include <string>
#include <vector>

class OffscreenContext {
  public:
    OffscreenContext() = default;
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Creates the context with a width x height pbuffer and makes it current.
    // On failure returns false and error() names the step that failed.
    bool create(int width, int height);
    void destroy();
    bool makeCurrent();
    bool valid() const { return context_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& error() const { return error_; }

    // Reads the colour buffer as RGBA rows, top row first.
    std::vector<uint8_t> readPixels() const;

  private:
    void* display_ = nullptr;
    void* surface_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::string error_;
};

// Leaves no offscreen context current on this thread, so a window's context can be made
// current next (one thread cannot hold an EGL and a window-system context at once).
void ReleaseCurrentOffscreenContext();

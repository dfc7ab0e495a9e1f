#pragma once
// The one window of the tests and benchmarks: it keeps its geometry and switches in memory,
// draws into an offscreen OpenGL context, fires its timers from its message pass by the
// injectable monotonic clock as the real window does, handles a close request like a window
// close and keeps the frames it was asked to swap.
#include <GL/gl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl_offscreen.h"
#include "platform/png_image.h"
#include "platform/window.h"
#include "platform/window_timers.h"

class FakeWindow final : public Window {
  public:
    // No frame around the drawing area, so outer and client sizes agree.
    FakeWindow(int clientWidth = 0, int clientHeight = 0)
        : width_(clientWidth * kTwipsPerPixel), height_(clientHeight * kTwipsPerPixel) {}

    // Gives the window its own drawing surface of that size, current at once; the window
    // then keeps that size, as a screen window keeps its surface.
    bool create(int width, int height) {
        if (!context_.create(width, height)) return false;
        ownSurface_ = true;
        width_ = width * kTwipsPerPixel;
        height_ = height * kTwipsPerPixel;
        glViewport(0, 0, width, height);
        return true;
    }
    void requestClose() { closeRequested_ = true; }
    int swapCount() const { return swaps_; }
    // The frame as it was before its last swap.
    RgbaImage capture() const {
        return RgbaImage{context_.width(), context_.height(), context_.readPixels()};
    }
    void setCaptureOnSwap(bool on) { captureOnSwap_ = on; }
    const RgbaImage& lastFrame() const { return lastFrame_; }

    int top() const override { return top_; }
    int left() const override { return left_; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void setTop(int twips) override { top_ = twips; }
    void setLeft(int twips) override { left_ = twips; }
    void setWidth(int twips) override {
        if (!ownSurface_) width_ = twips;
    }
    void setHeight(int twips) override {
        if (!ownSurface_) height_ = twips;
    }
    int clientWidth() const override { return width_ / kTwipsPerPixel; }
    int clientHeight() const override { return height_ / kTwipsPerPixel; }
    int screenWidth() const override { return screenWidth_; }
    void moveToScreen(int widthPixels) { screenWidth_ = widthPixels * kTwipsPerPixel; }

    WindowState state() const override { return state_; }
    void setState(WindowState state) override {
        state_ = state;
        ++stateChanges;
    }
    std::string caption() const override { return caption_; }
    void setCaption(const std::string& text) override { caption_ = text; }
    bool sizingFrame() const override { return frame_; }
    void setSizingFrame(bool on) override { frame_ = on; }
    bool titleBar() const override { return title_; }
    void setTitleBar(bool on) override { title_ = on; }
    bool topmost() const override { return topmost_; }
    void setTopmost(bool on) override { topmost_ = on; }
    bool visible() const override { return visible_; }
    void show() override { visible_ = true; }
    void hide() override {
        visible_ = false;
        ++hides;
    }
    void bringToFront() override {}
    PointerShape pointer() const override { return pointer_; }
    void setPointer(PointerShape shape) override {
        pointer_ = shape;
        pointersSet_.push_back(shape);
    }
    // Every shape set so far, in order.
    const std::vector<PointerShape>& pointersSet() const { return pointersSet_; }
    void redraw() override {}

    WindowHandlers& handlers() override { return handlers_; }
    Timer& addTimer(const std::string& name, int interval, bool enabled,
                    std::function<void()> handler) override {
        return timers_.add(name, interval, enabled, std::move(handler));
    }
    Timer* timer(const std::string& name) override { return timers_.find(name); }
    void processPendingMessages() override {
        ++messagePasses;
        if (onMessagePass) onMessagePass();
        if (closeRequested_) {
            closeRequested_ = false;
            if (handlers_.close) handlers_.close();
        }
        timers_.fireDue();
    }
    void runMessagesFor(int milliseconds) override {
        waits.push_back(milliseconds);
        processPendingMessages();
    }

    void setClipboardText(const std::string& text) override { clipboard_ = text; }
    std::string clipboardText() const override { return clipboard_; }

    int choosePixelFormat(const PixelFormatRequest&) override { return hasPixelFormat ? 1 : 0; }
    // The window's own surface when it has one, else a new offscreen context of its size.
    std::unique_ptr<GlContext> createContext(std::string& error) override {
        if (!contextWorks) {
            error = "no driver for this window";
            return nullptr;
        }
        if (ownSurface_) return std::make_unique<SurfaceContext>(&context_);
        auto context = std::make_unique<OwnedContext>();
        if (!context->offscreen.create(clientWidth(), clientHeight())) {
            error = context->offscreen.error();
            return nullptr;
        }
        lastContext = &context->offscreen;
        return context;
    }
    void swapBuffers() override {
        glFinish();
        if (captureOnSwap_) lastFrame_ = capture();
        ++swaps_;
    }
    bool syncSwapsToRefresh() override {
        swapsSynced = true;
        return swapSyncWorks;
    }
    int refreshRate() const override { return refreshHz; }

    std::vector<int> waits;  // runMessagesFor calls, in milliseconds
    bool swapsSynced = false;
    bool swapSyncWorks = false;
    int refreshHz = 0;

    bool hasPixelFormat = true;
    bool contextWorks = true;
    int stateChanges = 0;
    int hides = 0;
    int messagePasses = 0;
    std::function<void()> onMessagePass;  // runs at the start of every message pass
    OffscreenContext* lastContext = nullptr;

  private:
    struct OwnedContext : GlContext {
        OffscreenContext offscreen;
        bool makeCurrent() override { return offscreen.makeCurrent(); }
    };
    struct SurfaceContext : GlContext {
        explicit SurfaceContext(OffscreenContext* c) : surface(c) {}
        OffscreenContext* surface;
        bool makeCurrent() override { return surface->makeCurrent(); }
    };

    OffscreenContext context_;
    bool ownSurface_ = false;
    int width_, height_;   // twips
    int screenWidth_ = 0;  // twips
    int top_ = 0, left_ = 0;
    WindowState state_ = WindowState::Normal;
    std::string caption_;
    bool frame_ = true, title_ = true, topmost_ = false, visible_ = false;
    bool closeRequested_ = false, captureOnSwap_ = false;
    PointerShape pointer_ = PointerShape::Arrow;
    std::vector<PointerShape> pointersSet_;
    WindowHandlers handlers_;
    WindowTimers timers_;
    std::string clipboard_;
    int swaps_ = 0;
    RgbaImage lastFrame_;
};

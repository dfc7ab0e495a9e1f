/*
 * Window for running the program without a screen. An offscreen OpenGL context sets the client
 * size in pixels, and the outer size is that size multiplied by kTwipsPerPixel. Timers are kept by
 * name and fired from processPendingMessages once the monotonic clock passes their interval; a
 * pending close is delivered there first, through the close handler. swapBuffers finishes GL,
 * counts the swap and, when enabled, keeps the frame. Most other setters only store a value for
 * tests to read or do nothing.
 */
#pragma once
// A main window without a screen for tests and benchmarks: an offscreen OpenGL context of
// a fixed size, timers fired from its message pass by the (injectable) monotonic clock, a
// close request handled like a window close, and the frames it was asked to swap.
#include <GL/gl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/clock.h"
#include "platform/gl_offscreen.h"
#include "platform/png_image.h"
#include "platform/window.h"

// Fires at most once per message pass. setInterval and setEnabled re-arm it, so the interval
// counts from the change. With interval 50 armed at 10.00 s, a pass at 10.04 does nothing and one
// at 10.06 fires and re-arms at 10.06.
class FakeTimer final : public Timer {
  public:
    FakeTimer(std::string name, int interval, bool enabled, std::function<void()> handler)
        : name_(std::move(name)), interval_(interval), handler_(std::move(handler)) {
        setEnabled(enabled);
    }
    const std::string& name() const override { return name_; }
    int interval() const override { return interval_; }
    bool enabled() const override { return enabled_; }
    void setInterval(int ms) override {
        interval_ = ms;
        armedAt_ = MonotonicSeconds();
    }
    void setEnabled(bool on) override {
        enabled_ = on;
        armedAt_ = MonotonicSeconds();
    }
    void setHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
    void fireWhenDue() {
        // The interval is in ms, hence the seconds × 1000. A timer without a handler is still
        // re-armed.
        if (enabled_ && (MonotonicSeconds() - armedAt_) * 1000 >= interval_) {
            // The timer re-arms from the firing time, not from the due time, so a late pass delays
            // later firings rather than catching up.
            armedAt_ = MonotonicSeconds();
            if (handler_) handler_();
        }
    }

  private:
    std::string name_;
    int interval_;
    bool enabled_ = false;
    double armedAt_ = 0;
    std::function<void()> handler_;
};

class FakeContext final : public GlContext {
  public:
    explicit FakeContext(OffscreenContext* c) : context_(c) {}
    bool makeCurrent() override { return context_->makeCurrent(); }

  private:
    OffscreenContext* context_;
};

class FakeWindow final : public Window {
  public:
    bool create(int width, int height) {
        // Returns false when the context cannot be made; otherwise the viewport covers the whole
        // offscreen surface.
        if (!context_.create(width, height)) return false;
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
    // The outer size is reported in twips and the client size in pixels; setWidth and setHeight
    // are ignored, so the size stays fixed.
    int width() const override { return context_.width() * kTwipsPerPixel; }
    int height() const override { return context_.height() * kTwipsPerPixel; }
    void setTop(int t) override { top_ = t; }
    void setLeft(int l) override { left_ = l; }
    void setWidth(int) override {}
    void setHeight(int) override {}
    int clientWidth() const override { return context_.width(); }
    int clientHeight() const override { return context_.height(); }
    WindowState state() const override { return state_; }
    void setState(WindowState s) override { state_ = s; }
    std::string caption() const override { return caption_; }
    void setCaption(const std::string& text) override { caption_ = text; }
    bool sizingFrame() const override { return true; }
    void setSizingFrame(bool) override {}
    bool titleBar() const override { return true; }
    void setTitleBar(bool) override {}
    bool topmost() const override { return false; }
    void setTopmost(bool) override {}
    bool visible() const override { return visible_; }
    void show() override { visible_ = true; }
    void hide() override { visible_ = false; }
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
        // An existing name returns the existing timer, and the new interval, enabled flag and
        // handler are ignored.
        auto& slot = timers_[name];
        if (!slot) slot = std::make_unique<FakeTimer>(name, interval, enabled, std::move(handler));
        return *slot;
    }
    Timer* timer(const std::string& name) override {
        auto it = timers_.find(name);
        return it == timers_.end() ? nullptr : it->second.get();
    }
    void processPendingMessages() override {
        // The flag is cleared before the handler runs, so a close asked for inside it is handled
        // on the next pass.
        if (closeRequested_) {
            closeRequested_ = false;
            if (handlers_.close) handlers_.close();
        }
        // std::map fires the due timers in name order.
        for (auto& [name, t] : timers_) t->fireWhenDue();
    }
    // The duration is ignored: this is a single pass.
    void runMessagesFor(int) override { processPendingMessages(); }
    void setClipboardText(const std::string& text) override { clipboard_ = text; }
    std::string clipboardText() const override { return clipboard_; }
    int choosePixelFormat(const PixelFormatRequest&) override { return 1; }
    // Every context returned wraps the one offscreen context, so the window must outlive them.
    std::unique_ptr<GlContext> createContext(std::string&) override {
        return std::make_unique<FakeContext>(&context_);
    }
    void swapBuffers() override {
        // glFinish makes readPixels see the finished drawing. swaps_ counts every swap, whether or
        // not a frame is captured.
        glFinish();
        if (captureOnSwap_) lastFrame_ = capture();
        ++swaps_;
    }

  private:
    OffscreenContext context_;
    WindowHandlers handlers_;
    std::map<std::string, std::unique_ptr<FakeTimer>> timers_;
    std::string caption_, clipboard_;
    WindowState state_ = WindowState::Normal;
    bool visible_ = false, closeRequested_ = false, captureOnSwap_ = false;
    PointerShape pointer_ = PointerShape::Arrow;
    std::vector<PointerShape> pointersSet_;
    int top_ = 0, left_ = 0, swaps_ = 0;
    RgbaImage lastFrame_;
};

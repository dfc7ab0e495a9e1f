#pragma once
// A window that keeps its geometry and switches in memory and draws into an offscreen
// context, for tests of code that works on the main window.
#include <map>
#include <memory>
#include <string>

#include "platform/gl_offscreen.h"
#include "platform/window.h"

class FakeTimer : public Timer {
  public:
    FakeTimer(std::string name, int interval, bool enabled, std::function<void()> handler)
        : name_(std::move(name)), interval_(interval), enabled_(enabled), handler_(handler) {}
    const std::string& name() const override { return name_; }
    int interval() const override { return interval_; }
    bool enabled() const override { return enabled_; }
    void setInterval(int ms) override { interval_ = ms; }
    void setEnabled(bool on) override { enabled_ = on; }
    void setHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
    void fire() {
        if (enabled_ && handler_) handler_();
    }

  private:
    std::string name_;
    int interval_;
    bool enabled_;
    std::function<void()> handler_;
};

class FakeWindow : public Window {
  public:
    // No frame around the drawing area, so outer and client sizes agree.
    FakeWindow(int clientWidth, int clientHeight)
        : width_(clientWidth * kTwipsPerPixel), height_(clientHeight * kTwipsPerPixel) {}

    int top() const override { return top_; }
    int left() const override { return left_; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void setTop(int twips) override { top_ = twips; }
    void setLeft(int twips) override { left_ = twips; }
    void setWidth(int twips) override { width_ = twips; }
    void setHeight(int twips) override { height_ = twips; }
    int clientWidth() const override { return width_ / kTwipsPerPixel; }
    int clientHeight() const override { return height_ / kTwipsPerPixel; }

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
    void setPointer(PointerShape shape) override { pointer_ = shape; }
    void redraw() override {}

    WindowHandlers& handlers() override { return handlers_; }
    Timer& addTimer(const std::string& name, int interval, bool enabled,
                    std::function<void()> handler) override {
        auto& slot = timers_[name];
        if (!slot) slot = std::make_unique<FakeTimer>(name, interval, enabled, handler);
        return *slot;
    }
    Timer* timer(const std::string& name) override {
        auto it = timers_.find(name);
        return it == timers_.end() ? nullptr : it->second.get();
    }
    void processPendingMessages() override { ++messagePasses; }
    void runMessagesFor(int) override { ++messagePasses; }

    void setClipboardText(const std::string& text) override { clipboard_ = text; }
    std::string clipboardText() const override { return clipboard_; }

    int choosePixelFormat(const PixelFormatRequest&) override { return hasPixelFormat ? 1 : 0; }
    std::unique_ptr<GlContext> createContext(std::string& error) override {
        if (!contextWorks) {
            error = "no driver for this window";
            return nullptr;
        }
        auto context = std::make_unique<OffscreenGlContext>();
        if (!context->offscreen.create(clientWidth(), clientHeight())) {
            error = context->offscreen.error();
            return nullptr;
        }
        lastContext = &context->offscreen;
        return context;
    }
    void swapBuffers() override {}

    bool hasPixelFormat = true;
    bool contextWorks = true;
    int stateChanges = 0;
    int hides = 0;
    int messagePasses = 0;
    OffscreenContext* lastContext = nullptr;

  private:
    struct OffscreenGlContext : GlContext {
        OffscreenContext offscreen;
        bool makeCurrent() override { return offscreen.makeCurrent(); }
    };

    int width_, height_;  // twips
    int top_ = 0, left_ = 0;
    WindowState state_ = WindowState::Normal;
    std::string caption_ = "lmfd";
    bool frame_ = true, title_ = true, topmost_ = false, visible_ = false;
    PointerShape pointer_ = PointerShape::Arrow;
    WindowHandlers handlers_;
    std::map<std::string, std::unique_ptr<FakeTimer>> timers_;
    std::string clipboard_;
};

#pragma once
// A window without a screen: an offscreen OpenGL context of a fixed size. The program runs
// on it headless, and tests and benchmarks draw whole frames on it.
#include <functional>
#include <string>

#include "app/frame_window.h"
#include "platform/gl_offscreen.h"
#include "platform/png_image.h"

class OffscreenWindow final : public FrameWindow {
  public:
    // Creates the context and makes it current; false with error() set when it cannot.
    bool Create(int width, int height);
    const std::string& error() const { return context_.error(); }

    // A close request is handled at the next message pass, as a window close would be.
    void RequestClose() { closeRequested_ = true; }
    // Called after every buffer swap (screenshots, frame counting).
    void SetSwapHandler(std::function<void()> handler) { onSwap_ = std::move(handler); }
    RgbaImage Capture() const;
    int SwapCount() const { return swaps_; }

    void ProcessMessages() override;
    void SwapBuffers() override;
    int ClientWidth() const override { return context_.width(); }
    int ClientHeight() const override { return context_.height(); }
    bool IsMaximised() const override { return state_ == 2; }
    bool IsMinimised() const override { return state_ == 1; }
    void Maximise() override { state_ = 2; }
    void ShowNormal() override { state_ = 0; }
    void Minimise() { state_ = 1; }
    void SetCaption(const std::string& caption) override { caption_ = caption; }
    const std::string& Caption() const { return caption_; }
    void GetRectTwips(int& top, int& left, int& width, int& height) const override;
    void SetRectTwips(int top, int left, int width, int height) override;
    void ReleaseContext() override { context_.destroy(); }

  private:
    OffscreenContext context_;
    std::function<void()> onSwap_;
    std::string caption_;
    bool closeRequested_ = false;
    int state_ = 0;
    int top_ = 0, left_ = 0;
    int swaps_ = 0;
};

/*
 * Implements the offscreen window. An offscreen GL context stands in for the screen, a close
 * request waits for the next message pass, and each swap finishes GL work and is counted. The
 * window's rectangle is reported in twips at 15 per pixel.
 */
#include "app/offscreen_window.h"

#include <GL/gl.h>

#include "app/shutdown.h"

bool OffscreenWindow::Create(int width, int height) {
    if (!context_.create(width, height)) return false;
    glViewport(0, 0, width, height);
    return true;
}

RgbaImage OffscreenWindow::Capture() const {
    RgbaImage image;
    image.width = context_.width();
    image.height = context_.height();
    image.pixels = context_.readPixels();
    return image;
}

void OffscreenWindow::ProcessMessages() {
    if (!closeRequested_) return;
    closeRequested_ = false;
    Form_Unload();
}

void OffscreenWindow::SwapBuffers() {
    glFinish();
    ++swaps_;
    if (onSwap_) onSwap_();
}

void OffscreenWindow::GetRectTwips(int& top, int& left, int& width, int& height) const {
    top = top_;
    left = left_;
    // At 15 twips per pixel, 1024 pixels give 15360.
    width = context_.width() * 15;
    height = context_.height() * 15;
}

// Only the position is kept; the context's size stays fixed.
void OffscreenWindow::SetRectTwips(int top, int left, int, int) {
    top_ = top;
    left_ = left;
}

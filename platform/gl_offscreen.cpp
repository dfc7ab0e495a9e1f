/*
 * Builds a headless OpenGL context on an EGL display with a pbuffer surface of the requested size,
 * preferring the surfaceless Mesa platform. create goes through display, initialisation,
 * configuration, surface, API binding and context in that order. Any failure after initialisation
 * tears everything down through destroy and leaves a message in error_. readPixels copies the
 * pbuffer back with the top row first. ReleaseCurrentOffscreenContext detaches whatever EGL
 * context is current on the calling thread.
 */
#include "platform/gl_offscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <cstring>

namespace {

// Asks for the surfaceless Mesa platform through the extension entry point when the driver exports
// it; otherwise, or when that display cannot be had, it uses the default display.
EGLDisplay openDisplay() {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
        EGLDisplay d =
            getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d != EGL_NO_DISPLAY) return d;
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

}  // namespace

OffscreenContext::~OffscreenContext() {
    destroy();
}

bool OffscreenContext::create(int width, int height) {
    // A second create first tears down the earlier context, so one object holds at most one
    // context; the size is kept even when creation then fails.
    destroy();
    width_ = width;
    height_ = height;
    EGLDisplay display = openDisplay();
    if (display == EGL_NO_DISPLAY) {
        error_ = "no EGL display";
        return false;
    }
    if (!eglInitialize(display, nullptr, nullptr)) {
        error_ = "eglInitialize failed";
        return false;
    }
    // display_ is set only after eglInitialize succeeds, so destroy terminates only an initialised
    // display.
    display_ = display;
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_ALPHA_SIZE,
                                    8,
                                    EGL_DEPTH_SIZE,
                                    24,
                                    EGL_STENCIL_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Only one configuration is asked for; a count below one means none offers 8-bit RGBA, 24-bit
    // depth and 8-bit stencil on a pbuffer.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
        error_ = "no EGL configuration with an OpenGL pbuffer";
        destroy();
        return false;
    }
    const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttribs);
    if (surface == EGL_NO_SURFACE) {
        error_ = "eglCreatePbufferSurface failed";
        destroy();
        return false;
    }
    surface_ = surface;
    // EGL's default API is OpenGL ES, so binding desktop OpenGL must come before eglCreateContext.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error_ = "eglBindAPI(EGL_OPENGL_API) failed";
        destroy();
        return false;
    }
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT) {
        error_ = "eglCreateContext failed";
        destroy();
        return false;
    }
    context_ = context;
    if (!makeCurrent()) {
        error_ = "eglMakeCurrent failed";
        destroy();
        return false;
    }
    glViewport(0, 0, width, height);
    return true;
}

bool OffscreenContext::makeCurrent() {
    if (!context_) return false;
    return eglMakeCurrent(display_, surface_, surface_, context_) == EGL_TRUE;
}

void OffscreenContext::destroy() {
    if (display_) {
        // The context is unbound from the thread before it and the surface are destroyed, then the
        // display is terminated.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context_) eglDestroyContext(display_, context_);
        if (surface_) eglDestroySurface(display_, surface_);
        eglTerminate(display_);
    }
    // Clearing all three handles makes valid() false and a repeated destroy a no-op.
    display_ = surface_ = context_ = nullptr;
}

std::vector<uint8_t> OffscreenContext::readPixels() const {
    // The buffer is sized before the context check, so without a context the caller still gets
    // width x height zeroed pixels; for 4 x 2 that is 32 bytes.
    std::vector<uint8_t> rows(static_cast<size_t>(width_) * height_ * 4);
    if (!context_) return rows;
    // glFinish makes the read wait until all queued drawing has landed in the pbuffer.
    glFinish();
    // Rows are packed without padding, so they match the stride used below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> bottomUp(rows.size());
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const size_t stride = static_cast<size_t>(width_) * 4;
    // OpenGL's row 0 is the bottom one; with height 3, output row 0 takes source row 2 and output
    // row 2 takes source row 0.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&rows[y * stride], &bottomUp[(height_ - 1 - y) * stride], stride);
    return rows;
}

void ReleaseCurrentOffscreenContext() {
    // With nothing current there is nothing to release.
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) return;
    eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

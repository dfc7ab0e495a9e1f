/*
 * Prefers a current EGL context, falling back to SDL's current context.
 */
#include "platform/gl_context.h"

#include <EGL/egl.h>
#include <SDL.h>

const void* CurrentGlContext() {
    if (EGLContext egl = eglGetCurrentContext(); egl != EGL_NO_CONTEXT) return egl;
    return SDL_GL_GetCurrentContext();
}

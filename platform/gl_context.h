#pragma once
// Which OpenGL context is current, so that objects made in one context are not used in
// another.

// An identity of the current context (EGL or SDL's); null when none is current.
const void* CurrentGlContext();

#pragma once
// The main window's OpenGL rendering context: its creation and fixed state, the square
// viewport, the driver report "opengl.txt" and the error-flag reset.
#include <GL/gl.h>

#include <string>

class Window;

// Gives the window its pixel format and palette and makes a new rendering context current
// (Program.hGLRC). A context that cannot be created ends the program, naming the failure.
void CreateRenderingContext(Window& window);
// With the context current: writes "opengl.txt", sets the fixed drawing state, builds the
// unit disc and the glyph lists (which ask for the static lists) and sets the viewport.
void SetupRenderingState();
// Keeps the viewport square, as large as the window's larger side, anchored bottom-left.
void Form_Resize();
// Writes "opengl.txt" in the current folder; false (and a log line) when it cannot.
bool getOpenGLInfo();
// The driver string up to its first zero byte, at most 1000 characters.
std::string myglGetString(GLenum name);
// Resets the OpenGL error flag.
void checkError();
// Makes no context current and deletes the rendering context (shutdown).
void ReleaseRenderingContext();

#pragma once
// The main window's OpenGL rendering context: set-up at start, the square viewport,
// the driver report "opengl.txt" and the error-flag reset.
#include <GL/gl.h>

#include <string>

// Turns the main window (Program.MainWindow) into the drawing surface and runs the
// start-up to the main cycle. A context that cannot be created ends the program.
void SetupOpengl();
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

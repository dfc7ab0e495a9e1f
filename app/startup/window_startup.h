#pragma once
// Start-up of the main window: open it, make it the program's main window, set up
// OpenGL on it (which writes "opengl.txt") and show a first line of text.
#include <memory>
#include <string>

#include "platform/sdl_window.h"

// Returns the open window, or null with the reason in error. The caller keeps the
// window for the program's life.
std::unique_ptr<SdlWindow> StartMainWindow(const std::string& caption, const std::string& text,
                                           std::string& error);

// Draws one line of Windows-1252 text in the main face at the top left of the window,
// into the back buffer.
void DrawTextLine(const std::string& text);

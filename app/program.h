#pragma once
// The display program from start to end: start-up, rendering set-up, main cycle, exit code.
#include <string>

#include "app/startup.h"

class OffscreenWindow;

// Options of a run from the command line: the log stem from the program file, the link
// library beside the program file, the arguments after the program name.
StartupOptions OptionsFromCommandLine(int argc, char** argv);

// Makes an offscreen window the program's window with the base projection, marks the
// rendering context ready and builds the static lists. False with a message when it cannot.
bool SetupOffscreenFrame(OffscreenWindow& window, int width, int height);

// Runs the program; returns its exit code (1 when start-up refused to run).
int RunLmfd(const StartupOptions& options, OffscreenWindow& window);

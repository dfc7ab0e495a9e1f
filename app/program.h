#pragma once
// The display program from start to end: start-up, rendering set-up, main cycle, exit code.
#include <string>

#include "app/startup/startup.h"

class Window;

// Options of a run from the command line: the log named after the program file, the link
// library beside the program file, the arguments after the program name.
StartupOptions OptionsFromCommandLine(int argc, char** argv);
// The same from the running program's file as the system names it (empty when unknown: the
// program name argv[0] stands in).
StartupOptions OptionsFromProgramFile(const std::string& programFile, int argc, char** argv);

// Makes window the program's main window: close and resize handlers, the frame and status
// timers, and the calls core makes into the window.
void AttachMainWindow(Window& window);

// Runs the program in window (created hidden); returns its exit code, 1 when start-up
// refused to run.
int RunLmfd(const StartupOptions& options, Window& window);

#pragma once
// The clean-up program: after a pause it deletes the suite's data files in its current
// folder, puts a delivered update in place of its program when asked, and can start a given
// program. A delivered update replaces a program only when it passes the checks of
// platform/trusted_file.h.
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

struct CleanerActions {
    // Waits the given seconds on a monotonic clock.
    std::function<void(double)> pause;
    // Starts a program from its argument vector (no shell); the result is ignored.
    std::function<void(const std::vector<std::string>&)> start;
    // Starts the program held open as the descriptor with the argument vector (no shell).
    std::function<void(int, const std::vector<std::string>&)> startFile;
    // Writes a line to the cleaner's log.
    std::function<void(const std::string&)> log;
    // The user an update file must belong to: the one running the cleaner.
    uid_t runningUser = geteuid();
};

// The data files deleted in order.
const std::vector<std::string>& CleanerDeletionList();
// Runs the cleaner with its argument text (the command line after the program name).
void RunCleaner(const std::string& argument, const CleanerActions& actions);
// Splits a command line at blanks into an argument vector; double quotes group words.
std::vector<std::string> SplitCommandLine(const std::string& text);

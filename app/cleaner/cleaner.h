#pragma once
// The clean-up program: after a pause it deletes the suite's data files in its current
// folder, puts a delivered update in place of its program when asked, and can start a given
// program. The deletions follow no link (platform/link_safe_folder.h). A delivered update
// replaces a program only when it is whole (platform/update_watch.h). The old program keeps
// the second name "<name>.old" until the new one has run for UpdateWatch::kTrialSeconds; a new
// one that cannot start or ends sooner gives the name back to the old one, which is started.
// An install that did not finish leaves "<name>.old" as the last program that ran, and the
// next install keeps it as the program as it was. One install runs at a time in the folder
// (platform/install_lock.h): a second one is refused and starts nothing. Programs are started
// from the files checked, by descriptor, never by name. Every step refused or failed is logged.
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

struct CleanerActions {
    // Waits the given seconds on a monotonic clock.
    std::function<void(double)> pause;
    // Seconds on that monotonic clock: it times how long an update has stood unchanged.
    std::function<double()> now;
    // Starts a program from its argument vector (no shell); false when it could not start.
    std::function<bool(const std::vector<std::string>&)> start;
    // Starts the program held open as the descriptor with the argument vector (no shell);
    // returns the process id, or 0 with the reason in the string.
    std::function<int(int, const std::vector<std::string>&, std::string&)> startFile;
    // True when the process of that id has ended, with how in the string; does not wait.
    std::function<bool(int, std::string&)> ended;
    // Writes a line to the cleaner's log.
    std::function<void(const std::string&)> log;
    // The user an update file must belong to: the one running the cleaner.
    uid_t runningUser = geteuid();
};

// The data files deleted in order, "terrain/" naming the terrain folder.
const std::vector<std::string>& CleanerDeletionList();
// Runs the cleaner with its argument text (the command line after the program name). Returns
// the program's exit status: 0, or 1 when a step was refused or failed.
int RunCleaner(const std::string& argument, const CleanerActions& actions);
// Splits a command line at blanks into an argument vector; double quotes group words.
std::vector<std::string> SplitCommandLine(const std::string& text);

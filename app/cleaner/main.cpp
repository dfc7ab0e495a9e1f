// cleaner: started by lmfd at its exit; see cleaner.h.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/cleaner/cleaner.h"
#include "platform/process.h"

int main(int argc, char** argv) {
    std::string argument;
    // Joins the arguments with single blanks into the one text that RunCleaner lowercases and, for
    // a copy command, splits again at blanks.
    for (int i = 1; i < argc; ++i) argument += (i > 1 ? " " : "") + std::string(argv[i]);
    CleanerActions actions;
    actions.pause = [](double seconds) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    };
    // steady_clock is monotonic, as CleanerActions::now requires, so a change of the time of day
    // cannot shorten or stretch how long an update is seen unchanged.
    actions.now = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    actions.start = [](const std::vector<std::string>& command) {
        // A process id of 0 from Start counts as a failure to start.
        return Processes().Start(command) != 0;
    };
    actions.startFile = [](int fd, const std::vector<std::string>& command, std::string& why) {
        return Processes().StartFile(fd, command, why);
    };
    actions.ended = [](int pid, std::string& how) { return Processes().HasEnded(pid, how); };
    actions.log = [](const std::string& line) {
        // Log lines go to standard error with a "cleaner: " prefix.
        std::fprintf(stderr, "cleaner: %s\n", line.c_str());
    };
    // RunCleaner's 0 or 1 becomes the exit status.
    return RunCleaner(argument, actions);
}

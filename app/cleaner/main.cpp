// cleaner: started by lmfd at its exit; see cleaner.h.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/cleaner/cleaner.h"
#include "platform/process.h"

int main(int argc, char** argv) {
    std::string argument;
    for (int i = 1; i < argc; ++i) argument += (i > 1 ? " " : "") + std::string(argv[i]);
    CleanerActions actions;
    actions.pause = [](double seconds) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    };
    actions.start = [](const std::vector<std::string>& command) { Processes().Start(command); };
    actions.startFile = [](int fd, const std::vector<std::string>& command) {
        Processes().StartFile(fd, command);
    };
    actions.log = [](const std::string& line) {
        std::fprintf(stderr, "cleaner: %s\n", line.c_str());
    };
    RunCleaner(argument, actions);
    return 0;
}

// cleaner: started by lmfd at its exit; see cleaner.h.
#include <spawn.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/cleaner/cleaner.h"

extern char** environ;

int main(int argc, char** argv) {
    std::string argument;
    for (int i = 1; i < argc; ++i) argument += (i > 1 ? " " : "") + std::string(argv[i]);
    CleanerActions actions;
    actions.pause = [](double seconds) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    };
    actions.start = [](const std::vector<std::string>& command) {
        std::vector<char*> args;
        for (const std::string& a : command) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        pid_t pid = 0;
        posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    };
    RunCleaner(argument, actions);
    return 0;
}

#include "platform/process.h"

#include <spawn.h>

extern char** environ;

namespace {

ProcessControl systemControl;
ProcessControl* current = &systemControl;

}  // namespace

int ProcessControl::Start(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return 0;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return 0;
    return static_cast<int>(pid);
}

bool ProcessControl::RequestPowerOff() {
    return Start({"systemctl", "poweroff"}) != 0;
}

ProcessControl& Processes() {
    return *current;
}

void SetProcessControl(ProcessControl* control) {
    current = control ? control : &systemControl;
}

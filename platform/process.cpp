#include "platform/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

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

int ProcessControl::StartFile(int fd, const std::vector<std::string>& argv) {
    if (fd < 0 || argv.empty()) return 0;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The child reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return 0;
    const pid_t pid = fork();
    if (pid == 0) {
        fexecve(fd, args.data(), environ);
        // A script is read by its interpreter through /dev/fd, so its descriptor must stay
        // open across the exec.
        if (errno == ENOENT && fcntl(fd, F_SETFD, 0) == 0) fexecve(fd, args.data(), environ);
        const int error = errno;
        (void)!write(report[1], &error, sizeof error);
        _exit(127);
    }
    close(report[1]);
    int error = 0;
    ssize_t n;
    do {
        n = read(report[0], &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    close(report[0]);
    if (pid < 0) return 0;
    if (n > 0) {
        waitpid(pid, nullptr, 0);
        return 0;
    }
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

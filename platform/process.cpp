/*
 * Starts programs without a shell, either by name through posix_spawnp or from an open file
 * descriptor through fork and fexecve, and checks started processes for their end without
 * blocking. One ProcessControl pointer selects the system implementation or a replacement, and
 * Processes() returns whichever is current. KeepsRunningFor works only through the clock, pause
 * and end-check functions it is given, so it can sit on top of any ProcessControl.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

extern char** environ;

namespace {

ProcessControl systemControl;
// current starts at the system control, and SetProcessControl maps nullptr back to it, so current
// is never null.
ProcessControl* current = &systemControl;

// A script is read by its interpreter through /dev/fd, so its descriptor must stay open
// across the exec; a program's must not leak into it.
bool IsScript(int fd) {
    char start[2] = {};
    return pread(fd, start, sizeof start, 0) == 2 && start[0] == '#' && start[1] == '!';
}

}  // namespace

int ProcessControl::Start(const std::vector<std::string>& argv) {
    // An empty argument list or an empty program name gives 0, the same as a failed spawn.
    if (argv.empty() || argv[0].empty()) return 0;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return 0;
    return static_cast<int>(pid);
}

int ProcessControl::StartFile(int fd, const std::vector<std::string>& argv, std::string& why) {
    if (fd < 0 || argv.empty()) {
        why = "no program file";
        return 0;
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const bool script = IsScript(fd);
    // The child reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    // O_CLOEXEC is what closes the child's write end on a successful exec, so the parent's read
    // then gets 0 bytes.
    if (pipe2(report, O_CLOEXEC) != 0) {
        why = std::strerror(errno);
        return 0;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // For a script, the descriptor's close-on-exec flag is cleared so the interpreter can open
        // it through /dev/fd. If clearing fails, the exec is skipped and the fcntl error is
        // reported.
        if (!script || fcntl(fd, F_SETFD, 0) == 0) fexecve(fd, args.data(), environ);
        const int error = errno;
        (void)!write(report[1], &error, sizeof error);
        // _exit leaves the parent's atexit handlers and its copied stdio buffers untouched in the
        // child.
        _exit(127);
    }
    // errno is saved at once because close and read below can change it before a fork failure is
    // reported.
    const int forkError = errno;
    // The parent's copy of the write end must go so the read ends when the child's copy closes.
    // When fork failed, the read sees end of file at once.
    close(report[1]);
    int error = 0;
    ssize_t n;
    do {
        n = read(report[0], &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    close(report[0]);
    if (pid < 0) {
        why = std::strerror(forkError);
        return 0;
    }
    if (n > 0) {
        // A child whose exec failed has already exited with 127; waiting reaps it.
        waitpid(pid, nullptr, 0);
        why = std::strerror(error);
        return 0;
    }
    return static_cast<int>(pid);
}

bool ProcessControl::HasEnded(int pid, std::string& how) {
    int status = 0;
    pid_t got;
    do {
        got = waitpid(pid, &status, WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got == 0) return false;
    if (got < 0) {
        how = std::string("it cannot be followed: ") + std::strerror(errno);
    } else if (WIFSIGNALED(status)) {
        how = "it was ended by signal " + std::to_string(WTERMSIG(status)) + " (" +
              strsignal(WTERMSIG(status)) + ")";
    } else {
        how = "it ended with exit status " + std::to_string(WEXITSTATUS(status));
    }
    return true;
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

bool KeepsRunningFor(double seconds, const std::function<double()>& now,
                     const std::function<void(double)>& pause,
                     const std::function<bool(std::string&)>& ended, std::string& how) {
    const double start = now();
    bool gone = false;
    // Checks every 0.25 s until the time is up, about 20 checks for 5 s. One more check after the
    // loop catches an end that falls right at the deadline.
    while (!gone && now() - start < seconds) {
        gone = ended(how);
        if (!gone) pause(0.25);
    }
    if (!gone) gone = ended(how);
    if (gone)
        how = "ended within " + std::to_string(std::lround(seconds)) + " s of its start: " + how;
    return !gone;
}

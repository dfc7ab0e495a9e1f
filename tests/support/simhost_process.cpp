/*
 * Starts the simhost program as a child process with its own runtime folder in the environment,
 * then treats it as ready once a Unix sequenced-packet socket named after its window class accepts
 * a connection. The only shared state is pid_, which holds -1 whenever no child is owned. stop,
 * limitDescriptors and cpuSeconds check pid_ before acting. Every path in start that loses the
 * child resets pid_, and the destructor calls stop so a started child is terminated and reaped.
 */
#include "support/simhost_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

// Probes readiness by connecting and closing at once; it returns false for a path too long for
// sun_path, a failed socket call or a refused connect.
bool Accepts(const std::string& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Using >= keeps at least one zero byte after the copied path in the zero-initialised address.
    if (path.size() >= sizeof addr.sun_path) return false;
    path.copy(addr.sun_path, path.size());
    int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
}

}  // namespace

SimhostProcess::~SimhostProcess() {
    stop();
}

bool SimhostProcess::start(const std::string& binDir, const std::string& runtimeDir,
                           const std::vector<std::string>& args, std::string* error) {
    std::string program = binDir + "/simhost";
    std::string windowClass = "FS98MAIN";
    // When "--class" appears more than once, the last value wins; a trailing "--class" with no
    // value is ignored and "FS98MAIN" stays.
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--class") windowClass = args[i + 1];
    }
    // The runtime folder goes first, and any inherited LUMENFOLD_RUNTIME_DIR is dropped, so the
    // child sees exactly one value for it.
    std::vector<std::string> env{"LUMENFOLD_RUNTIME_DIR=" + runtimeDir};
    for (char** e = environ; *e; ++e) {
        if (std::string(*e).rfind("LUMENFOLD_RUNTIME_DIR=", 0) != 0) env.push_back(*e);
    }
    // argv and envp point into program, args and env, which all outlive the posix_spawn call
    // below.
    std::vector<char*> argv{program.data()}, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    // Its start-up line would only clutter the output of the caller.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        pid_ = -1;
        if (error) *error = "cannot start " + program;
        return false;
    }
    std::string socket = runtimeDir + "/" + windowClass;
    // Ready as soon as its socket accepts; the limit only allows for a busy machine.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (Accepts(socket)) return true;
        int status;
        // A WNOHANG result equal to pid_ means the child already exited; it is reaped here, so
        // stop must not signal that pid later.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            if (error) *error = program + " ended at start";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // On timeout the child is still running, so stop terminates and reaps it before reporting.
    stop();
    if (error) *error = program + " did not open " + socket;
    return false;
}

// Calling it again is harmless, because pid_ is reset. A child ended by the SIGTERM itself gives
// -1, since WIFEXITED is false for a signal death.
int SimhostProcess::stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    pid_t r = waitpid(pid_, &status, 0);
    pid_ = -1;
    return r > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool SimhostProcess::limitDescriptors(int count) {
    // The soft and hard limits are both set to count, on the child rather than this process.
    rlimit limit{static_cast<rlim_t>(count), static_cast<rlim_t>(count)};
    return pid_ > 0 && prlimit(pid_, RLIMIT_NOFILE, &limit, nullptr) == 0;
}

double SimhostProcess::cpuSeconds() const {
    // With pid_ at -1 the stream does not open, and the check below returns -1.
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string line;
    if (pid_ <= 0 || !std::getline(in, line)) return -1;
    // Fields after the command name in parentheses; utime and stime are the 14th and 15th.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    // The ticks are divided by ticks per second; for example, 180 user plus 70 system ticks at 100
    // per second gives 2.5 seconds.
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/*
 * Helpers for tests that run other processes: starting a program in a folder with its own
 * environment and error file, waiting for it to exit or for a condition while it runs, watching a
 * folder for changes, and acting as another user. Adopter makes this process the subreaper, so
 * orphaned descendants become its children, and it kills and reaps them when destroyed. LockHolder
 * and RunAsUser fork a child that switches user, and the parent talks to it only over pipes.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

extern char** environ;

// The child changes into folder, sends standard output to /dev/null and truncates errFile (mode
// 0600) for standard error. argv[0] is used as a path, not looked up in PATH, and an empty env
// lets the child inherit this environment; -1 means the spawn failed.
pid_t StartIn(const std::vector<std::string>& argv, const std::string& folder,
              const std::string& errFile, const std::vector<std::string>& env) {
    CStrings args(argv), envp(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.get(),
                               env.empty() ? environ : envp.get());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

std::vector<std::string> ProgramEnvironment(const std::string& runtimeDir,
                                            const std::string& videoDriver) {
    const std::string suppressions =
        std::string(LUMENFOLD_SOURCE_DIR) + "/scripts/lsan-suppressions.txt";
    // Sanitizer options are added only when the caller set none; otherwise the caller's own
    // settings pass through the copy below.
    std::vector<std::string> env{"LUMENFOLD_RUNTIME_DIR=" + runtimeDir};
    if (!videoDriver.empty()) env.push_back("SDL_VIDEODRIVER=" + videoDriver);
    if (!std::getenv("ASAN_OPTIONS"))
        env.push_back("ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0");
    if (!std::getenv("LSAN_OPTIONS"))
        env.push_back("LSAN_OPTIONS=suppressions=" + suppressions + ":print_suppressions=0");
    // Inherited runtime directory and video driver entries are dropped so each name appears once;
    // with an empty videoDriver the child gets no SDL_VIDEODRIVER at all.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("LUMENFOLD_RUNTIME_DIR=", 0) != 0 &&
            entry.rfind("SDL_VIDEODRIVER=", 0) != 0)
            env.push_back(entry);
    }
    return env;
}

int WaitForExit(pid_t pid, int limitMs, long* maxRssKb) {
    // A pidfd becomes readable when the process ends; if it cannot be opened or the limit passes
    // first, the child is killed, so the wait4 below does not hang.
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    pollfd ended{fd, POLLIN, 0};
    if (fd < 0 || poll(&ended, 1, limitMs) != 1) kill(pid, SIGKILL);
    if (fd >= 0) close(fd);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return -1;
    if (maxRssKb) *maxRssKb = usage.ru_maxrss;
    // Returns the exit status, or -1 when the child died by a signal (including the kill above) or
    // was not reaped; ru_maxrss is in kilobytes.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool WaitWhileRunning(pid_t pid, int limitMs, const std::function<bool()>& done) {
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) return false;
    bool held = false;
    // Checks done() every 100 ms while the child lives; a child that ends, or a failing poll,
    // stops the loop, so true means done() held while it still ran. The limit counts poll slices,
    // not time spent in done().
    for (int waited = 0; !held && waited < limitMs; waited += 100) {
        pollfd ended{fd, POLLIN, 0};
        if (poll(&ended, 1, 100) != 0) break;  // the child ended
        held = done();
    }
    close(fd);
    return held;
}

bool WaitUntilFolderChanges(const std::string& folder, const std::function<bool()>& condition,
                            int limitMs) {
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Without inotify the condition is checked once; with it, the first check follows the watch,
    // so no change between check and poll is missed.
    if (fd < 0) return condition();
    inotify_add_watch(fd, folder.c_str(), IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_MOVED_TO);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    bool held = condition();
    while (!held) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        pollfd changed{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&changed, 1, static_cast<int>(left.count())) != 1) break;
        char events[4096];
        // The descriptor is non-blocking, so this drains the pending events and stops when none
        // remain.
        while (read(fd, events, sizeof events) > 0) {
        }
        held = condition();
    }
    close(fd);
    return held;
}

Adopter::Adopter() {
    // As subreaper, descendants orphaned by their parents are reparented here, where children()
    // can find them.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
}

Adopter::~Adopter() {
    // Every child of this process is killed and reaped, not only adopted ones.
    for (pid_t pid : children()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    prctl(PR_SET_CHILD_SUBREAPER, 0);
}

std::vector<pid_t> Adopter::children() const {
    namespace fs = std::filesystem;
    std::vector<pid_t> found;
    std::error_code ec;
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (entry.find_first_not_of("0123456789") != std::string::npos) continue;
        // "<pid> (<command name>) <state> <parent id> ..."; the name may hold blanks.
        std::ifstream in(it->path() / "stat");
        const std::string stat((std::istreambuf_iterator<char>(in)), {});
        // Fields are read after the last ')' because the name may itself contain ')'.
        const size_t close = stat.rfind(')');
        char state = 0;
        int parent = 0;
        if (close == std::string::npos ||
            sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) != 2 || parent != getpid())
            continue;
        found.push_back(std::stoi(entry));
    }
    return found;
}

namespace {

bool BecomeUser(uid_t uid) {
    if (uid == geteuid()) return true;
    // Supplementary groups are dropped first, and the group id (set to the same number as uid)
    // goes before the user id, because once the user id is dropped the process may no longer
    // change groups.
    return setgroups(0, nullptr) == 0 && setgid(uid) == 0 && setuid(uid) == 0;
}

}  // namespace

// The child takes an exclusive flock as the given user, reports on the ready pipe, then blocks on
// the keep pipe until the parent closes it. If fork fails, pid_ stays -1, no report is read and
// holds_ is false.
LockHolder::LockHolder(const std::string& path, uid_t uid) {
    int ready[2], keep[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return;
    if (pipe2(keep, O_CLOEXEC) != 0) {
        close(ready[0]);
        close(ready[1]);
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        close(ready[0]);
        close(keep[1]);
        const int fd = BecomeUser(uid) ? open(path.c_str(), O_RDONLY | O_CREAT, 0600) : -1;
        const char held = fd >= 0 && flock(fd, LOCK_EX) == 0 ? 1 : 0;
        if (write(ready[1], &held, 1) != 1) _exit(1);
        char c;
        // read gives end of file once keep_ is closed; only interrupted reads are retried.
        while (read(keep[0], &c, 1) < 0 && errno == EINTR) {
        }
        _exit(0);
    }
    close(ready[1]);
    close(keep[0]);
    keep_ = keep[1];
    char held = 0;
    // A child that exits before writing gives end of file, leaving held at 0.
    while (pid_ > 0 && read(ready[0], &held, 1) < 0 && errno == EINTR) {
    }
    close(ready[0]);
    holds_ = held == 1;
}

void LockHolder::release() {
    // Closing keep_ lets the child exit, which drops its lock; waiting for it means the lock is
    // free once this returns. Both fields are reset, so a second call does nothing more.
    if (keep_ >= 0) close(keep_);
    keep_ = -1;
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    pid_ = -1;
    holds_ = false;
}

LockHolder::~LockHolder() {
    release();
}

// The child's result comes back over a pipe read until end of file. A child that cannot switch
// user exits without writing, so the result is empty, as it is when the pipe or fork fails.
std::string RunAsUser(uid_t uid, const std::function<std::string()>& work) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        if (!BecomeUser(uid)) _exit(1);
        const std::string text = work();
        for (size_t done = 0; done < text.size();) {
            const ssize_t n = write(out[1], text.data() + done, text.size() - done);
            if (n <= 0) _exit(1);
            done += static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(out[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; pid > 0 && (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    return text;
}

// The built lmfd as a user runs it: in a copy of the program folder, in a process of its own
// against the simhost program, with the window system's offscreen driver. The companion's
// quit command ends it with status 0. In the sanitizer build the leak check runs as the
// program ends, with the options scripts/test.sh gives, so any leak that the suppressions do
// not name fails the test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/simhost_process.h"
#include "support/temp_dir.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The environment of this test with the runtime folder, the offscreen driver and, where the
// caller gave none, the leak-check options of the sanitizer run.
std::vector<std::string> ProgramEnvironment(const std::string& runtimeDir) {
    const std::string suppressions =
        std::string(LUMENFOLD_SOURCE_DIR) + "/scripts/lsan-suppressions.txt";
    std::vector<std::string> env{"LUMENFOLD_RUNTIME_DIR=" + runtimeDir,
                                 "SDL_VIDEODRIVER=offscreen"};
    if (!std::getenv("ASAN_OPTIONS"))
        env.push_back("ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0");
    if (!std::getenv("LSAN_OPTIONS"))
        env.push_back("LSAN_OPTIONS=suppressions=" + suppressions + ":print_suppressions=0");
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("LUMENFOLD_RUNTIME_DIR=", 0) != 0 &&
            entry.rfind("SDL_VIDEODRIVER=", 0) != 0)
            env.push_back(entry);
    }
    return env;
}

// Starts program in folder with its standard error going to errFile; -1 when it cannot.
pid_t Start(const std::string& program, const std::string& folder, const std::string& errFile,
            std::vector<std::string> env) {
    std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr}, envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// The exit status of the child once it ends; -1 when it ends otherwise, or is still running
// after the limit (it is then killed). The limit only ends a run that hangs.
int WaitForExit(pid_t pid, int limitMs) {
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    pollfd ended{fd, POLLIN, 0};
    if (fd < 0 || poll(&ended, 1, limitMs) != 1) kill(pid, SIGKILL);
    if (fd >= 0) close(fd);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(E2eProgramProcess, QuitByTheCompanionEndsWithStatusZeroAndNoLeak) {
    TempDir dir;
    const fs::path prog = dir.path() / "prog", runtime = dir.path() / "run";
    fs::copy(LUMENFOLD_BIN_DIR, prog, fs::copy_options::recursive);
    fs::create_directory(runtime);
    // A parked aircraft, a second of its data, then the companion's quit command.
    const std::string script = dir.write(
        "quit.txt", "set 0564 4 5278703\nset 02BC 4 32000\nwait 1000\nset 542E 2 61594\n");
    SimhostProcess simhost;
    std::string error;
    ASSERT_TRUE(simhost.start(LUMENFOLD_BIN_DIR, runtime.string(), {"--script", script}, &error))
        << error;

    const std::string errFile = (dir.path() / "lmfd.err").string();
    const pid_t lmfd = Start((prog / "lmfd").string(), prog.string(), errFile,
                             ProgramEnvironment(runtime.string()));
    ASSERT_GT(lmfd, 0);
    const int status = WaitForExit(lmfd, 300000);
    const std::string err = dir.read("lmfd.err");
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(err.find("LeakSanitizer"), std::string::npos) << err;
    EXPECT_NE(dir.read("prog/lmfd.log").find("quit by the remote command word"), std::string::npos);
}

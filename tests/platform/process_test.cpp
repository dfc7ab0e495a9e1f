/*
 * Tests starting programs through Processes(). Arguments pass without a shell, and a program held
 * open by descriptor runs even after its name is replaced. A failed start gives process id 0 and a
 * reason, and an ended program is described in words. While a FakeProcesses object lives, it takes
 * the place of Processes().
 */
#include "platform/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/descriptor.h"
#include "platform/fake_processes.h"
#include "support/small_program.h"
#include "support/temp_dir.h"

namespace {

int ExitCode(int pid) {
    int status = 0;
    // Reaps the child. -1 stands for no process (Start gives 0), a failed wait or an end by
    // signal, so only a normal exit yields a status.
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// Shell characters in an argument reach the program as they are: no shell sees them.
TEST(Processes, ArgumentsReachTheProgramUnchanged) {
    auto dir =
        std::filesystem::temp_directory_path() / ("lmfd_process_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // Under a shell, the space, the semicolon and $( ) would split the name or start a second
    // command. The folder must end up holding this one entry only.
    std::string name = (dir / "a b;touch c$(x)").string();
    EXPECT_EQ(ExitCode(Processes().Start({"touch", name})), 0);
    EXPECT_TRUE(std::filesystem::exists(name));
    EXPECT_FALSE(std::filesystem::exists(dir / "c"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    std::filesystem::remove_all(dir);
}

TEST(Processes, AProgramThatCannotStartGivesNoProcess) {
    // Process id 0 means nothing started: a name not on the search path, a missing relative path,
    // no arguments at all, or an empty name.
    EXPECT_EQ(Processes().Start({"lmfd-no-such-program"}), 0);
    EXPECT_EQ(Processes().Start({"./lmfd-no-such-program"}), 0);
    EXPECT_EQ(Processes().Start({}), 0);
    EXPECT_EQ(Processes().Start({""}), 0);
}

// The program held open runs, not whatever its name points at by the time it starts.
TEST(Processes, AProgramStartedByDescriptorIsTheOneHeldOpen) {
    auto dir = std::filesystem::temp_directory_path() / ("lmfd_fd_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto write = [&](const char* name, const char* text) {
        // Each script writes its word into the file named by its first argument.
        std::ofstream(dir / name) << "#!/bin/sh\necho " << text << " > \"$1\"\n";
        std::filesystem::permissions(dir / name, std::filesystem::perms::owner_all);
    };
    write("program", "held");
    write("other", "other");
    const int fd = open((dir / "program").c_str(), O_RDONLY | O_CLOEXEC);
    // The descriptor still reaches the held script, while the name now leads to the other one.
    std::filesystem::rename(dir / "other", dir / "program");
    const std::string out = (dir / "out").string();
    std::string why;
    EXPECT_EQ(ExitCode(Processes().StartFile(fd, {"program", out}, why)), 0);
    std::ifstream in(out);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "held");
    close(fd);
    EXPECT_EQ(Processes().StartFile(-1, {"program"}, why), 0);
    std::filesystem::remove_all(dir);
}

namespace {

// Waits until the process has ended without collecting it, so HasEnded finds it ended.
void AwaitEnd(int pid) {
    siginfo_t info{};
    // WNOWAIT leaves the child unreaped, so its status is still there for HasEnded.
    waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
}

}  // namespace

// What a started program did is told in words: still running, its exit status, the signal
// that ended it, or why it could not start at all.
TEST(Processes, AStartedProgramTellsHowItEndedOrWhyItDidNotStart) {
    TempDir dir;
    const auto held = [&](const std::string& name, const std::string& content) {
        const std::string path = dir.write(name, content);
        chmod(path.c_str(), 0700);
        // Each file is made executable by its owner (0700) and opened read-only with
        // close-on-exec, then owned by a Descriptor.
        return Descriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    };
    std::string how;
    const int sleeper = Processes().Start({"sleep", "600"});
    ASSERT_NE(sleeper, 0);
    EXPECT_FALSE(Processes().HasEnded(sleeper, how));
    kill(sleeper, SIGTERM);
    AwaitEnd(sleeper);
    EXPECT_TRUE(Processes().HasEnded(sleeper, how));
    EXPECT_EQ(how, "it was ended by signal 15 (Terminated)");

    const int done = Processes().Start({"sh", "-c", "exit 3"});
    AwaitEnd(done);
    EXPECT_TRUE(Processes().HasEnded(done, how));
    EXPECT_EQ(how, "it ended with exit status 3");

    std::string why;
    const Descriptor crashing = held("crashing", SmallProgram());
    const int crashed = Processes().StartFile(crashing.get(), {"crashing"}, why);
    ASSERT_NE(crashed, 0) << why;
    AwaitEnd(crashed);
    EXPECT_TRUE(Processes().HasEnded(crashed, how));
    // Only the opening words are checked, since the test does not pin which signal ends it.
    EXPECT_EQ(how.rfind("it was ended by signal", 0), 0u) << how;

    const Descriptor noLoader = held("no-loader", SmallProgramWithLoader("/lib/ld-lmfd-missing"));
    // The loader path written into the file does not exist, so the start fails and why carries the
    // system's text for that error.
    EXPECT_EQ(Processes().StartFile(noLoader.get(), {"no-loader"}, why), 0);
    EXPECT_EQ(why, "No such file or directory");
}

TEST(Processes, AFakeStandsInWhileItLives) {
    {
        FakeProcesses fake;
        EXPECT_EQ(&Processes(), &fake);
        EXPECT_TRUE(Processes().RequestPowerOff());
        EXPECT_EQ(fake.powerOffRequests, 1);
    }
    // With the fake gone, the real processes run again: true exits with status 0.
    EXPECT_EQ(ExitCode(Processes().Start({"true"})), 0);
}

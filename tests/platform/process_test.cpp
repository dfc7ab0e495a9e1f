#include "platform/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/fake_processes.h"

namespace {

int ExitCode(int pid) {
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// Shell characters in an argument reach the program as they are: no shell sees them.
TEST(Processes, ArgumentsReachTheProgramUnchanged) {
    auto dir =
        std::filesystem::temp_directory_path() / ("lmfd_process_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string name = (dir / "a b;touch c$(x)").string();
    EXPECT_EQ(ExitCode(Processes().Start({"touch", name})), 0);
    EXPECT_TRUE(std::filesystem::exists(name));
    EXPECT_FALSE(std::filesystem::exists(dir / "c"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    std::filesystem::remove_all(dir);
}

TEST(Processes, AProgramThatCannotStartGivesNoProcess) {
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
        std::ofstream(dir / name) << "#!/bin/sh\necho " << text << " > \"$1\"\n";
        std::filesystem::permissions(dir / name, std::filesystem::perms::owner_all);
    };
    write("program", "held");
    write("other", "other");
    const int fd = open((dir / "program").c_str(), O_RDONLY | O_CLOEXEC);
    std::filesystem::rename(dir / "other", dir / "program");
    const std::string out = (dir / "out").string();
    EXPECT_EQ(ExitCode(Processes().StartFile(fd, {"program", out})), 0);
    std::ifstream in(out);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "held");
    close(fd);
    EXPECT_EQ(Processes().StartFile(-1, {"program"}), 0);
    std::filesystem::remove_all(dir);
}

TEST(Processes, AFakeStandsInWhileItLives) {
    {
        FakeProcesses fake;
        EXPECT_EQ(&Processes(), &fake);
        EXPECT_TRUE(Processes().RequestPowerOff());
        EXPECT_EQ(fake.powerOffRequests, 1);
    }
    EXPECT_EQ(ExitCode(Processes().Start({"true"})), 0);
}

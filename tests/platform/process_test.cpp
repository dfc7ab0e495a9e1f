#include "platform/process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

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

TEST(Processes, AFakeStandsInWhileItLives) {
    {
        FakeProcesses fake;
        EXPECT_EQ(&Processes(), &fake);
        EXPECT_TRUE(Processes().RequestPowerOff());
        EXPECT_EQ(fake.powerOffRequests, 1);
    }
    EXPECT_EQ(ExitCode(Processes().Start({"true"})), 0);
}

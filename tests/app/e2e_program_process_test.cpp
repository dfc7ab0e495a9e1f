// The built lmfd as a user runs it: in a copy of the program folder, in a process of its own
// against the simhost program, with the window system's offscreen driver. The companion's
// quit command ends it with status 0. In the sanitizer build the leak check runs as the
// program ends, with the options scripts/test.sh gives, so any leak that the suppressions do
// not name fails the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/child_process.h"
#include "support/simhost_process.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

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
    const pid_t lmfd = StartIn({(prog / "lmfd").string()}, prog.string(), errFile,
                               ProgramEnvironment(runtime.string()));
    ASSERT_GT(lmfd, 0);
    const int status = WaitForExit(lmfd, 300000);
    const std::string err = dir.read("lmfd.err");
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(err.find("LeakSanitizer"), std::string::npos) << err;
    EXPECT_NE(dir.read("prog/lmfd.log").find("quit by the remote command word"), std::string::npos);
}

// Installs as users meet them: the built cleaner and lmfd in processes of their own, in a
// program folder of their own, installing stand-ins for a program that keeps running (the
// user's display) and one that crashes 3 s after its start. Every wait is for an event: a
// process's exit or a stand-in's start noted in "started.txt".
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLimitMs = 120000;  // only ends a run that hangs

const std::string& Display() {
    static const std::string bytes = FileText(LUMENFOLD_TESTS_DIR "/stand_in_display");
    return bytes;
}

const std::string& Crashing() {
    static const std::string bytes = FileText(LUMENFOLD_TESTS_DIR "/stand_in_crashing");
    return bytes;
}

void Put(const fs::path& path, const std::string& bytes, mode_t mode) {
    std::ofstream(path, std::ios::binary) << bytes;
    chmod(path.c_str(), mode);
}

// The ids of the stand-ins of a kind started in folder, in the order they started.
std::vector<pid_t> Started(const fs::path& folder, const std::string& kind) {
    std::istringstream lines(FileText(folder / "started.txt"));
    std::vector<pid_t> ids;
    std::string k;
    pid_t pid;
    while (lines >> k >> pid)
        if (k == kind) ids.push_back(pid);
    return ids;
}

// True while the process runs: it exists and has not ended (a zombie has).
bool Runs(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), {});
    const size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

// A program folder with the built cleaner, the user's program as "lmfd" and a crashing
// update as "lmfd.upd".
class CleanerFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::copy_file(LUMENFOLD_BIN_DIR "/cleaner", folder() / "cleaner");
        Put(folder() / "lmfd", Display(), 0755);
        Put(folder() / "lmfd.upd", Crashing(), 0644);
    }
    const fs::path& folder() const { return dir_.path(); }
    pid_t StartCleaner(const std::string& err) {
        return StartIn({(folder() / "cleaner").string(), "lmfdupd"}, folder().string(),
                       (folder() / err).string());
    }
    std::string Err(const std::string& name) const { return FileText(folder() / name); }
    // The programs the cleaners left running, once the cleaners have ended: each was started
    // by then, so each is there.
    std::vector<pid_t> LeftRunning() const {
        std::vector<pid_t> ids = adopter_.children();
        ids.erase(std::remove_if(ids.begin(), ids.end(), [](pid_t id) { return !Runs(id); }),
                  ids.end());
        return ids;
    }
    // True once those programs have noted their start as displays.
    bool AreDisplays(const std::vector<pid_t>& ids) const {
        return WaitUntilFolderChanges(
            folder().string(), [&] { return Started(folder(), "display") == ids; }, kLimitMs);
    }

    TempDir dir_;
    Adopter adopter_;  // the programs the cleaners start, once the cleaners have ended
};

}  // namespace

using E2eCleanerInstall = CleanerFolder;

// Two cleaners at once: one install runs, the other is refused and starts nothing. The
// crashing update gives the name back to the user's program, which alone runs.
TEST_F(E2eCleanerInstall, TwoAtOnceWithACrashingUpdateLeaveTheUsersProgramAndOneDisplay) {
    const pid_t first = StartCleaner("first.err");
    const pid_t second = StartCleaner("second.err");
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_EQ(WaitForExit(first, kLimitMs), 1);
    EXPECT_EQ(WaitForExit(second, kLimitMs), 1);
    const std::string err = Err("first.err") + Err("second.err");

    EXPECT_TRUE(FileText(folder() / "lmfd") == Display()) << err;
    EXPECT_TRUE(FileText(folder() / "lmfd.upd") == Crashing());
    EXPECT_FALSE(fs::exists(folder() / "lmfd.old"));
    EXPECT_EQ(Started(folder(), "crashing").size(), 1u) << err;
    const std::vector<pid_t> running = LeftRunning();
    EXPECT_EQ(running.size(), 1u) << err;
    EXPECT_TRUE(AreDisplays(running));
    EXPECT_NE(err.find("cleaner: update lmfd.upd not taken: another install is running in this "
                       "folder"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("cleaner: update lmfd.upd kept: lmfd is the program as it was again, and "
                       "it is started"),
              std::string::npos)
        << err;
}

// A cleaner ended during the watch of the new program leaves that program under the name and
// the user's as "lmfd.old". The next install keeps "lmfd.old" as the program as it was: with
// the update crashing again, the user's program is back under its name and runs.
TEST_F(E2eCleanerInstall, AnInstallEndedDuringItsWatchLeavesTheLastProgramThatRanForTheNext) {
    const pid_t ended = StartCleaner("ended.err");
    ASSERT_GT(ended, 0);
    ASSERT_TRUE(WaitUntilFolderChanges(
        folder().string(), [&] { return !Started(folder(), "crashing").empty(); }, kLimitMs));
    kill(ended, SIGKILL);
    WaitForExit(ended, kLimitMs);
    ASSERT_TRUE(FileText(folder() / "lmfd") == Crashing());
    ASSERT_TRUE(FileText(folder() / "lmfd.old") == Display());

    const pid_t next = StartCleaner("next.err");
    ASSERT_GT(next, 0);
    EXPECT_EQ(WaitForExit(next, kLimitMs), 1);
    const std::string err = Err("next.err");
    EXPECT_TRUE(FileText(folder() / "lmfd") == Display()) << err;
    EXPECT_FALSE(fs::exists(folder() / "lmfd.old"));
    EXPECT_TRUE(FileText(folder() / "lmfd.upd") == Crashing());
    const std::vector<pid_t> running = LeftRunning();
    EXPECT_EQ(running.size(), 1u) << err;
    EXPECT_TRUE(AreDisplays(running));
    EXPECT_NE(err.find("cleaner: lmfd.old, left by an install that did not finish, is kept as the "
                       "program as it was"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("lmfd is the program as it was again, and it is started"), std::string::npos)
        << err;
}

// lmfd asked to end (SIGTERM, as a window close or a key) while it watches its update copy
// hands over without the cleaner: the copy alone is left running, with the data files of the
// suite that the cleaner would delete under it.
TEST(E2eSelfUpdateProcess, AQuitDuringTheWatchOfTheUpdateCopyStartsNoCleanerUnderIt) {
    TempDir dir;
    Adopter adopter;  // what lmfd leaves running
    const fs::path prog = dir.path() / "prog", runtime = dir.path() / "run";
    fs::copy(LUMENFOLD_BIN_DIR, prog, fs::copy_options::recursive);
    fs::create_directory(runtime);
    const std::vector<std::string> dataFiles = {"qocdu.dat", "lumvex.dat", "qoped.dat"};
    for (const std::string& name : dataFiles) Put(prog / name, "the companion's", 0644);
    Put(prog / "lmfd.update", Display(), 0644);

    const pid_t lmfd =
        StartIn({(prog / "lmfd").string()}, prog.string(), (dir.path() / "lmfd.err").string(),
                ProgramEnvironment(runtime.string()));
    ASSERT_GT(lmfd, 0);
    ASSERT_TRUE(WaitUntilFolderChanges(
        prog.string(), [&] { return !Started(prog, "display").empty(); }, kLimitMs))
        << dir.read("lmfd.err");
    kill(lmfd, SIGTERM);
    EXPECT_EQ(WaitForExit(lmfd, kLimitMs), 0) << dir.read("lmfd.err");

    const pid_t copy = Started(prog, "display").front();
    EXPECT_EQ(adopter.children(), std::vector<pid_t>{copy});
    EXPECT_TRUE(Runs(copy));
    for (const std::string& name : dataFiles) EXPECT_TRUE(fs::exists(prog / name)) << name;
    const std::string log = FileText(prog / "lmfd.log");
    EXPECT_NE(log.find("quit noted: the program ends once the update copy is watched"),
              std::string::npos)
        << log;
}

// A program folder every user may write, where another user holds install.lock: the cleaner
// leaves the update alone, starts nothing, and says whose lock it is rather than blaming an
// install.
TEST_F(E2eCleanerInstall, AStrangersLockIsNamedAndNoInstallOfTheUserIsBlamed) {
    if (geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
    fs::permissions(folder(), fs::perms::all | fs::perms::sticky_bit);
    LockHolder stranger((folder() / "install.lock").string(), 65534);
    ASSERT_TRUE(stranger.holds());
    const pid_t cleaner = StartCleaner("cleaner.err");
    ASSERT_GT(cleaner, 0);
    EXPECT_EQ(WaitForExit(cleaner, kLimitMs), 1);
    const std::string err = Err("cleaner.err");

    EXPECT_TRUE(FileText(folder() / "lmfd") == Display()) << err;
    EXPECT_TRUE(FileText(folder() / "lmfd.upd") == Crashing());
    EXPECT_TRUE(Started(folder(), "display").empty()) << err;
    EXPECT_TRUE(Started(folder(), "crashing").empty()) << err;
    const passwd* user = getpwuid(65534);
    const std::string name = user ? "user " + std::string(user->pw_name) : "user id 65534";
    EXPECT_NE(err.find("cleaner: update lmfd.upd not taken: install.lock is held by a program of " +
                       name + ", and belongs to " + name +
                       "; no install of this user is running in this folder"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("another install"), std::string::npos) << err;
}

#include "platform/trusted_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class TrustedFileTest : public ::testing::Test {
  protected:
    std::string Make(const std::string& name, mode_t mode) {
        const std::string path = dir_.write(name, "program");
        chmod(path.c_str(), mode);
        return path;
    }
    mode_t Mode(const std::string& name) const {
        struct stat st {};
        stat((dir_.path() / name).c_str(), &st);
        return st.st_mode & 07777;
    }
    TempDir dir_;
};

}  // namespace

TEST_F(TrustedFileTest, AcceptsOnlyARegularFileOfItsOwnerThatNobodyElseMayWrite) {
    struct Case {
        const char* what;
        mode_t mode;
        uid_t ownerOffset;  // the running user differs from the file's owner by this
        bool accepted;
        const char* reason;
    };
    const Case cases[] = {
        {"owner only", 0600, 0, true, ""},
        {"readable by all", 0644, 0, true, ""},
        {"group may write", 0664, 0, false, "its group may write to it"},
        {"others may write", 0646, 0, false, "others may write to it"},
        {"another user's", 0644, 1, false, "belongs to user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Make("update", c.mode);
        std::string reason;
        TrustedFile file = TrustedFile::Open(path, geteuid() + c.ownerOffset, reason);
        EXPECT_EQ(file.isOpen(), c.accepted);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
}

TEST_F(TrustedFileTest, RefusesLinksFoldersAndPipes) {
    const std::string target = Make("real", 0644);
    fs::create_symlink(target, dir_.path() / "link");
    fs::create_directory(dir_.path() / "folder");
    mkfifo((dir_.path() / "pipe").c_str(), 0600);
    for (const char* name : {"link", "folder", "pipe", "missing"}) {
        SCOPED_TRACE(name);
        std::string reason;
        EXPECT_FALSE(TrustedFile::Open(dir_.path() / name, geteuid(), reason).isOpen());
        EXPECT_FALSE(reason.empty());
    }
}

TEST_F(TrustedFileTest, FollowsItsFileThroughARenameAndNoticesASwap) {
    const std::string path = Make("update", 0644);
    std::string reason;
    TrustedFile file = TrustedFile::Open(path, geteuid(), reason);
    ASSERT_TRUE(file.isOpen());
    const std::string copy = (dir_.path() / "copy").string();
    fs::rename(path, copy);
    EXPECT_TRUE(file.isAt(copy));
    fs::remove(copy);
    Make("copy", 0644);
    EXPECT_FALSE(file.isAt(copy));
}

TEST_F(TrustedFileTest, InstallsACopyWithTheReplacedModeAndLeavesTheCheckedFileAlone) {
    const std::string path = Make("update", 04644);
    const std::string program = dir_.write("program", "old");
    chmod(program.c_str(), 04775);
    const std::string victim = dir_.write("victim", "victim");
    fs::create_symlink(victim, program + ".new");  // planted where a copy might be made
    std::string reason;
    TrustedFile file = TrustedFile::Open(path, geteuid(), reason);
    for (OldFile old : {OldFile::Replace, OldFile::KeepAsOld}) {
        TrustedFile copy = file.installAs(program, ModeInPlaceOf(program), old, reason);
        ASSERT_TRUE(copy.isOpen()) << reason;
        EXPECT_TRUE(copy.isAt(program));
        EXPECT_EQ(dir_.read("program"), "program");
        EXPECT_EQ(copy.mode(), 0755u);  // set-user-id and group write dropped
        copy.dropOld();
    }
    EXPECT_EQ(dir_.read("victim"), "victim");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 04644u);
    // Nothing is left beside it: no old file, no folder the copy was made in.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"program", "program.new", "update", "victim"}));
}

// The replaced program gets its second name before the copy takes its name, so at every step
// of the install the name holds a whole program; it can be put back in one rename, or let go.
TEST_F(TrustedFileTest, AKeptProgramHasASecondNameBeforeTheCopyTakesItsNameAndCanBePutBack) {
    struct HookGuard {
        ~HookGuard() { SetInstallStepHook(nullptr); }
    } guard;
    const std::string program = (dir_.path() / "program").string();
    std::string reason;
    const TrustedFile file = TrustedFile::Open(Make("update", 0644), geteuid(), reason);
    std::vector<std::string> seen;
    SetInstallStepHook([&] { seen.push_back(dir_.read("program")); });
    for (bool putBack : {true, false}) {
        SCOPED_TRACE(putBack);
        seen.clear();
        chmod(dir_.write("program", "old").c_str(), 0750);
        TrustedFile copy =
            file.installAs(program, ModeInPlaceOf(program), OldFile::KeepAsOld, reason);
        ASSERT_TRUE(copy.isOpen()) << reason;
        EXPECT_EQ(seen, (std::vector<std::string>{"old", "old", "old"}));
        EXPECT_EQ(dir_.read("program"), "program");
        EXPECT_EQ(dir_.read("program.old"), "old");
        if (putBack) {
            EXPECT_TRUE(copy.putBackOld(reason)) << reason;
            EXPECT_EQ(dir_.read("program"), "old");
            EXPECT_EQ(Mode("program"), 0750u);
            EXPECT_FALSE(copy.putBackOld(reason));
        } else {
            copy.dropOld();
            EXPECT_EQ(dir_.read("program"), "program");
        }
        EXPECT_FALSE(fs::exists(program + ".old"));
    }

    // A second name left by an install that did not finish holds the program as it was: it is
    // kept as it is, and the program under the name, which never finished its watch, goes.
    for (bool putBack : {true, false}) {
        SCOPED_TRACE(putBack);
        seen.clear();
        dir_.write("program", "unfinished");
        chmod(dir_.write("program.old", "old").c_str(), 0750);
        EXPECT_EQ(ProgramAsItWas(program), program + ".old");
        TrustedFile copy =
            file.installAs(program, ModeInPlaceOf(program), OldFile::KeepAsOld, reason);
        ASSERT_TRUE(copy.isOpen()) << reason;
        EXPECT_EQ(seen, std::vector<std::string>{"unfinished"});
        EXPECT_EQ(dir_.read("program"), "program");
        EXPECT_EQ(dir_.read("program.old"), "old");
        if (putBack) {
            EXPECT_TRUE(copy.putBackOld(reason)) << reason;
            EXPECT_EQ(dir_.read("program"), "old");
            EXPECT_EQ(Mode("program"), 0750u);
        } else {
            copy.dropOld();
            EXPECT_EQ(dir_.read("program"), "program");
        }
        EXPECT_FALSE(fs::exists(program + ".old"));
        EXPECT_EQ(ProgramAsItWas(program), program);
    }

    // Nothing to keep: nothing to put back.
    fs::remove(program);
    TrustedFile copy = file.installAs(program, 0755, OldFile::KeepAsOld, reason);
    ASSERT_TRUE(copy.isOpen()) << reason;
    EXPECT_FALSE(fs::exists(program + ".old"));
    EXPECT_FALSE(copy.putBackOld(reason));
    EXPECT_EQ(reason, "no program was kept");
}

// A second name that cannot be replaced (a folder here, another user's file in a shared
// folder) fails the install before the name is touched.
TEST_F(TrustedFileTest, AnInstallThatCannotKeepTheOldProgramLeavesItAlone) {
    dir_.write("program", "old");
    dir_.write("program.old/inside", "his");
    std::string reason;
    const TrustedFile file = TrustedFile::Open(Make("update", 0644), geteuid(), reason);
    const std::string program = (dir_.path() / "program").string();
    EXPECT_FALSE(file.installAs(program, 0755, OldFile::KeepAsOld, reason).isOpen());
    EXPECT_NE(reason.find("cannot keep program as program.old"), std::string::npos) << reason;
    EXPECT_EQ(dir_.read("program"), "old");
    EXPECT_EQ(dir_.read("program.old/inside"), "his");
    struct stat st {};
    ASSERT_EQ(stat(program.c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, 1u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 3);
}

TEST_F(TrustedFileTest, ModeInPlaceIsTheReplacedFilesNeverWiderThan0755) {
    const std::pair<mode_t, mode_t> cases[] = {{0755, 0755},  {0750, 0750}, {0777, 0755},
                                               {04755, 0755}, {0644, 0744}, {0500, 0700}};
    for (const auto& [mode, expected] : cases) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(ModeInPlaceOf(Make("program", mode)), expected);
    }
    fs::create_directory(dir_.path() / "folder");
    EXPECT_EQ(ModeInPlaceOf((dir_.path() / "folder").string()), 0700u);
    EXPECT_EQ(ModeInPlaceOf((dir_.path() / "missing").string()), 0700u);
}

// A failed install leaves the name as it was, a folder in the way included, and nothing beside it.
TEST_F(TrustedFileTest, AFailedInstallLeavesTheNameAsItWas) {
    const std::string path = Make("update", 0644);
    std::string reason;
    TrustedFile file = TrustedFile::Open(path, geteuid(), reason);
    const std::string program = (dir_.path() / "program").string();
    dir_.write("program/inside", "kept");  // a folder cannot be replaced by a file
    EXPECT_FALSE(file.installAs(program, 0755, OldFile::KeepAsOld, reason).isOpen());
    EXPECT_NE(reason.find("cannot rename the copy"), std::string::npos) << reason;
    EXPECT_EQ(dir_.read("program/inside"), "kept");
    EXPECT_FALSE(fs::exists(program + ".old"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 2);
    // The program as it was, left by an install that did not finish, stays.
    chmod(dir_.write("program.old", "old").c_str(), 0755);
    EXPECT_FALSE(file.installAs(program, 0755, OldFile::KeepAsOld, reason).isOpen());
    EXPECT_EQ(dir_.read("program.old"), "old");
    fs::remove(program + ".old");
    EXPECT_FALSE(file.installAs((dir_.path() / "no-folder" / "program").string(), 0755,
                                OldFile::Replace, reason)
                     .isOpen());
}

TEST_F(TrustedFileTest, RefusesAFileWithASecondName) {
    const std::string path = Make("update", 0644);
    fs::create_hard_link(path, dir_.path() / "second");
    std::string reason;
    EXPECT_FALSE(TrustedFile::Open(path, geteuid(), reason).isOpen());
    EXPECT_EQ(reason, "it has 2 names (hard links)");
}

#include "platform/trusted_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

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

TEST_F(TrustedFileTest, InstallsAPrivateCopyInOneRenameAndLeavesTheCheckedFileAlone) {
    const std::string path = Make("update", 04644);
    const std::string program = dir_.write("program", "old");
    const std::string victim = dir_.write("victim", "victim");
    fs::create_symlink(victim, program + ".new");  // planted where the copy is made
    std::string reason;
    TrustedFile file = TrustedFile::Open(path, geteuid(), reason);
    const TrustedFile copy = file.installAs(program, reason);
    ASSERT_TRUE(copy.isOpen()) << reason;
    EXPECT_TRUE(copy.isAt(program));
    EXPECT_EQ(dir_.read("program"), "program");
    EXPECT_EQ(dir_.read("victim"), "victim");
    struct stat st {};
    ASSERT_EQ(stat(program.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 04644u);
    EXPECT_FALSE(fs::exists(program + ".new"));
    EXPECT_FALSE(file.installAs((dir_.path() / "no-folder" / "program").string(), reason).isOpen());
}

TEST_F(TrustedFileTest, RefusesAFileWithASecondName) {
    const std::string path = Make("update", 0644);
    fs::create_hard_link(path, dir_.path() / "second");
    std::string reason;
    EXPECT_FALSE(TrustedFile::Open(path, geteuid(), reason).isOpen());
    EXPECT_EQ(reason, "it has 2 names (hard links)");
}

#include "platform/install_lock.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

// One holder at a time; the lock goes with its holder. A link planted under the lock's name is
// refused and leads nowhere.
TEST(InstallLock, OneHolderAtATimeAndNoLinkFollowed) {
    TempDir dir;
    const std::string folder = dir.path().string();
    std::string why;
    std::optional<InstallLock> first = InstallLock::Take(folder, why);
    ASSERT_TRUE(first->held()) << why;
    EXPECT_FALSE(InstallLock::Take(folder, why).held());
    EXPECT_EQ(why, "another install is running in this folder (it holds install.lock)");
    first.reset();
    EXPECT_TRUE(InstallLock::Take(folder, why).held());

    TempDir other;
    fs::remove(dir.path() / "install.lock");
    fs::create_symlink(other.path() / "made-there", dir.path() / "install.lock");
    EXPECT_FALSE(InstallLock::Take(folder, why).held());
    EXPECT_EQ(why, "install.lock cannot be opened: it is a symbolic link");
    EXPECT_FALSE(fs::exists(other.path() / "made-there"));
}

namespace {

std::string UserName(uid_t uid) {
    const passwd* entry = getpwuid(uid);
    return entry ? "user " + std::string(entry->pw_name) : "user id " + std::to_string(uid);
}

}  // namespace

// In a folder every user may write, a lock file another user made and holds blocks this
// user's installs without any of them running: the refusal names that user and blames no
// install. Our own install holding another user's file is still an install of ours.
TEST(InstallLock, AStrangersLockInASharedFolderNamesItsUserAndBlamesNoInstall) {
    if (geteuid() != 0) GTEST_SKIP() << "acting as other users needs root";
    const uid_t stranger = 65534, other = 65533;
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all | fs::perms::sticky_bit);
    const std::string folder = dir.path().string();
    const std::string owner = UserName(stranger);
    std::string why;
    {
        LockHolder holder(folder + "/install.lock", stranger);
        ASSERT_TRUE(holder.holds());
        EXPECT_FALSE(InstallLock::Take(folder, why).held());
        EXPECT_EQ(why, "install.lock is held by a program of " + owner + ", and belongs to " +
                           owner + "; no install of this user is running in this folder");
    }
    // A third user cannot open the stranger's file at all.
    EXPECT_EQ(RunAsUser(other,
                        [&] {
                            std::string reason;
                            InstallLock::Take(folder, reason);
                            return reason;
                        }),
              "install.lock cannot be opened: Permission denied; it belongs to " + owner +
                  ", and no install of this user is running in this folder");

    const InstallLock ours = InstallLock::Take(folder, why);
    ASSERT_TRUE(ours.held()) << why;
    EXPECT_FALSE(InstallLock::Take(folder, why).held());
    EXPECT_EQ(why, "another install is running in this folder (it holds install.lock)");
}

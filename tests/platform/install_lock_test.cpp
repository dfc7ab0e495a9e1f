#include "platform/install_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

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

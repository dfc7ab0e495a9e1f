#include "platform/install_lock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

// "user bob" for a uid with a name, else "user id 1234".
std::string UserText(uid_t uid) {
    passwd entry{};
    passwd* found = nullptr;
    char buffer[1024];
    if (getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return "user " + std::string(found->pw_name);
    return "user id " + std::to_string(uid);
}

// The user of the process that holds a whole-file lock on the file, from the system's lock
// table; nothing when it cannot be told (a holder in another namespace, a network lock).
std::optional<uid_t> HolderOf(const struct stat& file) {
    std::ifstream table("/proc/locks");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string number, kind, advisory, mode, pid, id;
        if (!(fields >> number >> kind >> advisory >> mode >> pid >> id) || kind != "FLOCK")
            continue;
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        if (std::sscanf(id.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3 ||
            inode != file.st_ino || makedev(major, minor) != file.st_dev)
            continue;
        struct stat process {};
        if (stat(("/proc/" + pid).c_str(), &process) == 0) return process.st_uid;
    }
    return std::nullopt;
}

}  // namespace

InstallLock InstallLock::Take(const std::string& folder, std::string& reason) {
    InstallLock lock;
    const std::string path = folder + "/" + kFileName;
    // O_NOFOLLOW refuses a link; O_NONBLOCK keeps a planted pipe from blocking the open. The
    // descriptor is closed at exec, so a program started meanwhile never holds the lock.
    Descriptor fd(
        open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    const int openError = errno;
    // A lock file of another user (a shared folder) blocks the installs of this one without
    // any of them running: the refusal names its owner rather than blaming an install.
    struct stat st {};
    const bool seen = (fd.isOpen() ? fstat(fd.get(), &st) : lstat(path.c_str(), &st)) == 0;
    const std::string owner = seen && st.st_uid != geteuid() ? UserText(st.st_uid) : "";
    const std::string strangers =
        "; it belongs to " + owner + ", and no install of this user is running in this folder";
    if (!fd.isOpen()) {
        reason = std::string(kFileName) + " cannot be opened: " +
                 (openError == ELOOP ? "it is a symbolic link" : std::strerror(openError)) +
                 (owner.empty() ? "" : strangers);
        return lock;
    }
    int result;
    do {
        result = flock(fd.get(), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int lockError = errno;
        // The holder's user decides: another user's file may still be held by our own install.
        const std::optional<uid_t> holder = HolderOf(st);
        const bool ours = holder ? *holder == geteuid() : owner.empty();
        if (lockError != EWOULDBLOCK)
            reason = std::string(kFileName) + " cannot be locked: " + std::strerror(lockError) +
                     (owner.empty() ? "" : strangers);
        else if (ours)
            reason = "another install is running in this folder (it holds " +
                     std::string(kFileName) + ")";
        else
            reason = std::string(kFileName) + " is held" +
                     (holder ? " by a program of " + UserText(*holder) : "") +
                     (owner.empty() ? "" : ", and belongs to " + owner) +
                     "; no install of this user is running in this folder";
        return lock;
    }
    lock.fd_ = std::move(fd);
    return lock;
}

#include "platform/install_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>

InstallLock InstallLock::Take(const std::string& folder, std::string& reason) {
    InstallLock lock;
    const std::string path = folder + "/" + kFileName;
    // O_NOFOLLOW refuses a link; O_NONBLOCK keeps a planted pipe from blocking the open. The
    // descriptor is closed at exec, so a program started meanwhile never holds the lock.
    Descriptor fd(
        open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    if (!fd.isOpen()) {
        reason = std::string(kFileName) + " cannot be opened: " +
                 (errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
        return lock;
    }
    int result;
    do {
        result = flock(fd.get(), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        reason = errno == EWOULDBLOCK
                     ? "another install is running in this folder (it holds " +
                           std::string(kFileName) + ")"
                     : std::string(kFileName) + " cannot be locked: " + std::strerror(errno);
        return lock;
    }
    lock.fd_ = std::move(fd);
    return lock;
}

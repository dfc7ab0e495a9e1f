#include "platform/trusted_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

TrustedFile::~TrustedFile() {
    if (fd_ >= 0) close(fd_);
}

TrustedFile::TrustedFile(TrustedFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), dev_(other.dev_), ino_(other.ino_), mode_(other.mode_) {}

TrustedFile& TrustedFile::operator=(TrustedFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        dev_ = other.dev_;
        ino_ = other.ino_;
        mode_ = other.mode_;
    }
    return *this;
}

TrustedFile TrustedFile::Open(const std::string& path, uid_t owner, std::string& reason) {
    TrustedFile file;
    // O_NOFOLLOW refuses a link; O_NONBLOCK keeps a planted pipe from blocking the open.
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return file;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        reason = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        reason = "it is not a regular file";
    } else if (st.st_uid != owner) {
        reason = "it belongs to user " + std::to_string(st.st_uid) + ", not to user " +
                 std::to_string(owner) + " who runs the program";
    } else if (st.st_mode & (S_IWGRP | S_IWOTH)) {
        reason = (st.st_mode & S_IWOTH) ? "others may write to it" : "its group may write to it";
    } else if (st.st_nlink != 1) {
        // A second name may be another user's file that this one only points at.
        reason = "it has " + std::to_string(st.st_nlink) + " names (hard links)";
    } else {
        file.fd_ = fd;
        file.dev_ = st.st_dev;
        file.ino_ = st.st_ino;
        file.mode_ = st.st_mode & 07777;
        return file;
    }
    close(fd);
    return file;
}

bool TrustedFile::isAt(const std::string& path) const {
    struct stat st {};
    return fd_ >= 0 && lstat(path.c_str(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_;
}

namespace {

bool CopyContent(int from, int to) {
    char buffer[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t n = pread(from, buffer, sizeof buffer, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n == 0;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = write(to, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return false;
            done += w;
        }
        offset += n;
    }
}

}  // namespace

TrustedFile TrustedFile::installAs(const std::string& path, std::string& reason) const {
    TrustedFile copy;
    if (fd_ < 0) {
        reason = "no checked file";
        return copy;
    }
    const std::string temp = path + ".new";
    unlink(temp.c_str());
    const int out = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
    if (out < 0) {
        reason = "cannot create " + temp + ": " + std::strerror(errno);
        return copy;
    }
    bool ok = CopyContent(fd_, out) && fchmod(out, 0700) == 0 && fsync(out) == 0;
    // The copy is reopened for reading through the descriptor, not the name: a program
    // cannot be started while a descriptor is open for writing.
    const int in =
        ok ? open(("/proc/self/fd/" + std::to_string(out)).c_str(), O_RDONLY | O_CLOEXEC) : -1;
    struct stat st {};
    ok = close(out) == 0 && ok && in >= 0 && fstat(in, &st) == 0;
    if (ok && rename(temp.c_str(), path.c_str()) == 0) {
        copy.fd_ = in;
        copy.dev_ = st.st_dev;
        copy.ino_ = st.st_ino;
        copy.mode_ = st.st_mode & 07777;
        return copy;
    }
    reason = "cannot write " + path + ": " + std::strerror(errno);
    if (in >= 0) close(in);
    unlink(temp.c_str());
    return copy;
}

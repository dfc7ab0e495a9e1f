#include "platform/trusted_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/descriptor.h"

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

FileStamp StampOf(const struct stat& st) {
    auto ns = [](const timespec& t) { return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec; };
    return {st.st_dev, st.st_ino, st.st_size, ns(st.st_mtim), ns(st.st_ctim)};
}

mode_t ModeInPlaceOf(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0700;
    return (st.st_mode & 0755) | 0700;
}

FileStamp TrustedFile::stamp() const {
    struct stat st {};
    if (fd_ < 0 || fstat(fd_, &st) != 0) return {};
    return StampOf(st);
}

bool TrustedFile::isAt(const std::string& path) const {
    struct stat st {};
    return fd_ >= 0 && lstat(path.c_str(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_;
}

namespace {

std::string Failure(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// A fresh folder beside the target, "<folder>/.<name>.XXXXXX" with mode 0700, held by
// descriptor: others may rename it but never add a name inside it. Removed with what is left
// in it when it goes.
class PrivateFolder {
  public:
    PrivateFolder(int dir, const std::string& folder, const std::string& name, std::string& reason)
        : dir_(dir) {
        std::string templ = folder + "/." + name + ".XXXXXX";
        if (!mkdtemp(templ.data())) {
            reason = Failure("cannot create a folder beside " + name);
            return;
        }
        base_ = std::filesystem::path(templ).filename().string();
        fd_ = openat(dir, base_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st {};
        if (fd_ < 0 || fstat(fd_, &st) != 0 || st.st_uid != geteuid() || (st.st_mode & 077)) {
            reason = "the folder made for the copy was swapped";
            if (fd_ >= 0) close(fd_);
            fd_ = -1;
            unlinkat(dir, base_.c_str(), AT_REMOVEDIR);
        }
    }
    ~PrivateFolder() {
        if (fd_ < 0) return;
        unlinkat(fd_, entry_.c_str(), 0);
        close(fd_);
        unlinkat(dir_, base_.c_str(), AT_REMOVEDIR);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    void holds(const std::string& entry) { entry_ = entry; }

  private:
    int dir_;
    int fd_ = -1;
    std::string base_;
    std::string entry_;
};

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when name in dir is the file st describes; a link is not followed.
bool IsAt(int dir, const std::string& name, const struct stat& st) {
    struct stat now {};
    return fstatat(dir, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(now, st);
}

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

// Writes the checked content into the private folder and reopens it for reading there: a
// program cannot be started while a descriptor is open for writing.
int WriteCopy(int from, const PrivateFolder& folder, const std::string& name, mode_t mode,
              std::string& reason) {
    Descriptor out(
        openat(folder.fd(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (out.get() < 0) {
        reason = Failure("cannot create the copy");
        return -1;
    }
    if (!CopyContent(from, out.get()) || fchmod(out.get(), mode) != 0 || fsync(out.get()) != 0 ||
        close(out.release()) != 0) {
        reason = Failure("cannot write the copy");
        return -1;
    }
    const int in = openat(folder.fd(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) reason = Failure("cannot reopen the copy");
    return in;
}

}  // namespace

TrustedFile TrustedFile::installAs(const std::string& path, mode_t mode, OldFile old,
                                   std::string& reason) const {
    TrustedFile copy;
    if (fd_ < 0) {
        reason = "no checked file";
        return copy;
    }
    const std::filesystem::path target(path);
    const std::string name = target.filename().string();
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    const std::string oldName = name + ".old";
    Descriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) {
        reason = Failure("cannot open the folder " + folder);
        return copy;
    }
    PrivateFolder privateFolder(dir.get(), folder, name, reason);
    if (!privateFolder.isOpen()) return copy;
    privateFolder.holds(name);
    Descriptor in(WriteCopy(fd_, privateFolder, name, (mode & 0755) | 0700, reason));
    struct stat copied {};
    if (in.get() < 0 || fstat(in.get(), &copied) != 0) return copy;

    // A folder in the way is never moved: the rename below then fails and leaves it.
    struct stat replaced {};
    const bool keep = old == OldFile::KeepAsOld &&
                      fstatat(dir.get(), name.c_str(), &replaced, AT_SYMLINK_NOFOLLOW) == 0 &&
                      !S_ISDIR(replaced.st_mode);
    if (keep && renameat(dir.get(), name.c_str(), dir.get(), oldName.c_str()) != 0) {
        reason = Failure("cannot keep " + name + " as " + oldName);
        return copy;
    }
    if (renameat(privateFolder.fd(), name.c_str(), dir.get(), name.c_str()) != 0) {
        reason = Failure("cannot rename the copy to " + path);
        // The old file goes back only when nothing has taken its place or its name meanwhile.
        if (keep && IsAt(dir.get(), oldName, replaced))
            renameat2(dir.get(), oldName.c_str(), dir.get(), name.c_str(), RENAME_NOREPLACE);
        return copy;
    }
    fsync(dir.get());
    if (keep && IsAt(dir.get(), oldName, replaced)) unlinkat(dir.get(), oldName.c_str(), 0);
    copy.fd_ = in.release();
    copy.dev_ = copied.st_dev;
    copy.ino_ = copied.st_ino;
    copy.mode_ = copied.st_mode & 07777;
    return copy;
}

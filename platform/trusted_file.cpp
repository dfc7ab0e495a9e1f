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
#include <vector>

// The replaced file an install kept: its second name in the folder, and which file it is.
struct TrustedFile::Kept {
    Descriptor dir;
    std::string name;
    std::string oldName;
    dev_t dev = 0;
    ino_t ino = 0;
};

TrustedFile::TrustedFile() = default;
TrustedFile::~TrustedFile() = default;
TrustedFile::TrustedFile(TrustedFile&& other) noexcept = default;
TrustedFile& TrustedFile::operator=(TrustedFile&& other) noexcept = default;

TrustedFile TrustedFile::Open(const std::string& path, uid_t owner, std::string& reason) {
    TrustedFile file;
    // O_NOFOLLOW refuses a link; O_NONBLOCK keeps a planted pipe from blocking the open.
    Descriptor fd(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.isOpen()) {
        reason = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return file;
    }
    struct stat st {};
    if (fstat(fd.get(), &st) != 0) {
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
        file.fd_ = std::move(fd);
        file.dev_ = st.st_dev;
        file.ino_ = st.st_ino;
        file.mode_ = st.st_mode & 07777;
    }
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
    if (!isOpen() || fstat(fd(), &st) != 0) return {};
    return StampOf(st);
}

bool TrustedFile::isAt(const std::string& path) const {
    struct stat st {};
    return isOpen() && lstat(path.c_str(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_;
}

namespace {

std::function<void()> installStepHook;

void InstallStep() {
    if (installStepHook) installStepHook();
}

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
        fd_ =
            Descriptor(openat(dir, base_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat st {};
        if (!fd_.isOpen() || fstat(fd_.get(), &st) != 0 || st.st_uid != geteuid() ||
            (st.st_mode & 077)) {
            reason = "the folder made for the copy was swapped";
            fd_ = Descriptor();
            unlinkat(dir, base_.c_str(), AT_REMOVEDIR);
        }
    }
    ~PrivateFolder() {
        if (!fd_.isOpen()) return;
        for (const std::string& entry : entries_) unlinkat(fd_.get(), entry.c_str(), 0);
        fd_ = Descriptor();
        unlinkat(dir_, base_.c_str(), AT_REMOVEDIR);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    bool isOpen() const { return fd_.isOpen(); }
    int fd() const { return fd_.get(); }
    void holds(const std::string& entry) { entries_.push_back(entry); }

  private:
    int dir_;
    Descriptor fd_;
    std::string base_;
    std::vector<std::string> entries_;
};

// True when name in dir is the file dev/ino; a link is not followed.
bool IsAt(int dir, const std::string& name, dev_t dev, ino_t ino) {
    struct stat now {};
    return fstatat(dir, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == dev &&
           now.st_ino == ino;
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
    if (!out.isOpen()) {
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

// Gives the file under name in dir the second name oldName: a hard link made in the private
// folder, then renamed over oldName, so a stale file of this user there is replaced and
// another user's is not. The name itself is never touched. kept describes the file.
bool KeepSecondName(int dir, PrivateFolder& folder, const std::string& name,
                    const std::string& oldName, struct stat& kept, std::string& reason) {
    const char* const kLink = "old";
    folder.holds(kLink);
    if (linkat(dir, name.c_str(), folder.fd(), kLink, 0) != 0 ||
        fstatat(folder.fd(), kLink, &kept, AT_SYMLINK_NOFOLLOW) != 0) {
        reason = Failure("cannot keep " + name + " as " + oldName);
        return false;
    }
    InstallStep();
    if (renameat(folder.fd(), kLink, dir, oldName.c_str()) != 0) {
        reason = Failure("cannot keep " + name + " as " + oldName);
        return false;
    }
    return true;
}

// The program as it was, left as oldName by an install that did not finish, is kept as it
// is when it passes the checks of TrustedFile::Open; kept then describes it.
bool KeepLeftOld(int dir, const std::string& folder, const std::string& oldName, struct stat& kept,
                 std::string& reason) {
    std::string why;
    const TrustedFile left = TrustedFile::Open(folder + "/" + oldName, geteuid(), why);
    if (left.isOpen() && fstat(left.fd(), &kept) == 0 &&
        IsAt(dir, oldName, kept.st_dev, kept.st_ino))
        return true;
    if (why.empty()) why = "it changed meanwhile";
    reason = oldName +
             " holds the program as it was, left by an install that did not finish, but " + why;
    return false;
}

}  // namespace

std::string ProgramAsItWas(const std::string& path) {
    const std::string old = path + ".old";
    struct stat kept {};
    struct stat program {};
    if (lstat(old.c_str(), &kept) != 0 || S_ISDIR(kept.st_mode)) return path;
    if (lstat(path.c_str(), &program) == 0 && program.st_dev == kept.st_dev &&
        program.st_ino == kept.st_ino)
        return path;
    return old;
}

void SetInstallStepHook(std::function<void()> hook) {
    installStepHook = std::move(hook);
}

TrustedFile TrustedFile::installAs(const std::string& path, mode_t mode, OldFile old,
                                   std::string& reason) const {
    TrustedFile copy;
    if (!isOpen()) {
        reason = "no checked file";
        return copy;
    }
    const std::filesystem::path target(path);
    const std::string name = target.filename().string();
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    Descriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.isOpen()) {
        reason = Failure("cannot open the folder " + folder);
        return copy;
    }
    PrivateFolder privateFolder(dir.get(), folder, name, reason);
    if (!privateFolder.isOpen()) return copy;
    privateFolder.holds(name);
    Descriptor in(WriteCopy(fd(), privateFolder, name, (mode & 0755) | 0700, reason));
    struct stat copied {};
    if (!in.isOpen() || fstat(in.get(), &copied) != 0) return copy;
    InstallStep();

    // A folder in the way is never kept: the rename below then fails and leaves it.
    auto kept = std::make_unique<Kept>();
    kept->name = name;
    kept->oldName = name + ".old";
    struct stat replaced {};
    const bool leftOld = old == OldFile::KeepAsOld && ProgramAsItWas(path) != path;
    const bool keep =
        leftOld || (old == OldFile::KeepAsOld &&
                    fstatat(dir.get(), name.c_str(), &replaced, AT_SYMLINK_NOFOLLOW) == 0 &&
                    !S_ISDIR(replaced.st_mode));
    if (leftOld) {
        if (!KeepLeftOld(dir.get(), folder, kept->oldName, replaced, reason)) return copy;
    } else if (keep) {
        if (!KeepSecondName(dir.get(), privateFolder, name, kept->oldName, replaced, reason))
            return copy;
        InstallStep();
    }
    kept->dev = replaced.st_dev;
    kept->ino = replaced.st_ino;
    if (renameat(privateFolder.fd(), name.c_str(), dir.get(), name.c_str()) != 0) {
        reason = Failure("cannot rename the copy to " + path);
        // The name still holds the file kept here: its second name goes. A program as it was
        // left by an earlier install stays where it is.
        if (keep && !leftOld && IsAt(dir.get(), kept->oldName, kept->dev, kept->ino))
            unlinkat(dir.get(), kept->oldName.c_str(), 0);
        return copy;
    }
    fsync(dir.get());
    copy.fd_ = std::move(in);
    copy.dev_ = copied.st_dev;
    copy.ino_ = copied.st_ino;
    copy.mode_ = copied.st_mode & 07777;
    if (keep) {
        kept->dir = std::move(dir);
        copy.kept_ = std::move(kept);
    }
    return copy;
}

bool TrustedFile::putBackOld(std::string& reason) {
    if (!kept_) {
        reason = "no program was kept";
        return false;
    }
    const Kept& k = *kept_;
    if (!IsAt(k.dir.get(), k.oldName, k.dev, k.ino)) {
        reason = k.oldName + " is no longer the program kept";
        return false;
    }
    if (renameat(k.dir.get(), k.oldName.c_str(), k.dir.get(), k.name.c_str()) != 0) {
        reason = Failure("cannot rename " + k.oldName + " to " + k.name);
        return false;
    }
    fsync(k.dir.get());
    kept_.reset();
    return true;
}

void TrustedFile::dropOld() {
    if (!kept_) return;
    if (IsAt(kept_->dir.get(), kept_->oldName, kept_->dev, kept_->ino))
        unlinkat(kept_->dir.get(), kept_->oldName.c_str(), 0);
    kept_.reset();
}

/*
 * Deletes files and opens subfolders relative to an open folder descriptor, through the *at calls,
 * so each step resolves only one name inside that folder. On a failed open, and before every
 * deletion, InTheWay inspects the name without following links and turns a link or an entry of the
 * wrong kind into LeftAlone with a reason.
 */
#include "platform/link_safe_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

// What stands under name in the folder dir, when it is no plain file or folder.
std::string InTheWay(int dir, const std::string& name, bool wantFolder) {
    struct stat st {};
    // A name that cannot be examined, a missing one included, counts as not in the way; the
    // caller's own call then reports it.
    if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return "";
    if (S_ISLNK(st.st_mode)) return "it is a symbolic link";
    if (S_ISDIR(st.st_mode) && !wantFolder) return "it is a folder";
    if (!S_ISDIR(st.st_mode) && wantFolder) return "it is not a folder";
    return "";
}

}  // namespace

LinkSafeFolder LinkSafeFolder::Current(std::string& why) {
    LinkSafeFolder folder;
    folder.fd_ = Descriptor(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen()) why = std::strerror(errno);
    return folder;
}

LinkSafeFolder LinkSafeFolder::subfolder(const std::string& name, Result& result,
                                         std::string& why) const {
    LinkSafeFolder sub;
    sub.fd_ = Descriptor(
        openat(fd_.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (sub.isOpen()) {
        result = Result::Done;
        return sub;
    }
    // Saved before InTheWay, whose fstatat may overwrite errno.
    const int error = errno;
    why = InTheWay(fd_.get(), name, true);
    // The kind of entry outranks the error code: a link gives LeftAlone, a missing name Missing,
    // anything else Failed.
    result = !why.empty() ? Result::LeftAlone : error == ENOENT ? Result::Missing : Result::Failed;
    if (result == Result::Failed) why = std::strerror(error);
    return sub;
}

LinkSafeFolder::Result LinkSafeFolder::remove(const std::string& name, std::string& why) const {
    why = InTheWay(fd_.get(), name, false);
    if (!why.empty()) return Result::LeftAlone;
    // unlinkat never follows a link, so one put in place meanwhile is what it deletes.
    if (unlinkat(fd_.get(), name.c_str(), 0) == 0) return Result::Done;
    // A name that disappears between the check and the deletion counts as Missing.
    if (errno == ENOENT) return Result::Missing;
    why = std::strerror(errno);
    return Result::Failed;
}

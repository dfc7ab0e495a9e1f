#pragma once
// A program file that somebody else may have dropped into the program folder is started only
// when it is a regular file (not a link, with no second name) owned by the user running the
// program and writable by nobody else, as ssh and sudo treat the files they trust. The check
// holds the file open; what is started is a copy of exactly those bytes, run by descriptor,
// so a file renamed over the name afterwards is never run. The checked file is never changed.
// An install never leaves the program's name without a whole program: the copy takes the name
// in one rename, and a replaced program that is kept gets its second name before that.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/descriptor.h"

// One state of a file: the file itself, its size and its times. Any write, a truncation, a
// change of mode or another file under the name gives a different stamp.
struct FileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const struct stat& st);

// The mode of a program installed in place of the file at path (followed through a link):
// that file's mode, never wider than 0755 and always readable, writable and runnable by the
// owner; 0700 when path names no regular file.
mode_t ModeInPlaceOf(const std::string& path);

// What an install does with the file it replaces.
enum class OldFile {
    Replace,    // the new file takes its name in one rename
    KeepAsOld,  // it gets the second name "<name>.old" first and keeps it (see putBackOld)
};

// Where the program as it was stands before an install in place of path: "<path>.old" when
// that names a file other than path's, left there as the last program that ran by an install
// that did not finish (one ended during its watch); path otherwise.
std::string ProgramAsItWas(const std::string& path);

class TrustedFile {
  public:
    TrustedFile();
    ~TrustedFile();
    TrustedFile(TrustedFile&& other) noexcept;
    TrustedFile& operator=(TrustedFile&& other) noexcept;

    // Opens path without following a link and checks it for owner. On refusal the result is
    // not open and reason names why, in words for the log.
    static TrustedFile Open(const std::string& path, uid_t owner, std::string& reason);

    bool isOpen() const { return fd_.isOpen(); }
    // True when path names the very file that was checked (after a rename, say).
    bool isAt(const std::string& path) const;
    // Copies the checked content to path with the given mode (see ModeInPlaceOf). The copy is
    // written in a folder of its own beside path that only this user can add names to, then
    // renamed from there over path, so nobody else's file can take its place on the way.
    // Returns that copy held open for reading, to be started by descriptor; on failure the
    // result is not open, path holds what it held, and reason says why.
    // With KeepAsOld, the file replaced (when there was one) keeps the name "<path>.old", made
    // before the copy takes path, until putBackOld or dropOld; a "<path>.old" that cannot be
    // replaced fails the install. When "<path>.old" holds the program as it was (see
    // ProgramAsItWas), that one is kept as it is, and only when it passes the checks of Open
    // for this user; the file under path, which never finished its watch, is replaced.
    TrustedFile installAs(const std::string& path, mode_t mode, OldFile old,
                          std::string& reason) const;
    // For the copy an install returned: puts the file it kept as "<path>.old" back under path
    // in one rename, over the copy. False with reason when nothing was kept or "<path>.old"
    // is no longer the file kept.
    bool putBackOld(std::string& reason);
    // For the copy an install returned: removes the name "<path>.old" of the file it kept,
    // unless that name now holds another file.
    void dropOld();
    // The checked file's state now.
    FileStamp stamp() const;
    // The checked file's permission bits.
    mode_t mode() const { return mode_; }
    int fd() const { return fd_.get(); }

  private:
    struct Kept;
    Descriptor fd_;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    mode_t mode_ = 0;
    std::unique_ptr<Kept> kept_;  // the file an install kept as "<name>.old"
};

// For tests: runs at each moment of an install between two of its steps on the folder, where
// another user of a shared folder could act; nullptr for none.
void SetInstallStepHook(std::function<void()> hook);

#pragma once
// A program file that somebody else may have dropped into the program folder is started only
// when it is a regular file (not a link) owned by the user running the program and writable
// by nobody else, as ssh and sudo treat the files they trust. The check holds the file open,
// so a later rename can be checked to have moved that same file.
#include <sys/types.h>

#include <string>

class TrustedFile {
  public:
    TrustedFile() = default;
    ~TrustedFile();
    TrustedFile(TrustedFile&& other) noexcept;
    TrustedFile& operator=(TrustedFile&& other) noexcept;
    TrustedFile(const TrustedFile&) = delete;
    TrustedFile& operator=(const TrustedFile&) = delete;

    // Opens path without following a link and checks it for owner. On refusal the result is
    // not open and reason names why, in words for the log.
    static TrustedFile Open(const std::string& path, uid_t owner, std::string& reason);

    bool isOpen() const { return fd_ >= 0; }
    // True when path names the very file that was checked (after a rename, say).
    bool isAt(const std::string& path) const;
    // Gives the file its owner's execute bit; the dropped file's own bits are not relied on.
    bool makeExecutable() const;
    // Writes the checked file's content to path through a temporary file beside it, which
    // gets the owner's execute bit and is then renamed over path. False with the reason.
    bool installAs(const std::string& path, std::string& reason) const;
    // The checked file's permission bits.
    mode_t mode() const { return mode_; }
    int fd() const { return fd_; }

  private:
    int fd_ = -1;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    mode_t mode_ = 0;
};

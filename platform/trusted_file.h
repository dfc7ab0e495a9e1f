#pragma once
// A program file that somebody else may have dropped into the program folder is started only
// when it is a regular file (not a link, with no second name) owned by the user running the
// program and writable by nobody else, as ssh and sudo treat the files they trust. The check
// holds the file open; what is started is a copy of exactly those bytes, run by descriptor,
// so a file renamed over the name afterwards is never run. The checked file is never changed.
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
    // Copies the checked content to path through a new temporary file beside it (path
    // followed by ".new", created exclusively with mode 0700) that is then renamed over path.
    // Returns that copy held open for reading, to be started by descriptor; on failure the
    // result is not open and reason says why.
    TrustedFile installAs(const std::string& path, std::string& reason) const;
    // The checked file's permission bits.
    mode_t mode() const { return mode_; }
    int fd() const { return fd_; }

  private:
    int fd_ = -1;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    mode_t mode_ = 0;
};

#pragma once
// One install at a time in a folder: the cleaner's install of an update and the program's own
// update take this lock on the file "install.lock" in the folder, from the first look at the
// update to the end of the watch of the program started. The lock is the system's (flock), so
// it goes with the process that holds it, however that ends, and a second install is refused
// while it is held rather than waiting: the first one decides what runs.
#include <string>

#include "platform/descriptor.h"

class InstallLock {
  public:
    static constexpr const char* kFileName = "install.lock";

    // Takes the lock of folder without waiting; on refusal the result is not held and reason
    // says why, in words for the log.
    static InstallLock Take(const std::string& folder, std::string& reason);

    bool held() const { return fd_.isOpen(); }

  private:
    Descriptor fd_;
};

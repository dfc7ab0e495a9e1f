#pragma once
// A program delivered as an update is taken only when it is whole: it passes the checks of
// trusted_file.h, it has not changed (same file, size and times) since a look at least 2 s
// earlier, so a file still being copied in is left for a later look, and it is a program for
// this machine (program_image.h). Only a new state of the file counts as a change: a look
// that comes too early finds it unchanged, not changing. One watch follows one update file
// from look to look.
#include <sys/types.h>

#include <string>

#include "platform/trusted_file.h"

class UpdateWatch {
  public:
    static constexpr double kSteadySeconds = 2;
    // A wait between two looks that is sure to pass kSteadySeconds: a wait timed on a
    // millisecond clock may end up to half a millisecond before its length.
    static constexpr int kSteadyWaitMs = static_cast<int>(kSteadySeconds * 1000) + 100;
    // A new program must still run this long after its start before the old one gives way.
    static constexpr double kTrialSeconds = 5;

    enum class Verdict {
        Missing,   // nothing has the name
        Refused,   // it fails the checks of trusted_file.h
        New,       // first seen at this look: looked at again later
        Changing,  // changed since the last look: looked at again later
        Settling,  // unchanged, but for less than kSteadySeconds: looked at again later
        Invalid,   // unchanged, but not a whole program for this machine
        Ready,     // file holds it open, checked
    };
    struct Look {
        Verdict verdict = Verdict::Missing;
        std::string why;  // in words for the log, unless Ready or New
        FileStamp stamp;  // the state looked at: a new stamp is a new state of the file
        TrustedFile file;
    };

    // Looks at path for a file of owner; now is the time on a monotonic clock, in seconds.
    Look look(const std::string& path, uid_t owner, double now);

  private:
    bool seen_ = false;
    FileStamp seenStamp_;
    double seenAt_ = 0;
};

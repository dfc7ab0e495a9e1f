/*
 * Judges one update file per call and remembers across calls the stamp it last saw and the time
 * that stamp first appeared. A name that cannot be stat'ed, or that cannot be opened through
 * TrustedFile, clears that memory; an absent name gives Missing with no reason. Only a stamp that
 * has held for kSteadySeconds goes on to the program check, and when that passes the open file is
 * handed back as Ready.
 */
#include "platform/update_watch.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/program_image.h"

UpdateWatch::Look UpdateWatch::look(const std::string& path, uid_t owner, double now) {
    Look look;
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) {
        // Clearing the memory here means that the next file found under the name starts again as
        // New.
        seen_ = false;
        if (errno != ENOENT) {
            look.verdict = Verdict::Refused;
            look.why = std::strerror(errno);
        }
        return look;
    }
    look.stamp = StampOf(st);
    TrustedFile file = TrustedFile::Open(path, owner, look.why);
    if (!file.isOpen()) {
        seen_ = false;
        look.verdict = Verdict::Refused;
        return look;
    }
    // The stamp of the opened descriptor replaces the lstat one, so the state compared is that of
    // the file actually held.
    look.stamp = file.stamp();
    const bool firstSight = !seen_;
    const bool changed = !firstSight && !(seenStamp_ == look.stamp);
    if (firstSight || changed) {
        seen_ = true;
        seenStamp_ = look.stamp;
        seenAt_ = now;
    }
    if (firstSight) {
        look.verdict = Verdict::New;
    } else if (changed) {
        look.verdict = Verdict::Changing;
        look.why = "it changed since the last look (is it still being copied in?)";
    } else if (now - seenAt_ < kSteadySeconds) {
        look.verdict = Verdict::Settling;
        look.why = "it has stood unchanged for less than " +
                   std::to_string(static_cast<int>(kSteadySeconds)) + " s";
    } else if (!IsProgramForThisMachine(file.fd(), look.why)) {
        look.verdict = Verdict::Invalid;
    } else {
        look.verdict = Verdict::Ready;
        look.why.clear();
        look.file = std::move(file);
    }
    return look;
}

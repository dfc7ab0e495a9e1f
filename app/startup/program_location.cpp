/*
 * Records where this program runs in a shared list file in the network folder, one line per
 * location. RecordLocation builds the entry from a mounted network share or the computer name.
 * AddToLocationList then tries a non-blocking lock on a companion lock file, removes leftover
 * temporary files, merges the entry into the list and replaces the file through a temporary named
 * after this process. A busy lock makes RecordLocation wait a retry interval and try again on a
 * later call. Done or Failed ends the attempts until ResetRecordLocation.
 */
#include "app/startup/program_location.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/base/frame_clock.h"
#include "core/file_helpers.h"
#include "core/log.h"
#include "core/state/program_state.h"
#include "core/text_fields.h"

namespace fs = std::filesystem;

namespace {

const char* const kListName = "qoloc.bin";

// State kept across calls: recorded stops further tries, waiting and lockedTime space the retries,
// and lockedSaid limits the busy message to once until a reset.
struct RecordState {
    bool recorded = false;
    bool lockedSaid = false;  // the locked list was logged in this run
    bool waiting = false;     // the list was locked at the last try
    double lockedTime = 0;    // monotonic seconds of that try
};
RecordState Record;

// Turns a slash path into the list's backslash form, so /srv/app becomes \srv\app.
std::string Backslashed(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

bool HoldsLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

// True when folder is mountPoint or lies below it.
bool Holds(const std::string& mountPoint, const std::string& folder) {
    // The root mount holds every folder; otherwise the match must end at a separator, so /mnt/a
    // holds /mnt/a/b but not /mnt/ab.
    if (mountPoint == "/") return true;
    return folder.rfind(mountPoint, 0) == 0 &&
           (folder.size() == mountPoint.size() || folder[mountPoint.size()] == '/');
}

// The list's lines, each with its own line end (CR LF, LF or CR; the last may have none).
std::vector<std::string> LinesWithEnds(const std::string& text) {
    std::vector<std::string> lines;
    size_t begin = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        // A CR directly followed by LF counts as one line end, so 'a\r\nb' yields 'a\r\n' and 'b'.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.push_back(text.substr(begin, i + 1 - begin));
        begin = i + 1;
    }
    if (begin < text.size()) lines.push_back(text.substr(begin));
    return lines;
}

std::string WithoutLineEnd(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return line;
}

std::string UpdatedList(const std::string& list, const std::string& entry,
                        const std::vector<std::string>& staleEntries) {
    // Removal compares lower-cased text, but the line that is kept must match the entry exactly.
    std::vector<std::string> ours = {LowerCase(entry)};
    for (const std::string& stale : staleEntries) ours.push_back(LowerCase(stale));
    std::string out;
    bool kept = false;
    for (const std::string& line : LinesWithEnds(list)) {
        const std::string text = WithoutLineEnd(line);
        // The first exact match is kept with its own line end; later duplicates and any case
        // variant of the entry or of a stale entry are dropped.
        if (text == entry && !kept) {
            kept = true;
            out += line;
        } else if (std::find(ours.begin(), ours.end(), LowerCase(text)) == ours.end()) {
            out += line;
        }
    }
    // If no exact line was found, an unterminated last line is closed and the entry is appended
    // with CR LF, so 'x' with entry 'y' gives 'x\r\ny\r\n'.
    if (kept) return out;
    if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += "\r\n";
    return out + entry + "\r\n";
}

// Holds an exclusive lock on the list's lock file while it lives. The lock is only tried:
// a program that holds it, on this computer or another, must never stop the frames.
class ListLock {
  public:
    explicit ListLock(const std::string& path)
        : fd_(open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644)) {
        if (fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
        // errno is saved before close, which may change it.
        error_ = errno;
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    ~ListLock() {
        if (fd_ >= 0) close(fd_);
    }
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;
    bool held() const { return fd_ >= 0; }
    // A signal that came first is tried again later as a held lock is.
    bool heldByAnother() const { return error_ == EWOULDBLOCK || error_ == EINTR; }
    int error() const { return error_; }

  private:
    int fd_;
    int error_ = 0;
};

// Every program writes the list through "qoloc.bin.<process id>.tmp" while it holds the lock,
// so a temporary file found under the lock was left by a program that was ended mid-write.
void RemoveStaleListTemps(const std::string& listPath) {
    const fs::path list(listPath);
    const std::string prefix = list.filename().string() + ".";
    std::error_code ec;
    for (const auto& entry :
         fs::directory_iterator(list.parent_path().empty() ? "." : list.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        // Only names shaped '<list>.<middle>.tmp' pass, with at least one character between the
        // prefix and '.tmp'.
        if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - 4, 4, ".tmp") != 0)
            continue;
        const std::string pid = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        // A middle that is not all digits belongs to some other file and is left alone.
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code removeError;
        if (fs::remove(entry.path(), removeError))
            LogMsg("stale temporary file " + name + " removed", true);
    }
}

}  // namespace

void GetComputer() {
    Program.ComputerName = HostName();
}

std::string PathReplace(const std::string& text, const std::string& find,
                        const std::string& replacement, size_t start) {
    // start counts from 1, with 0 treated as 1; the search begins at index start - 1.
    const size_t from = start == 0 ? 0 : start - 1;
    const size_t at = from <= text.size() ? text.find(find, from) : std::string::npos;
    // With no match, or a match right after '/', the text is returned unchanged; otherwise only
    // the first match is replaced.
    if (at == std::string::npos || (at > 0 && text[at - 1] == '/')) return text;
    return text.substr(0, at) + replacement + text.substr(at + find.size());
}

std::string GetSharePath(const std::string& folder, const std::vector<NetworkShare>& shares) {
    const NetworkShare* best = nullptr;
    for (const NetworkShare& share : shares) {
        if (share.mountPoint.empty() || share.name.find('$') != std::string::npos) continue;
        // A decoded line break cannot stand in a one-line entry of the list.
        if (HoldsLineBreak(share.server) || HoldsLineBreak(share.name)) continue;
        if (!Holds(share.mountPoint, folder)) continue;
        // Of nested mounts the innermost one holds the folder.
        if (!best || share.mountPoint.size() > best->mountPoint.size()) best = &share;
    }
    if (!best) return {};
    // With the root mount the whole folder is the rest; a share data on server srv mounted at
    // /mnt/d with folder /mnt/d/app gives \\srv\data\app before lower-casing.
    const std::string rest =
        best->mountPoint == "/" ? folder : folder.substr(best->mountPoint.size());
    const std::string form = "\\\\" + best->server + "\\" + best->name + Backslashed(rest);
    // Searching from index 2 skips the leading double backslash and collapses the first doubled
    // one after it.
    return LowerCase(PathReplace(form, "\\\\", "\\", 3));
}

ListChange AddToLocationList(const std::string& listPath, const std::string& entry,
                             const std::vector<std::string>& staleEntries) {
    // A line break would split the entry over two list lines, so such an entry is refused before
    // any lock is taken.
    if (HoldsLineBreak(entry)) {
        LogMsg("program-location list " + listPath + " not changed: the entry holds a line break",
               true);
        return ListChange::Failed;
    }
    ListLock lock(listPath + ".lock");
    // Busy is tested before held, so a lock kept by another program leads to a retry and is not
    // reported as a failure.
    if (lock.heldByAnother()) return ListChange::Busy;
    if (!lock.held()) {
        LogMsg("program-location list " + listPath + " not changed: it cannot be locked (" +
                   std::strerror(lock.error()) + ")",
               true);
        return ListChange::Failed;
    }
    RemoveStaleListTemps(listPath);
    std::string list;
    const FileTake read = ReadFileWithin(listPath, kLocationListMaxBytes, list);
    // Refused, from the read limited to kLocationListMaxBytes, ends the call without a log line
    // here.
    if (read == FileTake::Refused) return ListChange::Failed;
    if (read == FileTake::Failed) {
        LogMsg("program-location list " + listPath + " not changed: it cannot be read", true);
        return ListChange::Failed;
    }
    const std::string updated = UpdatedList(list, entry, staleEntries);
    // An unchanged list is not rewritten, so an entry already recorded costs only a read.
    if (updated == list) return ListChange::Done;
    // The temporary carries this process id, the pattern RemoveStaleListTemps clears under the
    // lock.
    const std::string temp = listPath + "." + std::to_string(getpid()) + ".tmp";
    return ReplaceFileAtomically(listPath, updated, temp) ? ListChange::Done : ListChange::Failed;
}

void RecordLocation() {
    if (Record.recorded) return;
    if (Program.NetDir.empty() || Program.ComputerName.empty()) return;
    // While waiting, calls made less than kLocationRetrySeconds after the busy try return at once.
    if (Record.waiting && SecondsSince(Record.lockedTime) < kLocationRetrySeconds) return;
    std::error_code ec;
    const std::string folder = fs::current_path(ec).string();
    const std::string driveForm = "\\\\" + Program.ComputerName + Backslashed(folder);
    const std::string shareForm = GetSharePath(folder, MountedNetworkShares());
    const std::string program = "\\" + Program.ExeStem;
    const std::string entry =
        PathReplace((shareForm.empty() ? driveForm : shareForm) + program, "\\\\", "\\", 3);
    const std::string driveEntry = PathReplace(driveForm + program, "\\\\", "\\", 3);
    const std::string list = (fs::path(Program.NetDir) / kListName).string();
    // Only Busy keeps the attempts going; Done and Failed both mark the location recorded.
    Record.waiting = AddToLocationList(list, entry, {driveEntry}) == ListChange::Busy;
    if (!Record.waiting) {
        Record.recorded = true;
        return;
    }
    Record.lockedTime = MonotonicSeconds();
    if (!Record.lockedSaid)
        LogMsg("program-location list " + list +
                   " is locked by another program; the entry is added once it is free",
               true);
    Record.lockedSaid = true;
}

void ShowDataComputerName() {
    // The computer name is looked up only while it is empty; a name already set is kept.
    if (Program.ComputerName.empty()) GetComputer();
}

void ShowDataRecordLocation() {
    RecordLocation();
}

void ResetRecordLocation() {
    // Clears all record state, so the next RecordLocation tries again and may log the busy message
    // again.
    Record = {};
}

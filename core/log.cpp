#include "core/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "core/clock.h"
#include "core/state/settings.h"

namespace {

constexpr double kRepeatWindowSeconds = 60;
constexpr uintmax_t kDefaultSizeCap = 4u << 20;
constexpr size_t kMaxTrackedTexts = 256;

std::string& ProgramName() {
    static std::string name = program_invocation_short_name;
    return name;
}

struct Repeat {
    double since = 0;   // monotonic seconds when the text was last written
    int64_t count = 0;  // times it came again since then
};

// The texts written within the last minute, for the log file they went to.
struct LogState {
    std::string file;
    std::unordered_map<std::string, Repeat> repeats;
    uintmax_t sizeCap = kDefaultSizeCap;
    bool onStandardError = false;  // the last line could not be written to the file
    bool fileSeen = false;         // the log file existed when last looked at or written
};

LogState& State() {
    static LogState state;
    return state;
}

// "4,812": the count with thousands separated.
std::string GroupedCount(int64_t n) {
    std::string digits = std::to_string(n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return digits;
}

// Appends bytes to the log file, opened without blocking (a pipe under its name is never
// waited for); the error text when the file cannot be opened or the whole line not written.
std::string AppendToFile(const std::string& name, const std::string& bytes) {
    const int fd = open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    std::string error;
    for (size_t done = 0; done < bytes.size() && error.empty();) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            error = n < 0 ? std::strerror(errno) : "nothing written";
        else
            done += static_cast<size_t>(n);
    }
    if (close(fd) != 0 && error.empty()) error = std::strerror(errno);
    return error;
}

// A log that cannot be written (a read-only folder, a full disk) leaves its lines on standard
// error, after one line that says why; the file is tried again for every line.
void WriteLine(const std::string& text) {
    const std::string name = LogFileName();
    const std::string line = DateTimeText(WallNow()) + " " + text + "\n";
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(name, ec);
    if (!ec && size + line.size() > State().sizeCap) {
        std::filesystem::rename(name, name + ".1", ec);
    }
    const std::string error = AppendToFile(name, line);
    if (error.empty()) {
        State().onStandardError = false;
        State().fileSeen = true;
        return;
    }
    if (!State().onStandardError)
        std::fprintf(stderr, "%s cannot be written (%s); its lines go to standard error\n",
                     name.c_str(), error.c_str());
    State().onStandardError = true;
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void WriteCount(const std::string& text, const Repeat& r) {
    if (r.count > 0) {
        WriteLine(text + " (repeated " + GroupedCount(r.count) +
                  (r.count == 1 ? " time" : " times") + " in the last minute)");
    }
}

// Writes the counts of the texts whose minute is over and forgets them.
void FlushExpired(double now) {
    auto& repeats = State().repeats;
    for (auto it = repeats.begin(); it != repeats.end();) {
        if (now - it->second.since < kRepeatWindowSeconds) {
            ++it;
            continue;
        }
        WriteCount(it->first, it->second);
        it = repeats.erase(it);
    }
}

// A log in another folder (or of another name), or one that was removed, starts with
// nothing counted. A log that never came to be (its lines go to standard error) keeps its
// counts, so repeats are folded there too.
void FollowLogFile() {
    std::error_code ec;
    const std::string file = std::filesystem::absolute(LogFileName(), ec).string();
    const bool exists = std::filesystem::exists(file, ec);
    if (file == State().file && (exists || !State().fileSeen)) {
        State().fileSeen = exists;
        return;
    }
    State().file = file;
    State().fileSeen = exists;
    State().repeats.clear();
}

}  // namespace

void FlushLogRepeats() {
    FollowLogFile();
    for (const auto& [text, repeat] : State().repeats) WriteCount(text, repeat);
    State().repeats.clear();
}

void SetLogSizeCap(uintmax_t bytes) {
    State().sizeCap = bytes ? bytes : kDefaultSizeCap;
}

void SetLogProgramName(const std::string& programPath) {
    ProgramName() = std::filesystem::path(programPath).filename().string();
}

std::string LogFileName() {
    return std::filesystem::path(ProgramName()).stem().string() + ".log";
}

void LogMsg(const std::string& text, bool force) {
    if (!force && !Settings.Log) return;
    FollowLogFile();
    const double now = MonotonicSeconds();
    FlushExpired(now);
    auto& repeats = State().repeats;
    if (auto it = repeats.find(text); it != repeats.end()) {
        ++it->second.count;
        return;
    }
    if (repeats.size() >= kMaxTrackedTexts) FlushLogRepeats();
    repeats.emplace(text, Repeat{now, 0});
    WriteLine(text);
}

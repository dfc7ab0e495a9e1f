#include "core/log.h"

#include <cerrno>
#include <cstdio>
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

void WriteLine(const std::string& text) {
    const std::string name = LogFileName();
    const std::string line = DateTimeText(WallNow()) + " " + text + "\n";
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(name, ec);
    if (!ec && size + line.size() > State().sizeCap) {
        std::filesystem::rename(name, name + ".1", ec);
    }
    std::FILE* f = std::fopen(name.c_str(), "ab");
    if (!f) return;
    std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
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
// nothing counted.
void FollowLogFile() {
    std::error_code ec;
    const std::string file = std::filesystem::absolute(LogFileName(), ec).string();
    if (file == State().file && std::filesystem::exists(file, ec)) return;
    State().file = file;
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

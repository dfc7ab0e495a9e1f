/*
 * Stands in for the log and the monotonic clock: LogMsg appends each text to a list that tests
 * read through LoggedLines, and MonotonicSeconds returns whatever SetFakeMonotonic last stored,
 * starting at 1000, so time moves only when a test moves it.
 */
#include "pending_helpers_stub.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "core/pending_helpers.h"

namespace {
double fakeMonotonic = 1000;
}

std::vector<std::string>& LoggedLines() {
    static std::vector<std::string> lines;
    return lines;
}

void SetFakeMonotonic(double seconds) {
    fakeMonotonic = seconds;
}

void LogMsg(const std::string& text, bool) {
    LoggedLines().push_back(text);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec) &&
           std::filesystem::file_size(path, ec) > 0;
}

void SafeFileCopy(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (FileExists(from))
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
}

double Val(const std::string& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    double v = std::strtod(start, &end);
    // Text with no leading number reads as 0, so "abc" and an empty text both give 0.
    return end == start ? 0 : v;
}

double RoundHalfEven(double v) {
    // nearbyint uses the current rounding mode, which by default sends halves to the even
    // neighbour: 12.5 gives 12 and 13.5 gives 14.
    return std::nearbyint(v);
}

double MonotonicSeconds() {
    return fakeMonotonic;
}

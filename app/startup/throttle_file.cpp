#include "app/startup/throttle_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "app/base/core_services.h"
#include "core/file_helpers.h"
#include "core/load_report.h"
#include "core/state/throttle_detents.h"

namespace {

// Each line holds the entry times ten as a whole number. The entries are 32-bit floats,
// which keep whole tenths apart only up to about 1.05e7 tenths (farther out several lines
// read as the same float), so lines are limited to +-1e7 tenths: every value inside
// writes back unchanged.
constexpr double kLowestTenths = -1e7;
constexpr double kHighestTenths = 1e7;

double ClampedTenths(double tenths) {
    if (std::isnan(tenths)) return 0;
    return std::clamp(tenths, kLowestTenths, kHighestTenths);
}

}  // namespace

void ReadThrottleFile(const std::string& path) {
    std::string content, why;
    const FileTake read = ReadFileWithin(path, kAnyFileSize, content, &why);
    if (read != FileTake::Done) {
        if (read != FileTake::Missing) KeepUnreadFile(path, why, "the detent table starts empty");
        return;
    }
    std::istringstream in(content);
    std::string line;
    LoadReport report(path);
    for (int k = 0; k < ThrottleCalibrationState::Entries && std::getline(in, line); ++k) {
        const double tenths = Val(line);
        const double kept = ClampedTenths(tenths);
        if (kept != tenths) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
            report.Note("line", "out of range, limited", std::to_string(k + 1) + ": " + line);
        }
        ThrottleCalibration.ThrottleDetents[k] = static_cast<float>(kept / 10.0);
    }
}

bool WriteThrottleFile(const std::string& path) {
    std::ostringstream out;
    for (float entry : ThrottleCalibration.ThrottleDetents) {
        // Times ten in single precision, so every entry read from the file writes back as
        // the same number (0.7 is 6.99999988 in double precision); an entry beyond the
        // limits (learned, not read) is written as the nearest limit.
        const float times10 = entry * 10.0f;
        const auto tenths = static_cast<int64_t>(ClampedTenths(std::floor(times10)));
        if (tenths >= 0) out << ' ';
        out << tenths << " \r\n";
    }
    return ReplaceFileAtomically(path, out.str(), path + ".tmp");
}

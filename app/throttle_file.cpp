/*
 * Keeps the throttle detent table as text, one line per entry holding the entry times ten. Reading
 * fills entries in order and leaves the table as it is when the file cannot be opened. Writing
 * truncates the file.
 */
#include "app/throttle_file.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "app/core_services.h"
#include "core/state/throttle_detents.h"

void ReadThrottleFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::string line;
    for (int k = 0; k < ThrottleCalibrationState::Entries && std::getline(in, line); ++k) {
        ThrottleCalibration.ThrottleDetents[k] = static_cast<float>(Val(line) / 10.0);
    }
}

bool WriteThrottleFile(const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (int k = 0; k < ThrottleCalibrationState::Entries; ++k) {
        double entry = ThrottleCalibration.ThrottleDetents[k];
        // Rounds down, not to nearest: 1.25 gives 12 and -1.25 gives -13.
        long long tenths = static_cast<long long>(std::floor(entry * 10.0));
        if (k % 2 == 1) tenths = std::llabs(tenths);  // odd lines hold magnitudes
        if (tenths >= 0) out << ' ';
        out << tenths << " \r\n";
    }
    return static_cast<bool>(out.flush());
}

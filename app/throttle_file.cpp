#include "app/throttle_file.h"

#include <cmath>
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
    for (float entry : ThrottleCalibration.ThrottleDetents) {
        // Times ten in single precision, so every entry read from the file writes back as
        // the same number (0.7 is 6.99999988 in double precision).
        const float times10 = entry * 10.0f;
        long long tenths = static_cast<long long>(std::floor(times10));
        if (tenths >= 0) out << ' ';
        out << tenths << " \r\n";
    }
    return static_cast<bool>(out.flush());
}

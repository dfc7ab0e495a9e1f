// "throttleset.txt": what is read and written once must write back the same a second time.
#include <cstdlib>

#include "app/startup/throttle_file.h"
#include "core/file_helpers.h"
#include "core/state/throttle_detents.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSession::Get();
    ThrottleCalibration = {};
    WriteInput("throttleset.txt", data, size);
    ReadThrottleFile("throttleset.txt");
    std::string first, second;
    if (!WriteThrottleFile("first.txt") || !ReadWholeFile("first.txt", first)) return 0;
    ThrottleCalibration = {};
    ReadThrottleFile("first.txt");
    if (!WriteThrottleFile("second.txt") || !ReadWholeFile("second.txt", second)) return 0;
    if (first != second) std::abort();  // a value changed on its way through the file
    return 0;
}

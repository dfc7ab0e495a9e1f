#pragma once
// Helpers of the file, log, number and clock modules that the system-variable layer, the
// systems logic and the folder services use. Declared here until those modules land.
#include <string>

void LogMsg(const std::string& text, bool force = false);
// False for an empty path, a missing file or a file of length 0.
bool FileExists(const std::string& path);
// Copies an existing source over the target; errors are ignored.
void SafeFileCopy(const std::string& from, const std::string& to);
// The decimal number at the start of the text; 0 when there is none.
double Val(const std::string& text);
// Nearest whole number, halves to the even neighbour.
double RoundHalfEven(double v);
// Seconds on the monotonic clock.
double MonotonicSeconds();
